/*
 * Drives NavigationHelper through Frame objects, first as the keeper of page state and then as the
 * source of keyboard and mouse navigation. The pages hand their navigation notifications to their
 * helper, whose load handler appends to one process-wide list that the state tests read back by
 * index. The gesture tests send input to a shown window instead, and tell from the name of the
 * page on view which way the frame moved. They wait for the page to load before sending input,
 * because its handlers are set up only then.
 */
#include "app/pagesupport/NavigationHelper.h"
#include "app/pagesupport/SuspensionManager.h"

#include "PageSupportTesting.h"
#include "platform/CoreWindow.h"
#include "support/QtPrinters.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Net::Brisvane::Common;
using platform::Frame;
using platform::NavigationMode;
using platform::PageType;

namespace {

struct Load {
    QString page;
    QVariant parameter;
    ObjectDictionary state;
};

// Pages are built by the frame from a factory, so they reach this list through a function rather
// than being handed it. The static lives for the whole process and carries entries from one test
// into the next unless it is cleared.
std::vector<Load>& loads()
{
    static std::vector<Load> list;
    return list;
}

// A page as the gallery pages use the helper: it forwards its navigation notifications, loads its state, and
// (when it keeps one) saves its scroll position.
class HelperPage : public platform::Page {
public:
    HelperPage(QString name, bool keepsState) : name(std::move(name))
    {
        // The state is recorded as it arrives, null included, so a test can tell "no state was
        // kept" (null) from "an empty state was kept" (a dictionary without entries).
        helper.LoadState.Add([this](NavigationHelper&, LoadStateEventArgs& e) {
            loads().push_back({this->name, e.NavigationParameter, e.PageState});
        });
        if (keepsState)
            helper.SaveState.Add([this](NavigationHelper&, SaveStateEventArgs& e) {
                e.PageState->insert(QStringLiteral("scroll"), scroll);
            });
    }
    void OnNavigatedTo(const platform::NavigationEventArgs& e) override { helper.OnNavigatedTo(e); }
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override { helper.OnNavigatedFrom(e); }

    // The helper is declared after the name and the scroll position its handlers use, so it is
    // built last and destroyed first, while both still exist.
    QString name;
    int scroll = 0;
    NavigationHelper helper{this};
};

// The factory captures its arguments by value because a frame may call it long after this function
// has returned. The prefix becomes part of the registered name: "Restored" is known to the frame
// as Test.Helper.Restored, the name the JSON of a later test uses.
PageType pageType(const QString& name, bool keepsState = true)
{
    return PageType{QStringLiteral("Test.Helper.") + name,
                    [name, keepsState] { return static_cast<platform::Page*>(new HelperPage(name, keepsState)); }};
}

// The cast is unchecked. It holds because the frames of these tests only ever get pages made by
// pageType, and it needs a page to have been shown already.
HelperPage* shown(const Frame& frame)
{
    return static_cast<HelperPage*>(frame.Content());
}

class NavigationHelperState : public ::testing::Test {
protected:
    // The tests check exact sizes and indexes of the list, so each must start with an empty one.
    void SetUp() override { loads().clear(); }
};

} // namespace

TEST_F(NavigationHelperState, NewNavigationsLoadWithoutStateAndGoingBackLoadsWhatWasKeptOnLeaving)
{
    Frame frame;
    frame.Navigate(pageType(QStringLiteral("A")), QStringLiteral("pA"));
    // Set after A has loaded and before it is left, so the 7 can reach the kept state only through
    // the SaveState handler that runs on leaving.
    shown(frame)->scroll = 7;
    frame.Navigate(pageType(QStringLiteral("B"), false), QStringLiteral("pB"));
    frame.Navigate(pageType(QStringLiteral("C")));
    // The key counts the pages behind: with A and B in the back stack, C sits at depth 2.
    EXPECT_EQ(shown(frame)->helper.PageKey(), QStringLiteral("Page-2"));

    ASSERT_EQ(loads().size(), 3u);
    for (const Load& load : loads())
        EXPECT_EQ(load.state, nullptr) << load.page.toStdString();
    // Index 1 is the second load, B with its own parameter; parameters arrive on a new navigation
    // even though the state is null.
    EXPECT_EQ(loads()[1].parameter, QVariant(QStringLiteral("pB")));

    frame.GoBack();
    frame.GoBack();
    // Three new navigations and two steps back make five loads, so index 3 is B and index 4 is A.
    ASSERT_EQ(loads().size(), 5u);
    // B subscribed no SaveState: it still left an entry, an empty one.
    EXPECT_EQ(loads()[3].page, QStringLiteral("B"));
    // Asserted rather than expected, because the next check dereferences the state.
    ASSERT_NE(loads()[3].state, nullptr);
    EXPECT_TRUE(loads()[3].state->isEmpty());
    EXPECT_EQ(loads()[4].page, QStringLiteral("A"));
    EXPECT_EQ(loads()[4].parameter, QVariant(QStringLiteral("pA")));
    ASSERT_NE(loads()[4].state, nullptr);
    EXPECT_EQ(*loads()[4].state, (QMap<QString, QVariant>{{QStringLiteral("scroll"), 7}}));

    // The states stay in the frame's state, and the unregistered frame's state is nobody else's.
    const ObjectDictionary frameState = SuspensionManager::SessionStateForFrame(frame);
    // Page-2 is present because going back from C also left C and saved its state. The list is
    // compared in sorted order, which the map keeps for its keys.
    EXPECT_EQ(frameState->keys(),
              (QStringList{QStringLiteral("Page-0"), QStringLiteral("Page-1"), QStringLiteral("Page-2")}));
}

