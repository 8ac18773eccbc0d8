/*
 * Drives a frame through new, back, forward and restored navigation and checks which page hooks
 * ran, in what order, with which mode and parameter. The history tests share one visit log: their
 * pages append to it on arrival and on leaving, and a test clears it just before the steps it
 * wants to judge, then compares the whole log with an expected list. Restoring a saved state finds
 * page types by name, so the fixture registers them first. The page loading test stands apart: it
 * uses plain pages in a real window and counts signals while the event loop runs.
 */
#include "platform/Frame.h"
#include "platform/Window.h"

#include "support/QtPrinters.h"

#include <QPointF>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One log entry. The defaulted comparison covers page, mode and parameter, so a whole log can be
// compared with an expected list in one step.
struct Visit {
    QString page;
    NavigationMode mode;
    QVariant parameter;
    bool operator==(const Visit&) const = default;
};

// The log outlives frames and pages, so a page that has already been replaced still leaves its
// trace. It also carries over from test to test until it is cleared.
std::vector<Visit>& visits()
{
    static std::vector<Visit> list;
    return list;
}

// Arrivals are logged with the mode and parameter the frame handed over; departures are logged
// under the name plus " left". The two kinds therefore can't be confused in the log.
class NamedPage : public Page {
public:
    explicit NamedPage(QString name) : m_name(std::move(name)) {}
    void OnNavigatedTo(const NavigationEventArgs& e) override { visits().push_back({m_name, e.Mode, e.Parameter}); }
    void OnNavigatedFrom(const NavigationEventArgs&) override
    {
        // The arguments of a departure are ignored. New and an empty parameter are fixed fillers,
        // so expected lists carry them on each " left" entry whatever the direction of travel.
        visits().push_back({m_name + QStringLiteral(" left"), NavigationMode::New, {}});
    }
    QString m_name;
};

class FirstPage : public NamedPage {
public:
    FirstPage() : NamedPage(QStringLiteral("First")) {}
};
class SecondPage : public NamedPage {
public:
    SecondPage() : NamedPage(QStringLiteral("Second")) {}
};
class ThirdPage : public NamedPage {
public:
    ThirdPage() : NamedPage(QStringLiteral("Third")) {}
};

// These names are what a saved state stores for a page, and the JSON texts further down spell them
// out. Renaming one here means changing it there too.
const PageType First = PageType::Of<FirstPage>(QStringLiteral("Test.History.First"));
const PageType Second = PageType::Of<SecondPage>(QStringLiteral("Test.History.Second"));
const PageType Third = PageType::Of<ThirdPage>(QStringLiteral("Test.History.Third"));

// The cast is unchecked: call this only while the frame shows a page derived from NamedPage, not
// on an empty frame.
QString shown(const Frame& frame)
{
    return static_cast<NamedPage*>(frame.Content())->m_name;
}

class FrameHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        visits().clear();
        // This runs before each test of the fixture, so registering the same name again has to be
        // harmless.
        for (const PageType& type : {First, Second, Third})
            Frame::RegisterPageType(type);
    }
};

} // namespace

TEST_F(FrameHistory, BackHandsTheParameterAgainAndForwardRemakesThePageLeft)
{
    Frame frame;
    frame.Navigate(First, 1);
    frame.Navigate(Second, QStringLiteral("two"));
    EXPECT_FALSE(frame.CanGoForward());
    // Drops the entries of the two set-up navigations, so that the expected list starts with the
    // step back.
    visits().clear();

    frame.GoBack();
    EXPECT_TRUE(frame.CanGoForward());
    frame.GoForward();
    EXPECT_EQ(shown(frame), QStringLiteral("Second"));
    EXPECT_EQ(frame.BackStackDepth(), 1);
    EXPECT_FALSE(frame.CanGoForward());
    // Two entries per move: the page shown is told it is left before the next one is told it is
    // reached. Going back hands First its 1 again, going forward hands Second its "two".
    const std::vector<Visit> expected{
        {QStringLiteral("Second left"), NavigationMode::New, {}},
        {QStringLiteral("First"), NavigationMode::Back, 1},
        {QStringLiteral("First left"), NavigationMode::New, {}},
        {QStringLiteral("Second"), NavigationMode::Forward, QStringLiteral("two")},
    };
    EXPECT_EQ(visits(), expected);

    // A new navigation forgets the pages ahead.
    frame.GoBack();
    // The history was First, Second with First shown. Navigating to Third cuts off Second and
    // leaves First, Third, so the step forward below has no target.
    frame.Navigate(Third);
    EXPECT_FALSE(frame.CanGoForward());
    frame.GoForward(); // nothing to go forward to
    EXPECT_EQ(shown(frame), QStringLiteral("Third"));
}

