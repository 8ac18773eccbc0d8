#include "platform/Window.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using platform::Window;

TEST(Window, MinimisingOrClosingSuspendsShowingAgainResumesFocusDoesNeither)
{
    Window window;
    QSignalSpy suspending(&window, &Window::Suspending);
    QSignalSpy resuming(&window, &Window::Resuming);
    window.Activate();

    // Focus moving to another window is no suspension.
    for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::ActivationChange, QEvent::WindowActivate}) {
        QEvent event(type);
        QCoreApplication::sendEvent(&window, &event);
    }
    EXPECT_EQ(suspending.count(), 0);

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(suspending.count(), 1);
    EXPECT_EQ(resuming.count(), 0);
    window.Activate();
    EXPECT_EQ(resuming.count(), 1);

    window.close();
    EXPECT_EQ(suspending.count(), 2);
    EXPECT_EQ(resuming.count(), 1);
}
