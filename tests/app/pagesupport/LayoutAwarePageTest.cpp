/*
 * Exercises a page base class in three respects: its view model, its navigation through the frame
 * that holds it, and the window size changes it receives. CountingPage counts the calls of
 * WindowSizeChanged, and the size tests resize the window and then read that counter. A
 * registration made with StartLayoutUpdates lasts until a matching StopLayoutUpdates or the end of
 * the control, and the page follows the window while at least one is left.
 */
#include "app/pagesupport/LayoutAwarePage.h"

#include "PageSupportTesting.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using Net::Brisvane::Common::LayoutAwarePage;
using platform::Frame;
using platform::PageType;

namespace {

class CountingPage : public LayoutAwarePage {
public:
    int sizeChanges = 0;

protected:
    void WindowSizeChanged(const QSize&) override { ++sizeChanges; }
};

PageType countingPage(const QString& name)
{
    // Pages made through this type are CountingPage objects, which is what makes the static_casts
    // of the frame's content in the tests valid.
    return PageType{name, [] { return static_cast<platform::Page*>(new CountingPage()); }};
}

class LayoutAwarePageTest : public pagesupporttest::ShownWindow {};

// A shown window learns of its new size from the window system, after the call.
void resizeAndSettle(QWidget& window, int width, int height)
{
    // Callers pass a size that differs from the current one, since an unchanged size brings no
    // resize event and the counters would stay as they are.
    window.resize(width, height);
    QCoreApplication::processEvents();
    // A failed assertion ends only this helper; the calling test runs on.
    ASSERT_EQ(window.size(), QSize(width, height));
}

} // namespace

TEST_F(LayoutAwarePageTest, HasAnEmptyViewModelFromTheStart)
{
    LayoutAwarePage page;
    ASSERT_NE(page.DefaultViewModel(), nullptr);
    EXPECT_EQ(page.DefaultViewModel()->Count(), 0);
    // Asking twice must give the same object, not a new one for each call.
    EXPECT_EQ(page.DefaultViewModel(), page.DefaultViewModel());
}

TEST_F(LayoutAwarePageTest, GoHomeReturnsToTheFirstPageAndBackAndForwardFollowTheFrame)
{
    Frame frame;
    for (const char* name : {"A", "B", "C"})
        frame.Navigate(countingPage(QString::fromLatin1(name)));
    auto* third = static_cast<LayoutAwarePage*>(frame.Content());
    third->GoForward(); // nothing ahead
    EXPECT_EQ(frame.Content(), third);
    // With A and B behind it, C goes straight back to A, so the depth falls from 2 to 0.
    third->GoHome();
    EXPECT_EQ(frame.BackStackDepth(), 0);
    auto* first = static_cast<LayoutAwarePage*>(frame.Content());
    first->GoBack(); // nothing behind
    EXPECT_EQ(frame.Content(), first);
    // Going home keeps the pages ahead, so one step forward is possible and the depth becomes 1.
    first->GoForward();
    EXPECT_EQ(frame.BackStackDepth(), 1);

    LayoutAwarePage loose;
    loose.GoHome(); // no frame: nothing happens
    loose.GoBack();
}

TEST_F(LayoutAwarePageTest, WindowSizeChangesReachThePageWhileAControlIsRegistered)
{
    platform::Window& window = show(new QWidget());
    CountingPage page; // never shown: only the controls below are registered
    QWidget control;
    QObject notAControl;

    // Only widgets count as controls. A plain QObject is ignored, both here and when it is taken
    // back below.
    page.StartLayoutUpdates(&notAControl);
    resizeAndSettle(window, 700, 500);
    EXPECT_EQ(page.sizeChanges, 0);

    // Two starts and one stop leave one registration, so the page is still told of the resize. Two
    // starts do not make it hear of one resize twice either.
    page.StartLayoutUpdates(&control);
    page.StartLayoutUpdates(&control);
    page.StopLayoutUpdates(&control);
    page.StopLayoutUpdates(&notAControl);
    resizeAndSettle(window, 710, 500);
    EXPECT_EQ(page.sizeChanges, 1);

    // This stop matches the second start. With no registration left, the count stays at 1.
    page.StopLayoutUpdates(&control);
    resizeAndSettle(window, 720, 500);
    EXPECT_EQ(page.sizeChanges, 1);
    page.StopLayoutUpdates(&control); // nothing registered: nothing to do
}

TEST_F(LayoutAwarePageTest, ADestroyedControlLeavesTheListAndTheSubscriptionEnds)
{
    platform::Window& window = show(new QWidget());
    CountingPage page;
    auto* control = new QWidget();
    page.StartLayoutUpdates(control);
    // The control is registered twice, so its destruction has to remove both entries, or the page
    // would go on following the window.
    page.StartLayoutUpdates(control);
    resizeAndSettle(window, 700, 500);
    EXPECT_EQ(page.sizeChanges, 1);

    delete control;
    resizeAndSettle(window, 710, 500);
    EXPECT_EQ(page.sizeChanges, 1) << "no control is registered any more";

    // The list starts again from nothing.
    QWidget another;
    page.StartLayoutUpdates(&another);
    resizeAndSettle(window, 720, 500);
    EXPECT_EQ(page.sizeChanges, 2);
    page.StopLayoutUpdates(&another);
}

TEST_F(LayoutAwarePageTest, ARegistrationBeforeThereIsAWindowStillFollowsTheWindowMadeLater)
{
    // Without a window the first registration has nothing to subscribe to yet, but it must not be
    // lost.
    platform::Window::DestroyCurrent();
    CountingPage page;
    QWidget first;
    QWidget second;
    page.StartLayoutUpdates(&first);
    platform::Window& window = show(new QWidget());
    page.StartLayoutUpdates(&second);
    resizeAndSettle(window, 730, 500);
    // One call, not two: the registration made after the window exists must not add a second
    // subscription.
    EXPECT_EQ(page.sizeChanges, 1);
    page.StopLayoutUpdates(&first);
    page.StopLayoutUpdates(&second);
}

TEST_F(LayoutAwarePageTest, AFullWindowPageAnswersTheGesturesAndFollowsTheWindowWhileShown)
{
    auto* frame = new Frame();
    platform::Window& window = show(frame);
    frame->Navigate(countingPage(QStringLiteral("A")));
    frame->Navigate(countingPage(QStringLiteral("B")));
    auto* second = static_cast<CountingPage*>(frame->Content());
    pagesupporttest::waitLoaded(second);

    // The test registers no control here; being shown in the full window is enough for the page to
    // follow it.
    resizeAndSettle(window, window.width() + 10, window.height());
    EXPECT_EQ(second->sizeChanges, 1);
    QTest::keyClick(handle(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(frame->BackStackDepth(), 0);
    auto* first = static_cast<CountingPage*>(frame->Content());
    pagesupporttest::waitLoaded(first);
    QTest::mouseClick(handle(), Qt::ForwardButton, {}, QPoint(5, 5));
    EXPECT_EQ(frame->BackStackDepth(), 1);
    // The page left no longer follows the window.
    resizeAndSettle(window, window.width() + 10, window.height());
    // No resize happened while this page was shown, so a count of 1 would mean that it still
    // follows the window after being left.
    EXPECT_EQ(first->sizeChanges, 0);
}
