/*
 * Opens and reads files under a size limit, refusing anything that is not a regular file.
 * OpenRegularFile opens a raw descriptor, checks it and then hands it to the QFile;
 * ReadRegularFile builds on it and checks the size again on the bytes received.
 */
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Returns false so that a caller can report and fail in one statement; a null error drops the
// message.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool OpenRegularFile(QFile& file, qint64 maxBytes, QString* error)
{
    const QString path = file.fileName();
    if (path.isEmpty())
        return fail(error, QStringLiteral("no file name"));
    // Non-blocking, so that opening a named pipe without a writer returns at once instead of waiting for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(error,
                    QStringLiteral("cannot open \"%1\": %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // The open descriptor is examined, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(error, QStringLiteral("\"%1\" is not a regular file").arg(path));
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        return fail(error, QStringLiteral("\"%1\" is larger than %2 bytes").arg(path).arg(maxBytes));
    }
    // The flag was needed only for opening; later reads get the ordinary blocking mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it; until then each failing branch
    // closes it by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, QStringLiteral("cannot open \"%1\": %2").arg(path, file.errorString()));
    }
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* error)
{
    QFile file(path);
    if (!OpenRegularFile(file, maxBytes, error))
        return std::nullopt;
    // The file may grow after the size check: reading one byte more than allowed tells.
    QByteArray bytes = file.read(qMin(file.size(), maxBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(error, QStringLiteral("cannot read \"%1\": %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // With a limit of 100 and a file grown to 130 bytes, the read asks for 101, and receiving 101
    // refuses it.
    if (bytes.size() > maxBytes) {
        fail(error, QStringLiteral("\"%1\" is larger than %2 bytes").arg(path).arg(maxBytes));
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform
