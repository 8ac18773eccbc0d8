#pragma once
// An exclusive lock on a file that lives exactly as long as the process holding it: the kernel lets it go
// when the holder's descriptors close, at exit or death, so a killed run that is left unreaped (a zombie, whose
// process id still answers) never counts as running.

#include <QString>

namespace platform {

class ProcessLock {
public:
    enum class State { Held, HeldByOther, Unavailable };

    explicit ProcessLock(QString path);
    ~ProcessLock();

    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Takes the lock without waiting. Unavailable when the file cannot be made or locked at all.
    State TryLock();
    void Unlock();

    bool IsHeld() const { return m_fd >= 0; }
    QString Path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
