/*
 * Finds an XML file in the local application folder, reads it up to a size limit, parses it and
 * hands it to the derived action. Load resolves the names through GetPackagedFile and passes the
 * result to LoadXml, which calls doSetup as its last step. Every failure on the way is thrown.
 */
#include "app/pagesupport/XMLActions.h"

#include "app/pagesupport/XmlLoading.h"

#include "platform/ApplicationData.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Rad::Iviru::Action {

namespace {

// Action lists are a few kilobytes; a larger file is damaged and is not read into memory.
constexpr qint64 MaximumActionFileBytes = 16 * 1024 * 1024;

// Keeps a joined path directly inside its folder: both ".." and "a/b" are refused. A null name
// counts as empty and is refused too.
void checkEntryName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        throw std::invalid_argument("not the name of a file or folder: \"" + name.toStdString() + "\"");
}

} // namespace

platform::StorageFile GetPackagedFile(const QString& folderName, const QString& fileName)
{
    QDir folder(platform::ApplicationData::Current().LocalFolder());
    // Only null means no subfolder; an empty name that is not null reaches checkEntryName and
    // throws.
    if (!folderName.isNull()) {
        checkEntryName(folderName);
        if (!QFileInfo(folder.filePath(folderName)).isDir())
            throw FileNotFoundError("The system cannot find the folder \"" + folderName.toStdString() + "\".");
        folder.setPath(folder.filePath(folderName));
    }
    checkEntryName(fileName);
    const QString path = folder.filePath(fileName);
    if (!QFileInfo(path).isFile())
        throw FileNotFoundError("The system cannot find the file \"" + fileName.toStdString() + "\".");
    return platform::StorageFile(path);
}

void BaseOpenXMLAction::Load(const QString& subfolder, const QString& filename)
{
    LoadXml(GetPackagedFile(subfolder, filename));
}

void BaseOpenXMLAction::LoadXml(const platform::StorageFile& file)
{
    QString error;
    const std::optional<QByteArray> bytes = platform::ReadRegularFile(file.Path(), MaximumActionFileBytes, &error);
    if (!bytes)
        throw FileNotFoundError(("cannot read \"" + file.Path() + "\": " + error).toStdString());
    // Parsed into a local document, so that a failed second Load keeps the result of the first.
    QDomDocument document;
    if (!Net::Brisvane::Common::LoadXmlWithoutDtd(*bytes, document, &error))
        throw XmlLoadError(("\"" + file.Name() + "\" is not an XML document: " + error).toStdString());
    xmlDoc = document;
    doSetup();
}

} // namespace Rad::Iviru::Action
