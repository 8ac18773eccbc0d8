#pragma once
// Copying package files into a folder the user picked. Each step throws std::runtime_error when it fails, so
// that an export stops at its first failure with the copies made before it left in place.

#include <QDir>
#include <QString>
#include <QStringList>

namespace platform {

// Makes a new folder `name` in `parent`; when that name is taken, "name (2)", "name (3)" and so on. A folder
// that exists is never reused or touched.
QDir CreateUniqueFolder(const QDir& parent, const QString& name);

// The names of the files directly in `folder` (no subfolders), sorted by name.
QStringList FilesDirectlyIn(const QString& folder);

// Copies `source` into `target` under `name`; a file of that name already there fails the copy.
void CopyNewFile(const QString& source, const QDir& target, const QString& name);

} // namespace platform
