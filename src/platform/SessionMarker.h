#pragma once
// Tells whether the previous run ended cleanly: a marker file exists while the program runs and is removed on
// a clean exit, and a lock beside it ("session.lock") is held by the running process. A marker whose lock
// nobody holds was left by a run that was killed or crashed, whatever process id it names.

#include "platform/ProcessLock.h"

#include <QString>

namespace platform {

class SessionMarker {
public:
    explicit SessionMarker(QString folder);
    ~SessionMarker();

    SessionMarker(const SessionMarker&) = delete;
    SessionMarker& operator=(const SessionMarker&) = delete;

    // Reads what the previous run left and then marks this run as in progress. Returns true when the
    // previous run ended without a clean exit. While another live process holds the session, its marker is
    // left alone and this returns false.
    bool Begin();

    // Marks a clean end: the next Begin() reports a clean previous run.
    void End();

    QString FilePath() const { return m_path; }
    QString LockPath() const { return m_lock.Path(); }

private:
    QString m_path;
    ProcessLock m_lock;
    bool m_active = false;
};

} // namespace platform
