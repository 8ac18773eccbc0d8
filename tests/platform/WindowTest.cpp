#include "platform/Window.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::Window;

TEST(Window, MinimisingSuspendsAndShowingAgainResumes)
{
    Window window;
    QSignalSpy suspending(&window, &Window::Suspending);
    QSignalSpy resuming(&window, &Window::Resuming);
    window.Activate();
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(suspending.count(), 1);
    EXPECT_EQ(resuming.count(), 0);
    window.Activate();
    EXPECT_EQ(resuming.count(), 1);
    // Focus moving to another window is no suspension.
    window.clearFocus();
    window.close();
    EXPECT_EQ(suspending.count(), 2);
}