// A new page at depth n removes Page-n, Page-(n+1) and so on, and stops at the first key that is
// absent.
TEST_F(NavigationHelperState, ANewNavigationDiscardsTheStatesAtItsDepthAndTheUnbrokenRunBelow)
{
    Frame frame;
    const ObjectDictionary frameState = SuspensionManager::SessionStateForFrame(frame);
    // Page-4 is left out on purpose: the gap shows where the removal stops.
    for (const char* key : {"Page-2", "Page-3", "Page-5"})
        frameState->insert(QString::fromLatin1(key), FromObjectDictionary(MakeObjectDictionary()));

    frame.Navigate(pageType(QStringLiteral("A")));
    frame.Navigate(pageType(QStringLiteral("B")));
    // A at depth 0 finds no Page-0 and removes nothing. Leaving A then writes Page-0, and B at
    // depth 1 finds no Page-1, so the run starting at Page-2 is not reached.
    EXPECT_EQ(frameState->keys(), (QStringList{QStringLiteral("Page-0"), QStringLiteral("Page-2"),
                                               QStringLiteral("Page-3"), QStringLiteral("Page-5")}));
    frame.Navigate(pageType(QStringLiteral("C")));
    // Leaving B writes Page-1. C at depth 2 removes Page-2 and Page-3, then meets the missing
    // Page-4 and stops, which spares Page-5.
    EXPECT_EQ(frameState->keys(),
              (QStringList{QStringLiteral("Page-0"), QStringLiteral("Page-1"), QStringLiteral("Page-5")}));
}

TEST_F(NavigationHelperState, ARefreshWithoutAKeptStateLoadsAsNewAndAPageOutsideAFrameKeepsNothing)
{
    // The JSON below names the page type only by its string, so the type must be registered before
    // the frame can build a page from it.
    Frame::RegisterPageType(pageType(QStringLiteral("Restored")));
    Frame frame;
    // Restoring the navigation state loads the current entry at once. The typed parameter, kind
    // int with the text "4", comes back as the integer 4, and the state is null because this
    // frame's state holds nothing for the page.
    ASSERT_TRUE(frame.SetNavigationState(QStringLiteral(
        R"({"current":0,"entries":[{"type":"Test.Helper.Restored","parameter":{"kind":"int","value":"4"}}]})")));
    ASSERT_EQ(loads().size(), 1u);
    EXPECT_EQ(loads()[0].parameter, QVariant(4));
    EXPECT_EQ(loads()[0].state, nullptr);

    // This page was never placed in a frame, so its helper has no place to keep state and no depth
    // to form a key from. Leaving it and coming back adds no load, and the count stays at the one
    // from the restored page.
    HelperPage loose(QStringLiteral("Loose"), true);
    loose.helper.OnNavigatedFrom({});
    loose.helper.OnNavigatedTo({QVariant(), NavigationMode::Back});
    EXPECT_EQ(loads().size(), 1u);
    EXPECT_TRUE(loose.helper.PageKey().isNull());
    EXPECT_FALSE(loose.helper.CanGoBack());
    loose.helper.GoBack(); // nothing to do, nothing fails
}

