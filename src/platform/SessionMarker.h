#pragma once
// Tells whether the previous run ended cleanly: a marker file holds the process id (and the machine's boot)
// while the program runs and is removed on a clean exit. A marker whose process is gone, or that was left in
// an earlier boot, means that run was killed or crashed.

#include <QString>

namespace platform {

class SessionMarker {
public:
    explicit SessionMarker(QString folder);
    ~SessionMarker();

    SessionMarker(const SessionMarker&) = delete;
    SessionMarker& operator=(const SessionMarker&) = delete;

    // Reads what the previous run left and then marks this run as in progress. Returns true when the
    // previous run ended without a clean exit.
    bool Begin();

    // Marks a clean end: the next Begin() reports a clean previous run.
    void End();

    QString FilePath() const { return m_path; }

private:
    QString m_path;
    bool m_active = false;
};

} // namespace platform
