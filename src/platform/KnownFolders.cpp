/*
 * Turns library names into folder paths by asking Qt for the standard location, with the home
 * folder as fallback.
 */
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString existingOrHome(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    // A location Qt cannot determine comes back empty; isDir also turns down a plain file of that
    // name.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

QString KnownFolders::Documents()
{
    return existingOrHome(QStandardPaths::DocumentsLocation);
}

QString KnownFolders::Pictures()
{
    return existingOrHome(QStandardPaths::PicturesLocation);
}

QString KnownFolders::Resolve(const QString& location)
{
    // The match is exact and case-sensitive, so "pictureslibrary" comes back unchanged.
    if (location == QLatin1String("DocumentsLibrary"))
        return Documents();
    if (location == QLatin1String("PicturesLibrary"))
        return Pictures();
    return location;
}

} // namespace platform