TEST_F(NavigationHelperState, CommandsAreMadeOnceFollowTheFrameAndGoBackCanBeReplaced)
{
    Frame frame;
    frame.Navigate(pageType(QStringLiteral("A")));
    NavigationHelper& first = shown(frame)->helper;
    // The same command object must come back on each call, or whoever holds the first one would
    // miss what happens to a later one.
    const std::shared_ptr<RelayCommand> back = first.GoBackCommand();
    EXPECT_EQ(first.GoBackCommand(), back);
    EXPECT_EQ(first.GoForwardCommand(), first.GoForwardCommand());
    EXPECT_FALSE(back->CanExecute());
    back->Execute(); // an empty back stack: nothing happens
    // Comparing the helper's address shows that the very same page is still on view, not a new one
    // of the same type.
    EXPECT_EQ(&shown(frame)->helper, &first);

    frame.Navigate(pageType(QStringLiteral("B")));
    ASSERT_TRUE(shown(frame)->helper.GoBackCommand()->CanExecute());
    shown(frame)->helper.GoBackCommand()->Execute();
    // Going back shows the A page made at the start, not a rebuilt one, so the reference taken
    // earlier is still good for the forward step.
    EXPECT_EQ(&shown(frame)->helper, &first);
    ASSERT_TRUE(first.GoForwardCommand()->CanExecute());
    first.GoForwardCommand()->Execute();
    EXPECT_EQ(shown(frame)->name, QStringLiteral("B"));
    EXPECT_FALSE(shown(frame)->helper.CanGoForward());

    int ownBack = 0;
    // Only the exchange is checked here, the replacement is not run; the last gesture test shows
    // that the Back key runs such a command.
    auto replacement = std::make_shared<RelayCommand>([&ownBack] { ++ownBack; });
    shown(frame)->helper.SetGoBackCommand(replacement);
    EXPECT_EQ(shown(frame)->helper.GoBackCommand(), replacement);
}

namespace {

enum class Went { Back, Forward, Nowhere };

void PrintTo(Went w, std::ostream* os)
{
    *os << (w == Went::Back ? "back" : w == Went::Forward ? "forward" : "nowhere");
}

class NavigationGestureTest : public pagesupporttest::ShownWindow {
protected:
    // A frame at B with A behind and C ahead, B filling the window (or not, with margins round the frame).
    Frame& atMiddlePage(QMargins margins = {})
    {
        auto* container = new QWidget();
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(margins);
        auto* frame = new Frame();
        // Adding the frame to the layout makes it a child of the container, so the container owns
        // it from here on.
        layout->addWidget(frame);
        show(container);
        frame->Navigate(pageType(QStringLiteral("A")));
        frame->Navigate(pageType(QStringLiteral("B")));
        frame->Navigate(pageType(QStringLiteral("C")));
        // One step back from C leaves A in the back stack and C in the forward stack, so a move
        // either way lands on a page with a different name.
        frame->GoBack();
        // Input sent before the page has loaded would find no handlers and look like a gesture
        // that was ignored.
        pagesupporttest::waitLoaded(frame->Content());
        return *frame;
    }

    // Reads the direction from the page now on view; still being at B counts as not having moved.
    static Went went(const Frame& frame)
    {
        const QString name = shown(frame)->name;
        return name == QLatin1String("A") ? Went::Back : name == QLatin1String("C") ? Went::Forward : Went::Nowhere;
    }
};

} // namespace

TEST_F(NavigationGestureTest, KeysGoBackAndForwardOnlyWithTheirExactModifiers)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Went expected;
    };
    // The modifiers must match exactly, not merely include the right one: Alt+Left goes back, but
    // Alt+Shift+Left does not, and neither does the Back key with Alt held.
    const Case cases[] = {
        {Qt::Key_Back, Qt::NoModifier, Went::Back},
        {Qt::Key_Left, Qt::AltModifier, Went::Back},
        {Qt::Key_Forward, Qt::NoModifier, Went::Forward},
        {Qt::Key_Right, Qt::AltModifier, Went::Forward},
        {Qt::Key_Left, Qt::NoModifier, Went::Nowhere},
        {Qt::Key_Right, Qt::NoModifier, Went::Nowhere},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, Went::Nowhere},
        {Qt::Key_Left, Qt::AltModifier | Qt::ControlModifier, Went::Nowhere},
        {Qt::Key_Back, Qt::AltModifier, Went::Nowhere},
        {Qt::Key_Forward, Qt::ShiftModifier, Went::Nowhere},
        {Qt::Key_Up, Qt::AltModifier, Went::Nowhere},
    };
    for (const Case& c : cases) {
        // A case may move the frame, so each one starts from a new frame at B.
        Frame& frame = atMiddlePage();
        QTest::keyClick(handle(), c.key, c.modifiers);
        EXPECT_EQ(went(frame), c.expected) << "key " << c.key << " modifiers " << c.modifiers.toInt();
    }
}

