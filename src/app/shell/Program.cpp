#include "app/shell/Program.h"

#include "app/shell/App.h"
#include "app/state/BarcodeFontRegistration.h"
#include "platform/Application.h"
#include "platform/ApplicationData.h"
#include "platform/Display.h"
#include "platform/Window.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

namespace Rad::Iviru::XCanvas {

namespace {

// The display check cannot see everything: an X server that refuses us, or a forwarded display that is gone.
// Qt then ends the process with a fatal message while it starts its platform plugin, which aborts, or the
// plugin writes to a socket the other end has closed, which raises SIGPIPE. While the application object is
// being made, SIGPIPE is ignored (the write fails instead) and a fatal end is turned into one line and a plain
// failure; the messages Qt logged on the way are held back (they are part of that line, or shown afterwards
// when the start succeeds).
class PlatformStartGuard {
public:
    PlatformStartGuard()
    {
        s_held.clear();
        s_previous = qInstallMessageHandler(&PlatformStartGuard::handle);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &m_previousPipeAction);
    }
    ~PlatformStartGuard()
    {
        ::sigaction(SIGPIPE, &m_previousPipeAction, nullptr);
        qInstallMessageHandler(s_previous);
        for (const Held& message : s_held) {
            const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                             message.category.constData());
            s_previous(message.type, context, message.text);
        }
        s_held.clear();
    }
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            // The platform plugin's own first word on it says most ("could not connect to display :1").
            QString reason = text;
            for (const Held& held : s_held) {
                if (held.category.startsWith("qt.qpa")) {
                    reason = held.text;
                    break;
                }
            }
            reason = reason.section(QLatin1Char('\n'), 0, 0);
            std::fprintf(stderr, "tagwright: cannot start on the display: %s\n", reason.toLocal8Bit().constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
        s_held.push_back(Held{type, QByteArray(context.file), QByteArray(context.function),
                              QByteArray(context.category), context.line, text});
    }

    struct sigaction m_previousPipeAction = {};
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<Held> s_held;
};

} // namespace

int Program::Main(int argc, char** argv)
{
    const QString noDisplay = platform::DisplayUnavailableReason();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "tagwright: %s\n", noDisplay.toLocal8Bit().constData());
        return 1;
    }

    std::optional<PlatformStartGuard> guard(std::in_place);
    QApplication application(argc, argv);
    guard.reset();
    QApplication::setApplicationName(QStringLiteral("tagwright"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tagwright"));
    QApplication::setDesktopFileName(QStringLiteral("tagwright"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    platform::Application lifecycle(arguments, platform::ApplicationData::Current().LocalFolder());
    if (!lifecycle.AcquireInstance())
        return 0; // the running designer took the activation over

    Util::RegisterPackagedBarcodeFonts(Util::PackagedFontsFolder());

    int result = 1;
    try {
        App app;
        lifecycle.Start(app);
        // A termination request handled in a start-up dialog has saved already: the run ends here.
        result = lifecycle.TerminationRequested() ? 0 : QApplication::exec();
        if (lifecycle.TerminationRequested()) {
            // The autosave is written and the session marker says the system ended the run; taking a large
            // document apart object by object would only hold the end up for seconds.
            platform::ApplicationData::Current().LocalSettings().sync();
            std::fflush(nullptr);
            std::_Exit(0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tagwright: %s\n", e.what());
        platform::Window::DestroyCurrent();
        return 1;
    }
    platform::Window::DestroyCurrent();
    if (result == 0)
        lifecycle.EndCleanly();
    return result;
}

} // namespace Rad::Iviru::XCanvas
