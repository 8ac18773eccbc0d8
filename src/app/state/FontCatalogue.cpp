/*
 * Scans the folder of imported fonts and fills the font lists of the shared state object. Load
 * passes each file to EntryFor, which takes the family name from a marker in the file name and
 * turns to RawTypeFontName only when the marker yields none. The problem list is read after the
 * scan, and the steps that filter and split the fonts run last, on what both left in the state.
 */
#include "app/state/FontCatalogue.h"

#include "app/state/ProblematicFontsFile.h"
#include "app/state/RawTypeFontName.h"
#include "app/state/XSingleton.h"
#include "platform/ApplicationData.h"

#include <QDir>
#include <QFileInfo>

namespace Rad::Iviru::Util {

namespace {

const QString Marker = QStringLiteral("[NAME-");

QString fontTypeOf(const QString& fileType)
{
    return fileType == QLatin1String(".otf") ? QStringLiteral("OpenType") : QStringLiteral("TrueType");
}

} // namespace

QString FontCatalogue::MarkedFamilyName(const QString& displayName)
{
    const qsizetype marker = displayName.indexOf(Marker);
    if (marker < 0 || !displayName.endsWith(QLatin1Char(']')))
        return QStringLiteral("");
    const qsizetype start = marker + Marker.size();
    // The first "]" of the whole name ends the family; one that does not come after the start leaves no name.
    const qsizetype end = displayName.indexOf(QLatin1Char(']'));
    // For "Foo[NAME-Bar]" the marker is at 3, start is 9 and end is 12, which gives "Bar".
    // "[NAME-]" has start and end both 6, and so counts as unmarked.
    if (end <= start)
        return QStringLiteral("");
    return displayName.mid(start, end - start);
}

std::shared_ptr<Value::FontVO> FontCatalogue::EntryFor(const QString& path)
{
    const QFileInfo info(path);
    // Only the part after the last dot counts: "Foo.v2.ttf" has the type ".ttf" and keeps "Foo.v2"
    // as its name.
    const QString fileType = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    if (fileType != QLatin1String(".ttf") && fileType != QLatin1String(".otf"))
        return nullptr;

    auto font = std::make_shared<Value::FontVO>();
    font->Name = info.completeBaseName();
    font->FileType = fileType;
    QString family = MarkedFamilyName(font->Name);
    if (family.isEmpty())
        family = RawTypeFontName::GetFontName(platform::StorageFile(path), fontTypeOf(fileType));
    if (family.isEmpty())
        return nullptr;
    font->ActualName = family;
    font->Description = QStringLiteral("File : ") + font->Name + fileType;
    return font;
}

void FontCatalogue::Load(XSingleton& state)
{
    const QString path = QDir(platform::ApplicationData::Current().LocalFolder()).filePath(FolderName());
    QDir().mkpath(path);
    if (!QFileInfo(path).isDir())
        return; // no folder, no catalogue: start-up goes on with empty lists
    state.ImportedFontsFolder = path;

    // Emptied first so that a second Load does not list the same files twice.
    state.ImportedFontsList.clear();
    const QDir folder(path);
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        if (auto font = EntryFor(file.absoluteFilePath()))
            state.ImportedFontsList.append(font);
    }

    ProblematicFontsFile::Read(state);
    if (state.FailSafeOpen)
        state.SyncProblematicFonts();
    state.RemoveProblematicFonts();
    state.SetupGotAdditionalBarcodeFonts();
    state.SortOutBarcodeFontsAndNonBarcodeFonts();
}

} // namespace Rad::Iviru::Util
