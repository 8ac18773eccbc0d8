#include "platform/SessionMarker.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

SessionMarker::SessionMarker(QString folder)
    : m_path(QDir(folder).absoluteFilePath(QStringLiteral("session.marker")))
{
}

SessionMarker::~SessionMarker()
{
    // Destruction without End() is not a clean exit: the marker stays, as it would after a crash.
}

bool SessionMarker::Begin()
{
    bool unclean = false;
    QFile previous(m_path);
    if (previous.open(QIODevice::ReadOnly)) {
        const qint64 pid = QString::fromLatin1(previous.readAll()).trimmed().toLongLong();
        // A marker of a process that still runs belongs to another instance, not to an ended run.
        unclean = pid != ::getpid() && !processAlive(pid);
        previous.close();
    }
    QSaveFile marker(m_path);
    if (marker.open(QIODevice::WriteOnly)) {
        marker.write(QByteArray::number(static_cast<qint64>(::getpid())));
        m_active = marker.commit();
    }
    return unclean;
}

void SessionMarker::End()
{
    if (m_active)
        QFile::remove(m_path);
    m_active = false;
}

} // namespace platform
