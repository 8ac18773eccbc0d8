#include "platform/SessionMarker.h"

#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace platform {

SessionMarker::SessionMarker(QString folder)
    : m_path(QDir(folder).absoluteFilePath(QStringLiteral("session.marker"))),
      m_lock(QDir(folder).absoluteFilePath(QStringLiteral("session.lock")))
{
}

SessionMarker::~SessionMarker()
{
    // Destruction without End() is not a clean exit: the marker stays, as it would after a crash.
}

bool SessionMarker::Begin()
{
    if (m_lock.TryLock() == ProcessLock::State::HeldByOther)
        return false; // the marker belongs to a run that is still alive
    // Held, or no lock can be had in this folder (then the marker alone tells): a marker left now was left by
    // a run that ended without a clean exit.
    const bool unclean = QFile::exists(m_path);
    // The process id is for people looking at the folder; the lock decides.
    if (FileReplacement::Write(m_path, QByteArray::number(static_cast<qint64>(::getpid()))) && !unclean) {
        // The disk is full: an empty marker, which takes no room, still marks this run as in progress (as the
        // previous run's marker does when one is left).
        QFile empty(m_path);
        empty.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    m_active = QFile::exists(m_path);
    return unclean;
}

void SessionMarker::End()
{
    if (m_active)
        QFile::remove(m_path);
    m_active = false;
    m_lock.Unlock();
}

} // namespace platform
