/*
 * Makes a fresh folder, lists a folder's files and copies them one at a time, with each failure
 * thrown to the caller.
 */
#include "platform/FolderCopy.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace platform {

QDir CreateUniqueFolder(const QDir& parent, const QString& name)
{
    if (!parent.exists())
        throw std::runtime_error("no such folder");
    QString candidate = name;
    for (int n = 2; n < 10000; ++n) {
        // If another process takes the name first, mkdir returns false and the next name is tried;
        // with "Pack" and "Pack (2)" taken, "Pack (3)" results.
        if (!QFileInfo::exists(parent.filePath(candidate)) && parent.mkdir(candidate))
            return QDir(parent.filePath(candidate));
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
    }
    throw std::runtime_error("no folder name left");
}

QStringList FilesDirectlyIn(const QString& folder)
{
    const QDir dir(folder);
    // QDir takes an empty path as the current directory, so it is refused here.
    if (folder.isEmpty() || !dir.exists())
        throw std::runtime_error("no such folder");
    return dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void CopyNewFile(const QString& source, const QDir& target, const QString& name)
{
    const QString destination = target.filePath(name);
    // QFileInfo::exists follows links; a dangling link of that name still holds the name.
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink() || !QFile::copy(source, destination))
        throw std::runtime_error("copy failed");
}

} // namespace platform
