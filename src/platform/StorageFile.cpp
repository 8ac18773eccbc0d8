/*
 * Both answers come from the path text alone; the disk is not touched.
 */
#include "platform/StorageFile.h"

#include <QFileInfo>

namespace platform {

StorageFile::StorageFile(QString path) : m_path(std::move(path))
{
}

QString StorageFile::Name() const
{
    return QFileInfo(m_path).fileName();
}

QString StorageFile::FileType() const
{
    // Only the last suffix counts: "a.tar.gz" gives ".gz".
    const QString suffix = QFileInfo(m_path).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

} // namespace platform
