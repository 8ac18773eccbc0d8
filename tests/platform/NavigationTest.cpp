/*
 * Drives a frame with small test pages, and a message dialog and a save picker with fakes that
 * answer from lists filled beforehand. The frame tests follow a page through creation, arrival,
 * leaving and return, and through a constructor that throws. The fakes must be in place, with
 * their answers queued, before a dialog or picker is asked.
 */
#include "platform/Frame.h"
#include "platform/MessageDialog.h"
#include "platform/Pickers.h"

#include "support/FakeDialogs.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {

class RecordingPage : public Page {
public:
    QVariant received;
    int navigatedFrom = 0;
    void OnNavigatedTo(const NavigationEventArgs& e) override { received = e.Parameter; }
    void OnNavigatedFrom(const NavigationEventArgs&) override { ++navigatedFrom; }
};

class BrokenPage : public Page {
public:
    // Throwing here makes the page fail while Navigate is creating it.
    BrokenPage() { throw std::runtime_error("markup failed"); }
};

} // namespace

TEST(Frame, NavigateShowsThePageWithItsParameterAndGoBackReturns)
{
    Frame frame;
    ASSERT_TRUE(frame.Navigate(PageType::Of<RecordingPage>(QStringLiteral("Test.First"))));
    // The pointer does not own the page. It is read again after the second navigation, so the
    // frame has to keep the page alive on its back stack.
    auto* first = static_cast<RecordingPage*>(frame.Content());
    ASSERT_TRUE(frame.Navigate(PageType::Of<RecordingPage>(QStringLiteral("Test.Second")), 42));
    auto* second = static_cast<RecordingPage*>(frame.Content());
    EXPECT_EQ(second->received, QVariant(42));
    EXPECT_EQ(first->navigatedFrom, 1);
    // The current page is not counted: two navigations leave one page behind it, and GoBack leaves
    // none.
    EXPECT_EQ(frame.BackStackDepth(), 1);
    frame.GoBack();
    EXPECT_EQ(frame.Content(), first);
    EXPECT_FALSE(frame.CanGoBack());
}

TEST(Frame, FailedNavigationTellsItsHandlersAndReturnsFalse)
{
    Frame frame;
    QString failedType;
    frame.AddNavigationFailed([&](Frame&, NavigationFailedEventArgs& e) { failedType = e.SourcePageType.FullName; });
    // The exception must not leave Navigate. It becomes an event naming the page type, and a false
    // result.
    EXPECT_FALSE(frame.Navigate(PageType::Of<BrokenPage>(QStringLiteral("Test.Broken"))));
    EXPECT_EQ(failedType, QStringLiteral("Test.Broken"));
    EXPECT_EQ(frame.Content(), nullptr);
}

TEST(MessageDialog, ReturnsThePickedCommand)
{
    testsupport::FakeMessageDialogs dialogs;
    dialogs.answers.append(QStringLiteral("No"));
    MessageDialog dialog(QStringLiteral("Save changes?"));
    dialog.Commands = {{QStringLiteral("Yes"), 1}, {QStringLiteral("No"), 2}};
    EXPECT_EQ(dialog.ShowAsync().Id, QVariant(2));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.front(), QStringLiteral("Save changes?"));
}

TEST(Pickers, SaveAddsTheDefaultExtensionAndCancelGivesNoFile)
{
    testsupport::FakePickers pickers;
    pickers.saveAnswers.append(QStringLiteral("/tmp/label"));
    // A null string plays the user cancelling, and answers are used in the order they were added.
    pickers.saveAnswers.append(QString());
    FileSavePicker picker;
    picker.DefaultFileExtension = QStringLiteral(".labelxml");
    EXPECT_EQ(picker.PickSaveFileAsync().Path(), QStringLiteral("/tmp/label.labelxml"));
    EXPECT_TRUE(picker.PickSaveFileAsync().isNull());
}
