#pragma once
// The program's lifecycle on the desktop: single instance, previous execution state, launch and file
// activation from the command line, and the Suspending and Resuming events.

#include "platform/Activation.h"
#include "platform/SessionMarker.h"
#include "platform/SingleInstance.h"

#include <QObject>
#include <QStringList>

#include <QSocketNotifier>

#include <csignal>
#include <memory>

namespace platform {

// What the application object answers.
class ActivationHandler {
public:
    virtual ~ActivationHandler() = default;
    virtual void OnLaunched(const LaunchActivatedEventArgs& args) = 0;
    virtual void OnFileActivated(const FileActivatedEventArgs& args) = 0;
};

class Application : public QObject {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name; `dataFolder` keys the instance.
    Application(QStringList arguments, QString dataFolder, QObject* parent = nullptr);
    ~Application() override;

    static Application* Current();

    // Becomes the running instance. Returns false when another instance runs: the arguments were handed to
    // it and this process should exit.
    bool AcquireInstance();

    // Reads the previous execution state and delivers this start's activation to the handler: a file
    // activation when documents were named on the command line, else a launch. Later launches of the
    // program are delivered the same way with the state Running.
    void Start(ActivationHandler& handler);

    ApplicationExecutionState PreviousExecutionState() const { return m_previous; }

    // Records a clean end of the run; call when the event loop returns normally. A run the system ended (a
    // termination signal, the end of the desktop session) counts as terminated after its suspension, so the
    // next launch reopens what was saved then.
    void EndCleanly();
    bool EndedBySystem() const { return m_endedBySystem; }
    // A termination signal has been handled: the autosave is written and every event loop, a dialog's
    // included, has been told to end; the main loop must not start (or start again) after it.
    bool TerminationRequested() const { return m_terminationRequested; }

    // Makes the activation arguments from a command line (files named, relative to `workingFolder`; a folder
    // named becomes an absent file).
    static std::unique_ptr<ActivatedEventArgs>
    ArgumentsFor(const QStringList& arguments, ApplicationExecutionState previous, const QString& workingFolder);

Q_SIGNALS:
    void Suspending();
    void Resuming();

private:
    void deliver(const QStringList& arguments, ApplicationExecutionState state, const QString& workingFolder);
    void onTerminationSignal();
    void startSignalHandling();
    void stopSignalHandling();
    void watchWindow();

    QStringList m_arguments;
    QString m_dataFolder;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<SessionMarker> m_marker;
    ActivationHandler* m_handler = nullptr;
    ApplicationExecutionState m_previous = ApplicationExecutionState::NotRunning;
    std::unique_ptr<QSocketNotifier> m_signalNotifier;
    struct sigaction m_previousTermAction = {};
    bool m_windowWatched = false;
    bool m_endedBySystem = false;
    bool m_terminationRequested = false;
};

} // namespace platform
