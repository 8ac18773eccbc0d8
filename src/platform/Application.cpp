#include "platform/Application.h"

#include "platform/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

Application* g_current = nullptr;
// The handler's end [0] and the event loop's end [1]; the handler only writes one byte, which is
// async-signal-safe, and the event loop does the rest.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const int savedErrno = errno; // the interrupted code may be about to read errno
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
    errno = savedErrno;
}

// Arguments handed over between instances carry the sender's working folder first, so relative file names
// resolve where the user typed them.
constexpr auto kCwdPrefix = "--cwd=";

} // namespace

Application::Application(QStringList arguments, QString dataFolder, QObject* parent)
    : QObject(parent), m_arguments(std::move(arguments)), m_dataFolder(std::move(dataFolder))
{
    g_current = this;
}

Application::~Application()
{
    stopSignalHandling();
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::Current()
{
    return g_current;
}

bool Application::AcquireInstance()
{
    m_instance = std::make_unique<SingleInstance>(SingleInstance::KeyForFolder(m_dataFolder),
                                                  QDir(m_dataFolder).absoluteFilePath(QStringLiteral("instance.lock")));
    QStringList handedOver{QString::fromLatin1(kCwdPrefix) + QDir::currentPath()};
    handedOver += m_arguments;
    if (!m_instance->Acquire(handedOver))
        return false;
    connect(m_instance.get(), &SingleInstance::ActivationRequested, this, [this](QStringList arguments) {
        QString cwd = QDir::currentPath();
        if (!arguments.isEmpty() && arguments.front().startsWith(QLatin1String(kCwdPrefix)))
            cwd = arguments.takeFirst().mid(static_cast<int>(qstrlen(kCwdPrefix)));
        try {
            deliver(arguments, ApplicationExecutionState::Running, cwd);
        } catch (const std::exception& e) {
            // Errors of an activation end the application, as they do at start-up.
            qCritical("tagwright: %s", e.what());
            QCoreApplication::exit(1);
        }
    });
    return true;
}

void Application::Start(ActivationHandler& handler)
{
    m_handler = &handler;
    // Handle SIGTERM before the marker says a run is in progress, so that a stop request from then on always
    // saves before the run ends.
    startSignalHandling();
    m_marker = std::make_unique<SessionMarker>(m_dataFolder);
    m_previous = m_marker->Begin() ? ApplicationExecutionState::Terminated : ApplicationExecutionState::NotRunning;
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            // Logging out asks about unsaved work as closing does, when the session lets us ask.
            if (Window::Exists()) {
                Window& window = Window::Current();
                if (manager.allowsInteraction()) {
                    const bool mayEnd = window.MayClose();
                    manager.release();
                    if (!mayEnd) {
                        manager.cancel();
                        return;
                    }
                }
                window.AskNoMore();
            }
            m_endedBySystem = true;
            Q_EMIT Suspending();
        });
    }

    deliver(m_arguments, m_previous, QDir::currentPath());
}

void Application::startSignalHandling()
{
    if (m_signalNotifier || g_signalPipe[0] >= 0)
        return; // one process, one handler
    // Close-on-exec, so that programs started from here do not inherit the pair; non-blocking, so that a
    // flood of signals can never block the handler.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return;
    }
    m_signalNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[1], QSocketNotifier::Read);
    connect(m_signalNotifier.get(), &QSocketNotifier::activated, this, &Application::onTerminationSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &m_previousTermAction);
}

void Application::stopSignalHandling()
{
    if (!m_signalNotifier)
        return;
    // Restore the handler before closing the pair, so that a late signal never writes to a closed (or reused)
    // descriptor.
    ::sigaction(SIGTERM, &m_previousTermAction, nullptr);
    m_signalNotifier.reset();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

void Application::EndCleanly()
{
    if (m_marker && !m_endedBySystem)
        m_marker->End();
}

std::unique_ptr<ActivatedEventArgs> Application::ArgumentsFor(const QStringList& arguments,
                                                              ApplicationExecutionState previous,
                                                              const QString& workingFolder)
{
    QList<StorageFile> files;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        const QString path = QDir(workingFolder).absoluteFilePath(argument);
        // A folder is no document: it is handed on as an absent file, which opens nothing.
        files.append(QFileInfo(path).isDir() ? StorageFile() : StorageFile(path));
    }
    if (!files.isEmpty()) {
        auto args = std::make_unique<FileActivatedEventArgs>();
        args->PreviousExecutionState = previous;
        args->Files = files;
        return args;
    }
    auto args = std::make_unique<LaunchActivatedEventArgs>();
    args->PreviousExecutionState = previous;
    args->Arguments = arguments.join(QLatin1Char(' '));
    return args;
}

void Application::deliver(const QStringList& arguments, ApplicationExecutionState state, const QString& workingFolder)
{
    if (!m_handler)
        return;
    const auto args = ArgumentsFor(arguments, state, workingFolder);
    if (args->Kind == ActivationKind::File)
        m_handler->OnFileActivated(static_cast<const FileActivatedEventArgs&>(*args));
    else
        m_handler->OnLaunched(static_cast<const LaunchActivatedEventArgs&>(*args));
    watchWindow();
}

void Application::watchWindow()
{
    if (m_windowWatched || !Window::Exists())
        return;
    m_windowWatched = true;
    connect(&Window::Current(), &Window::Suspending, this, &Application::Suspending);
    connect(&Window::Current(), &Window::Resuming, this, &Application::Resuming);
}

void Application::onTerminationSignal()
{
    char bytes[64];
    while (::read(g_signalPipe[1], bytes, sizeof bytes) > 0) {}
    // Asked to stop: save what must be saved, then end the run as the system's termination of it.
    if (m_terminationRequested)
        return; // saved already; the end is under way
    m_terminationRequested = true;
    m_endedBySystem = true;
    if (Window::Exists())
        Window::Current().AskNoMore();
    Q_EMIT Suspending();
    // Ends every event loop now running (the main one and any dialog's), and makes any started later return at
    // once, so that no dialog can hold the end up; a signal during start-up, before the main loop exists,
    // leaves the main loop unstarted (Program checks TerminationRequested).
    QCoreApplication::exit(0);
}

} // namespace platform
