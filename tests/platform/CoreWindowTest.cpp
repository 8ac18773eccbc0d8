/*
 * Sends made-up key and pointer input to a shown window whose content is a focused line edit, and
 * checks what the window's CoreWindow reports about it. In each test a handler connected to a
 * signal records the event, and sets Handled for one chosen key or button. The records are then
 * compared with what was sent. The key test also reads the field afterwards, since its text and
 * cursor tell which keys were let through.
 */
#include "platform/CoreWindow.h"
#include "platform/Window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

using namespace platform;

namespace {

struct KeySeen {
    CoreAcceleratorKeyEventType type;
    VirtualKey key;
    bool alt;
    bool control;
    bool shift;
    bool operator==(const KeySeen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as KeySeen.
void PrintTo(const KeySeen& k, std::ostream* os)
{
    *os << "{type " << static_cast<int>(k.type) << ", key " << static_cast<int>(k.key) << (k.alt ? ", alt" : "")
        << (k.control ? ", control" : "") << (k.shift ? ", shift" : "") << '}';
}

// A window with a focused text field, the widget that keys reach when the window lets them through.
class InputWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.SetContent(field);
        window.show();
        // The tests use windowHandle(), which is null until the native window has been made, so
        // show() comes first. The fatal assertion here keeps the test body from running at all
        // without an exposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
    }
    Window window;
    QLineEdit* field = new QLineEdit();
};

} // namespace

TEST_F(InputWindow, KeysComeWithTheirTypeCodeAndModifiersBeforeTheFocusedWidget)
{
    CoreWindow& core = CoreWindow::For(window);
    // Asking twice gives the same object, so a handler connected to one result hears the events of
    // the window whoever asks for it.
    EXPECT_EQ(&CoreWindow::For(window), &core);
    std::vector<KeySeen> seen;
    QObject::connect(&core, &CoreWindow::AcceleratorKeyActivated, [&](AcceleratorKeyEventArgs& e) {
        auto down = [&](VirtualKey k) { return core.GetKeyState(k) == CoreVirtualKeyStates::Down; };
        // QTest presses and releases the modifiers as keys of their own; those are not what is asked here.
        if (e.Key == VirtualKey::Menu || e.Key == VirtualKey::Control || e.Key == VirtualKey::Shift)
            return;
        seen.push_back(
            {e.EventType, e.Key, down(VirtualKey::Menu), down(VirtualKey::Control), down(VirtualKey::Shift)});
        // Set for both the press and the release of Left; for every other recorded key it is
        // written as false.
        e.Handled = e.Key == VirtualKey::Left;
    });

    QWindow* handle = window.windowHandle();
    QTest::keyPress(handle, Qt::Key_A);
    QTest::keyRelease(handle, Qt::Key_A);
    // keyClick is a press and a release, so this line accounts for two of the seven records.
    QTest::keyClick(handle, Qt::Key_Back, Qt::ControlModifier | Qt::ShiftModifier);
    // With Alt held the same kind of press is expected as SystemKeyDown, and its release as
    // SystemKeyUp.
    QTest::keyPress(handle, Qt::Key_Left, Qt::AltModifier);
    QTest::keyRelease(handle, Qt::Key_Left, Qt::AltModifier);
    // F5 is expected as VirtualKey::None: a key with no code of its own here is still reported,
    // not dropped.
    QTest::keyPress(handle, Qt::Key_F5);

    using T = CoreAcceleratorKeyEventType;
    const std::vector<KeySeen> expected{
        {T::KeyDown, static_cast<VirtualKey>('A'), false, false, false},
        {T::KeyUp, static_cast<VirtualKey>('A'), false, false, false},
        {T::KeyDown, VirtualKey::GoBack, false, true, true},
        {T::KeyUp, VirtualKey::GoBack, false, true, true},
        {T::SystemKeyDown, VirtualKey::Left, true, false, false},
        {T::SystemKeyUp, VirtualKey::Left, true, false, false},
        {T::KeyDown, VirtualKey::None, false, false, false},
    };
    EXPECT_EQ(seen, expected);
    // Handled keys never reach the field; the others do.
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    // Typing the letter moves the cursor from 0 to 1, and the handled Left leaves it there.
    EXPECT_EQ(field->cursorPosition(), 1);
}

TEST_F(InputWindow, PointerPressesReportEveryButtonHeldAndHandledOnesStopThere)
{
    CoreWindow& core = CoreWindow::For(window);
    std::vector<PointerPointProperties> seen;
    QObject::connect(&core, &CoreWindow::PointerPressed, [&](PointerEventArgs& e) {
        seen.push_back(e.Properties);
        e.Handled = e.Properties.IsXButton1Pressed;
    });
    field->setText(QStringLiteral("some text"));
    field->setCursorPosition(0);

    QWindow* handle = window.windowHandle();
    const QPoint inside = field->geometry().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, inside);
    // Pressed while the left button is still down, so the second record must show both buttons.
    QTest::mousePress(handle, Qt::BackButton, {}, inside);
    QTest::mouseRelease(handle, Qt::BackButton, {}, inside);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inside);
    QTest::mousePress(handle, Qt::ForwardButton, {}, inside);
    QTest::mouseRelease(handle, Qt::ForwardButton, {}, inside);

    // Three presses and three releases were sent, and only presses may be recorded. The assertion
    // is fatal because the lines below index the list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].IsLeftButtonPressed);
    EXPECT_FALSE(seen[0].IsXButton1Pressed);
    EXPECT_TRUE(seen[1].IsLeftButtonPressed && seen[1].IsXButton1Pressed);
    // Everything was released before this press, so no earlier button may linger in the record.
    EXPECT_FALSE(seen[2].IsLeftButtonPressed || seen[2].IsRightButtonPressed || seen[2].IsMiddleButtonPressed
                 || seen[2].IsXButton1Pressed);
    EXPECT_TRUE(seen[2].IsXButton2Pressed);
}
