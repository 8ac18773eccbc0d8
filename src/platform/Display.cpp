/*
 * Judges from the environment whether a display can be reached, testing only local X displays by
 * connecting to their Unix socket. A Wayland or networked X display is taken as available, leaving
 * the attempt to Qt.
 */
#include "platform/Display.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {

bool connectsToUnixSocket(const QByteArray& path, bool abstract)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract socket name begins with a zero byte, already there from the zeroed address, so
    // the path is copied one byte further on.
    const size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path + offset, path.constData(), static_cast<size_t>(path.size()));
    // Counts the exact bytes of the name: in an abstract name, trailing zeros would be part of it
    // and match no socket.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

bool x11DisplayReachable(const QByteArray& display)
{
    // ":N" and "unix:N" are local sockets; other host names go over the network, where we let Qt try.
    static const QRegularExpression local(QStringLiteral("^(unix)?:(\\d+)(\\.\\d+)?$"));
    const auto match = local.match(QString::fromLocal8Bit(display));
    if (!match.hasMatch())
        return true;
    // DISPLAY ":1.0" gives "/tmp/.X11-unix/X1"; the screen number after the dot plays no part.
    const QByteArray path = "/tmp/.X11-unix/X" + match.captured(2).toLatin1();
    return connectsToUnixSocket(path, false) || connectsToUnixSocket(path, true);
}

} // namespace

QString DisplayUnavailableReason()
{
    const QByteArray platformName = qgetenv("QT_QPA_PLATFORM");
    // Compared by prefix, because the value may carry more after the name, as "wayland-egl" does.
    if (!platformName.isEmpty() && !platformName.startsWith("xcb") && !platformName.startsWith("wayland"))
        return {}; // offscreen, vnc and the like need no display
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x11 = qgetenv("DISPLAY");
    // With xcb forced, a Wayland display is no help, so DISPLAY decides.
    if (!wayland.isEmpty() && !platformName.startsWith("xcb"))
        return {};
    if (x11.isEmpty())
        return QStringLiteral("no display found: set DISPLAY or WAYLAND_DISPLAY, or start it under xvfb-run");
    if (!x11DisplayReachable(x11))
        return QStringLiteral("cannot reach the X display %1").arg(QString::fromLocal8Bit(x11));
    return {};
}

} // namespace platform