TEST_F(FrameHistory, ForwardToAPageThatCannotBeMadeKeepsThePageShownAndTheWayForward)
{
    // Static, so the factory lambda can read it without a capture. The initialiser runs once per
    // process, hence the plain assignment that follows for repeated runs.
    static bool broken = false;
    broken = false;
    // The cast gives the lambda the return type Page* instead of SecondPage*. A null result is how
    // the factory says that the page could not be made.
    const PageType flaky{QStringLiteral("Test.History.Flaky"),
                         [] { return broken ? nullptr : static_cast<Page*>(new SecondPage()); }};
    Frame frame;
    int failures = 0;
    frame.AddNavigationFailed([&failures](Frame&, NavigationFailedEventArgs&) { ++failures; });
    frame.Navigate(First);
    frame.Navigate(flaky);
    frame.GoBack();

    // Only the step forward calls the factory again, so the switch is thrown after going back. The
    // failure must be reported once and move nothing: First stays shown and the entry ahead stays
    // reachable.
    broken = true;
    frame.GoForward();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(shown(frame), QStringLiteral("First"));
    EXPECT_TRUE(frame.CanGoForward());

    // The same entry works once the factory recovers, which shows that the failed attempt did not
    // drop it.
    broken = false;
    frame.GoForward();
    EXPECT_EQ(shown(frame), QStringLiteral("Second"));
}

TEST_F(FrameHistory, NavigationStateRebuildsBackAndForwardEntriesWithTheirParameters)
{
    // Values that are easily damaged on the way through text: a non-ASCII letter, a line break and
    // quotes here, 2 to the power of 40 below, which does not fit 32 bits, and later 0.1, which
    // has no exact binary form.
    const QString text = QStringLiteral("é\n\"x\"");
    const qlonglong big = qlonglong(1) << 40;
    Frame frame;
    frame.Navigate(First, true);
    frame.Navigate(Second, big);
    frame.Navigate(Third, 0.1);
    frame.Navigate(Second, text);
    frame.Navigate(First);
    frame.Navigate(Third, -3);
    // Six entries are numbered 0 to 5 and the last is shown. Three steps back lead to entry 2,
    // Third with 0.1, leaving two entries behind and three ahead.
    frame.GoBack();
    frame.GoBack();
    frame.GoBack();
    visits().clear();

    const std::optional<QString> state = frame.GetNavigationState();
    ASSERT_TRUE(state);
    // The page shown is told it is left, so that it can keep its state.
    EXPECT_EQ(visits(), (std::vector<Visit>{{QStringLiteral("Third left"), NavigationMode::New, {}}}));
    visits().clear();

    Frame restored;
    ASSERT_TRUE(restored.SetNavigationState(*state));
    EXPECT_EQ(restored.BackStackDepth(), 2);
    // Three steps forward reach entry 5, then five steps back reach entry 0. That makes eight
    // moves of two log entries each, plus the single Refresh arrival from restoring: 17 in all.
    for (int i = 0; i < 3; ++i)
        restored.GoForward();
    for (int i = 0; i < 5; ++i)
        restored.GoBack();
    EXPECT_FALSE(restored.CanGoBack());
    const QString left = QStringLiteral(" left");
    const std::vector<Visit> expected{
        {QStringLiteral("Third"), NavigationMode::Refresh, 0.1},
        {QStringLiteral("Third") + left, NavigationMode::New, {}},
        {QStringLiteral("Second"), NavigationMode::Forward, text},
        {QStringLiteral("Second") + left, NavigationMode::New, {}},
        {QStringLiteral("First"), NavigationMode::Forward, QVariant()},
        {QStringLiteral("First") + left, NavigationMode::New, {}},
        {QStringLiteral("Third"), NavigationMode::Forward, -3},
        {QStringLiteral("Third") + left, NavigationMode::New, {}},
        {QStringLiteral("First"), NavigationMode::Back, QVariant()},
        {QStringLiteral("First") + left, NavigationMode::New, {}},
        {QStringLiteral("Second"), NavigationMode::Back, text},
        {QStringLiteral("Second") + left, NavigationMode::New, {}},
        {QStringLiteral("Third"), NavigationMode::Back, 0.1},
        {QStringLiteral("Third") + left, NavigationMode::New, {}},
        {QStringLiteral("Second"), NavigationMode::Back, big},
        {QStringLiteral("Second") + left, NavigationMode::New, {}},
        {QStringLiteral("First"), NavigationMode::Back, true},
    };
    EXPECT_EQ(visits(), expected);
}

