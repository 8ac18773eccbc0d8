/*
 * The tests drive a real `Window` and check what it reports and how large it opens. Signal spies
 * count suspensions and resumptions while the window is activated, sent focus events, minimised,
 * shown again and closed; the counts are cumulative, so each check depends on the steps before it.
 */
#include "platform/Window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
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
    // Still 0 after the first `Activate()` too: only a return from suspension counts as resuming.
    EXPECT_EQ(resuming.count(), 0);
    window.Activate();
    EXPECT_EQ(resuming.count(), 1);

    window.close();
    EXPECT_EQ(suspending.count(), 2);
    EXPECT_EQ(resuming.count(), 1);
}

TEST(Window, OpensAt1280By800OrTheScreensFreeAreaWhicheverIsSmaller)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize free = screen->availableGeometry().size();
    platform::Window window;
    // `boundedTo` takes the smaller value in each direction: a free area of 1920 x 700 gives 1280
    // x 700.
    EXPECT_EQ(window.size(), QSize(1280, 800).boundedTo(free));
    // The offscreen screen is smaller than 1280 x 800, so the bound really applies here.
    EXPECT_TRUE(free.width() < 1280 || free.height() < 800) << free.width() << " x " << free.height();
}
