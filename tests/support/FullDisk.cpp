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

WriteFunction realWrite()
{
    static const WriteFunction real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    return real;
}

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

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t length)
{
    if (g_armed.load() && length > 0 && underFullFolder(fd)) {
        long long room = g_room.load();
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        length = static_cast<size_t>(std::min<long long>(room, static_cast<long long>(length)));
        const ssize_t written = realWrite()(fd, data, length);
        if (written > 0) {
            g_room -= written;
            g_written += written;
        }
        return written;
    }
    return realWrite()(fd, data, length);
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