TEST_F(FrameHistory, NavigationStateWithAParameterThatCannotBeKeptIsRefused)
{
    Frame frame;
    // A QPointF stands for a parameter that the state text has no form for.
    frame.Navigate(First, QPointF(1, 2));
    visits().clear();
    EXPECT_FALSE(frame.GetNavigationState());
    // The refusal must come before the page is told it is left; otherwise it would have handled a
    // departure for a state that was never produced.
    EXPECT_TRUE(visits().empty());
}

TEST_F(FrameHistory, TextThatIsNoHistoryLeavesTheFrameAsItWas)
{
    Frame frame;
    frame.Navigate(First, 7);
    Page* before = frame.Content();
    // The type is registered, so the four texts built from this entry differ only in "current":
    // absent, 1 with a single entry, negative, and fractional.
    const QString entry = QStringLiteral(R"({"type":"Test.History.Second","parameter":{}})");
    for (const QString& bad : {
             QStringLiteral("not json"),
             QStringLiteral("[]"),
             QStringLiteral(R"({"entries":[%1]})").arg(entry),
             QStringLiteral(R"({"current":1,"entries":[%1]})").arg(entry),
             QStringLiteral(R"({"current":-1,"entries":[%1]})").arg(entry),
             QStringLiteral(R"({"current":0.5,"entries":[%1]})").arg(entry),
             QStringLiteral(R"({"current":0,"entries":[{"type":"Test.History.Unknown","parameter":{}}]})"),
             QStringLiteral(
                 R"({"current":0,"entries":[{"type":"Test.History.First","parameter":{"kind":"int","value":"x"}}]})"),
             QStringLiteral(
                 R"({"current":0,"entries":[{"type":"Test.History.First","parameter":{"kind":"blob","value":"x"}}]})"),
             QStringLiteral(
                 R"({"current":0,"entries":[{"type":"Test.History.First","parameter":{"kind":"int","value":3}}]})"),
         }) {
        EXPECT_FALSE(frame.SetNavigationState(bad)) << bad.toStdString();
        // Comparing pointers shows that the very same page object stays, not a new page of the
        // same type.
        EXPECT_EQ(frame.Content(), before);
        EXPECT_EQ(frame.BackStackDepth(), 0);
    }
    // An empty history is a history.
    EXPECT_TRUE(frame.SetNavigationState(QStringLiteral(R"({"current":-1,"entries":[]})")));
    EXPECT_EQ(frame.Content(), nullptr);
}

TEST(PageLoading, LoadedWhenShownUnloadedWhenAnotherPageTakesItsPlace)
{
    Window window;
    auto* frame = new Frame();
    window.SetContent(frame);
    window.show();
    // Loaded is awaited below, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    frame->Navigate(PageType::Of<Page>(QStringLiteral("Test.Loading.First")));
    Page* first = frame->Content();
    QSignalSpy firstLoaded(first, &Page::Loaded);
    QSignalSpy firstUnloaded(first, &Page::Unloaded);
    EXPECT_EQ(firstLoaded.count(), 0); // not before the layout has settled
    ASSERT_TRUE(firstLoaded.wait(1000));

    frame->Navigate(PageType::Of<Page>(QStringLiteral("Test.Loading.Second")));
    // Unloaded arrives during Navigate itself, since no event loop ran in between. Loaded, by
    // contrast, has to be waited for.
    EXPECT_EQ(firstUnloaded.count(), 1);
    // Both spies are attached before the event loop runs again, so the signal of the second page
    // can't slip past them.
    QSignalSpy secondLoaded(frame->Content(), &Page::Loaded);
    QSignalSpy secondUnloaded(frame->Content(), &Page::Unloaded);
    ASSERT_TRUE(secondLoaded.wait(1000));
    frame->GoBack();
    EXPECT_EQ(secondUnloaded.count(), 1);
    ASSERT_TRUE(firstLoaded.wait(1000));
    // The spy watches the first page object, so a count of 2 also shows that going back brought
    // that same object on screen again.
    EXPECT_EQ(firstLoaded.count(), 2);

    // Minimising is no unloading.
    window.setWindowState(Qt::WindowMinimized);
    // Lets the events of the minimising be delivered; without this the count would be checked
    // before anything could have changed it.
    QCoreApplication::processEvents();
    EXPECT_EQ(firstUnloaded.count(), 1);
}
