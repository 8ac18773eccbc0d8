#include "platform/ProcessLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

ProcessLock::ProcessLock(QString path) : m_path(std::move(path))
{
}

ProcessLock::~ProcessLock()
{
    Unlock();
}

ProcessLock::State ProcessLock::TryLock()
{
    if (m_fd >= 0)
        return State::Held;
    // Close-on-exec: a program started from here must not keep the lock after we are gone.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return State::Unavailable;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_fd = fd;
        return State::Held;
    }
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
}

void ProcessLock::Unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // closing the only descriptor releases the lock
    m_fd = -1;
}

} // namespace platform
