#include "app/shell/Program.h"

#include "app/shell/App.h"
#include "app/state/BarcodeFontRegistration.h"
#include "platform/ApplicationData.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/Window.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace Rad::Iviru::XCanvas {

int Program::Main(int argc, char** argv)
{
    const QString noDisplay = platform::DisplayUnavailableReason();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "tagwright: %s\n", noDisplay.toLocal8Bit().constData());
        return 1;
    }

    QApplication application(argc, argv);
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
        result = QApplication::exec();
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
