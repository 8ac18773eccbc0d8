/*
 * Loads and saves the state's list of problem fonts as UTF-8 XML in the local application folder.
 * Read takes the bytes through a size limit, decoding and parsing, and a failure at any of these
 * leaves the list empty.
 */
#include "app/state/ProblematicFontsFile.h"

#include "app/state/ObjectSerializer.h"
#include "app/state/XSingleton.h"
#include "platform/ApplicationData.h"
#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace Rad::Iviru::Util {

namespace {

// Far more than any list of font files; a larger file is damaged and is not read into memory.
constexpr qint64 MaximumFileSize = 16 * 1024 * 1024;

bool writable(const Value::FontVO& entry)
{
    return XmlCanHold(entry.Name) && XmlCanHold(entry.ActualName) && XmlCanHold(entry.Description)
           && XmlCanHold(entry.FileType);
}

} // namespace

QString ProblematicFontsFile::FilePath()
{
    return QDir(platform::ApplicationData::Current().LocalFolder()).filePath(FileName());
}

void ProblematicFontsFile::Read(XSingleton& state)
{
    const QString path = FilePath();
    if (!QFileInfo::exists(path))
        return;
    // A missing file has already returned and left the list untouched; from here on a failure
    // means an empty list.
    state.ProblematicFontsList.clear();

    const std::optional<QByteArray> bytes = platform::ReadRegularFile(path, MaximumFileSize);
    if (!bytes)
        return;
    QStringDecoder decoder(QStringConverter::Utf8);
    // Storing the result in a QString runs the conversion, so hasError below has something to
    // report.
    const QString text = decoder(*bytes);
    if (decoder.hasError())
        return;
    try {
        state.ProblematicFontsList = ObjectSerializer<FontVOCollection>::FromXml(text);
    } catch (const SerializationError&) {
        state.ProblematicFontsList.clear();
    }
}

bool ProblematicFontsFile::Write(const XSingleton& state)
{
    FontVOCollection entries;
    for (const auto& entry : state.ProblematicFontsList) {
        // ToXml throws on text that XML cannot carry, so one such entry would otherwise keep the
        // whole list from being saved.
        if (entry && writable(*entry))
            entries.append(entry);
    }
    const QByteArray bytes = ObjectSerializer<FontVOCollection>::ToXml(entries).toUtf8();

    // A failed write leaves the old list file as it was.
    return !platform::FileReplacement::Write(FilePath(), bytes);
}

} // namespace Rad::Iviru::Util
