#include "support/FullDisk.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<long long> g_room{0};
std::atomic<long long> g_written{0};
// Set only while disarmed, never freed: a write on another thread may read it at any time.
char g_folder[4096];
std::size_t g_folderLength = 0;

using WriteFunction = ssize_t (*)(int, const void*, size_t);

bool underFullFolder(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    return g_folderLength > 0 && std::strncmp(target, g_folder, g_folderLength) == 0;
}

// How much of `length` may go to `fd` now: all of it for files elsewhere, else what room is left (-1 when none).
long long allowed(int fd, size_t length)
{
    if (!g_armed.load() || length == 0 || !underFullFolder(fd))
        return static_cast<long long>(length);
    const long long room = g_room.load();
    return room <= 0 ? -1 : std::min<long long>(room, static_cast<long long>(length));
}

void used(int fd, ssize_t written)
{
    if (written > 0 && g_armed.load() && underFullFolder(fd)) {
        g_room -= written;
        g_written += written;
    }
}

} // namespace

// The file engine copies whole files kernel to kernel; those copies meet the same full disk.
extern "C" ssize_t sendfile(int out, int in, off_t* offset, size_t length)
{
    using Function = ssize_t (*)(int, int, off_t*, size_t);
    static const Function real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "sendfile"));
    const long long may = allowed(out, length);
    if (may < 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = real(out, in, offset, static_cast<size_t>(may));
    used(out, written);
    return written;
}

extern "C" ssize_t write(int fd, const void* data, size_t length)
{
    static const WriteFunction real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    const long long may = allowed(fd, length);
    if (may < 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = real(fd, data, static_cast<size_t>(may));
    used(fd, written);
    return written;
}

namespace testsupport {

FullDisk::FullDisk(const QString& folder, long long room)
{
    // Paths as the kernel reports them: absolute, links resolved, ending in a separator.
    const QString canonical = QDir(folder).canonicalPath();
    const QByteArray path = QFile::encodeName(canonical.isEmpty() ? QDir(folder).absolutePath() : canonical) + '/';
    g_armed = false;
    g_folderLength = std::min<std::size_t>(static_cast<std::size_t>(path.size()), sizeof g_folder - 1);
    std::memcpy(g_folder, path.constData(), g_folderLength);
    g_folder[g_folderLength] = '\0';
    g_room = room;
    g_written = 0;
    g_armed = true;
}

FullDisk::~FullDisk()
{
    g_armed = false;
}

long long FullDisk::Written() const
{
    return g_written.load();
}

QString FullDisk::Reason()
{
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

} // namespace testsupport
