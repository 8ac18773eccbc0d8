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

// Tells one boot of the machine from the next: after a crash and a restart, the process id in a marker may
// well belong to some other program by now.
QByteArray bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().trimmed();
}

} // namespace

SessionMarker::SessionMarker(QString folder) : m_path(QDir(folder).absoluteFilePath(QStringLiteral("session.marker")))
{
}

SessionMarker::~SessionMarker()
{
    // Destruction without End() is not a clean exit: the marker stays, as it would after a crash.
}

bool SessionMarker::Begin()
{
    const QByteArray boot = bootId();
    bool unclean = false;
    QFile previous(m_path);
    if (previous.open(QIODevice::ReadOnly)) {
        // "<pid> <boot id>"; a marker without a boot id counts as one of this boot.
        const QList<QByteArray> fields = previous.readAll().simplified().split(' ');
        const qint64 pid = fields.value(0).toLongLong();
        const bool sameBoot = fields.size() < 2 || boot.isEmpty() || fields.at(1) == boot;
        // A marker of a process that still runs belongs to another instance, not to an ended run. Our own id
        // can only be left by an earlier run: one that ended uncleanly and whose id we were given again, or an
        // earlier run inside this process that never recorded its clean end.
        unclean = !(sameBoot && pid != ::getpid() && processAlive(pid));
        previous.close();
    }
    QSaveFile marker(m_path);
    if (marker.open(QIODevice::WriteOnly)) {
        QByteArray text = QByteArray::number(static_cast<qint64>(::getpid()));
        if (!boot.isEmpty())
            text += ' ' + boot;
        marker.write(text);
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