TEST_F(NavigationGestureTest, ExtraMouseButtonsGoBackAndForwardUnlessAnotherButtonIsHeld)
{
    for (const auto& [button, expected] :
         {std::pair{Qt::BackButton, Went::Back}, std::pair{Qt::ForwardButton, Went::Forward},
          std::pair{Qt::RightButton, Went::Nowhere}}) {
        Frame& frame = atMiddlePage();
        QTest::mousePress(handle(), button, {}, QPoint(10, 10));
        QTest::mouseRelease(handle(), button, {}, QPoint(10, 10));
        EXPECT_EQ(went(frame), expected) << "button " << button;
    }

    // The left button is still down when the back button is pressed, so that press reports both
    // and is not taken as a gesture.
    Frame& frame = atMiddlePage();
    QTest::mousePress(handle(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(handle(), Qt::BackButton, {}, QPoint(10, 10));
    QTest::mouseRelease(handle(), Qt::BackButton, {}, QPoint(10, 10));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(went(frame), Went::Nowhere);

    // Both extra buttons at once (a press that reports them both).
    int moves = 0;
    // Both actions raise the same counter, so a count of zero proves that neither ran. The event
    // is handed over directly, without a window.
    NavigationGestures gestures([&moves] { ++moves; }, [&moves] { ++moves; });
    platform::PointerEventArgs both;
    both.Properties.IsXButton1Pressed = true;
    both.Properties.IsXButton2Pressed = true;
    gestures.OnPointerPressed(both);
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(both.Handled);
}

TEST_F(NavigationGestureTest, TheBackButtonIsTakenEvenWhenTheFrameCannotGoBack)
{
    auto* frame = new Frame();
    show(frame);
    frame->Navigate(pageType(QStringLiteral("A")));
    pagesupporttest::waitLoaded(frame->Content());
    std::vector<bool> handled;
    // Connected once the page has loaded. Qt runs slots in the order they were connected, so this
    // one sees the Handled flag as the handlers before it left it.
    QObject::connect(&platform::CoreWindow::For(platform::Window::Current()), &platform::CoreWindow::PointerPressed,
                     [&handled](platform::PointerEventArgs& e) { handled.push_back(e.Handled); });
    QTest::mousePress(handle(), Qt::BackButton, {}, QPoint(10, 10));
    QTest::mouseRelease(handle(), Qt::BackButton, {}, QPoint(10, 10));
    QTest::mousePress(handle(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, QPoint(10, 10));
    // The back press is claimed although A has nothing behind it, while the plain left press
    // passes through unclaimed.
    EXPECT_EQ(handled, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown(*frame)->name, QStringLiteral("A"));
}

TEST_F(NavigationGestureTest, APageSmallerThanTheWindowByAPixelGetsNoGestures)
{
    // The first margin takes one pixel off the height and the second one off the width, so each
    // dimension is checked alone.
    for (const QMargins& margins : {QMargins(0, 0, 0, 1), QMargins(1, 0, 0, 0)}) {
        Frame& frame = atMiddlePage(margins);
        QTest::keyClick(handle(), Qt::Key_Back);
        QTest::keyClick(handle(), Qt::Key_Left, Qt::AltModifier);
        QTest::mouseClick(handle(), Qt::BackButton, {}, QPoint(10, 10));
        EXPECT_EQ(went(frame), Went::Nowhere) << margins.left() << ' ' << margins.bottom();
    }
}

TEST_F(NavigationGestureTest, PagesLeftStopListeningAndTheGestureRunsTheCurrentBackCommand)
{
    auto* frame = new Frame();
    show(frame);
    // Each page is given time to load and set up its own handlers. If the pages left behind kept
    // theirs, one key press would step back more than once.
    for (const char* name : {"A", "B", "C"}) {
        frame->Navigate(pageType(QString::fromLatin1(name)));
        pagesupporttest::waitLoaded(frame->Content());
    }
    QTest::keyClick(handle(), Qt::Key_Back);
    EXPECT_EQ(shown(*frame)->name, QStringLiteral("B")); // one step: A and B, hidden, no longer listen
    pagesupporttest::waitLoaded(frame->Content());

    int ownBack = 0;
    // The command is replaced after the handlers were set up, so the key can run it only if the
    // gesture looks up the command when the key arrives. The frame staying at B shows the built-in
    // step back did not run as well.
    shown(*frame)->helper.SetGoBackCommand(std::make_shared<RelayCommand>([&ownBack] { ++ownBack; }));
    QTest::keyClick(handle(), Qt::Key_Back);
    EXPECT_EQ(ownBack, 1);
    EXPECT_EQ(shown(*frame)->name, QStringLiteral("B"));
}
