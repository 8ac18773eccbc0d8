/*
 * Writes a capture to a hidden temporary file in its target folder and gives it a free name at the
 * end. The constructor creates the file, Write fills it and Commit renames it. An empty
 * m_temporary means there is nothing to write, rename or delete, so the destructor does no harm
 * after a successful Commit.
 */
#include "platform/camera/CaptureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace platform::camera {

namespace {

// Only the last suffix is split off: "photo.jpg" with 2 gives "photo (2).jpg", and "clip" gives
// "clip (2)".
QString numbered(const QString& desiredName, int number)
{
    if (number <= 1)
        return desiredName;
    const QFileInfo info(desiredName);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? desiredName : desiredName.left(desiredName.size() - suffix.size() - 1);
    return QStringLiteral("%1 (%2)%3")
        .arg(stem)
        .arg(number)
        .arg(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

} // namespace

QString UniqueFileName(const QString& folder, const QString& desiredName)
{
    const QDir dir(folder);
    for (int number = 1;; ++number) {
        const QString name = numbered(desiredName, number);
        // exists() follows links and reports false for a dangling one, so links are tested
        // separately to count as taken.
        if (!QFileInfo::exists(dir.filePath(name)) && !QFileInfo(dir.filePath(name)).isSymLink())
            return name;
    }
}

PendingCaptureFile::PendingCaptureFile(const QString& folder, const QString& desiredName)
    : m_folder(folder), m_desiredName(desiredName)
{
    const QFileInfo info(desiredName);
    QTemporaryFile file(
        QDir(folder).filePath(QStringLiteral(".%1-XXXXXX.%2").arg(info.completeBaseName(), info.suffix())));
    // The file must outlive this local object; Discard deletes it instead.
    file.setAutoRemove(false);
    if (file.open())
        m_temporary = file.fileName();
}

PendingCaptureFile::~PendingCaptureFile()
{
    Discard();
}

bool PendingCaptureFile::Write(const QByteArray& bytes)
{
    if (m_temporary.isEmpty())
        return false;
    QFile file(m_temporary);
    // Each Write replaces the earlier content, and a short write counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QString PendingCaptureFile::Commit()
{
    if (m_temporary.isEmpty())
        return {};
    // QFile::rename never replaces an existing file: a name taken meanwhile only moves on to the next number.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString target = QDir(m_folder).filePath(UniqueFileName(m_folder, m_desiredName));
        if (QFile::rename(m_temporary, target)) {
            m_temporary.clear();
            return target;
        }
        // Without the temporary file no further attempt can succeed.
        if (!QFileInfo::exists(m_temporary))
            break;
    }
    Discard();
    return {};
}

void PendingCaptureFile::Discard()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_temporary.clear();
}

} // namespace platform::camera
