/*
 * Turns the raw input of a Qt window into signals that handlers receive before the widgets do. The
 * filter on the widget only notices when a native window appears or changes; the filter on that
 * native window sees the keys and presses. Each is copied into an argument struct emitted by
 * reference, so a directly connected handler can set Handled and have the filter swallow the
 * event.
 */
#include "platform/CoreWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

VirtualKey VirtualKeyFromQt(int qtKey)
{
    // Qt::Key_A is 65, the code of 'A', so the cast gives 65 although the enum names no such
    // value; its fixed int type makes that valid.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<VirtualKey>(qtKey); // the same codes
    switch (qtKey) {
    case Qt::Key_Shift: return VirtualKey::Shift;
    case Qt::Key_Control: return VirtualKey::Control;
    case Qt::Key_Alt: return VirtualKey::Menu;
    case Qt::Key_Left: return VirtualKey::Left;
    case Qt::Key_Up: return VirtualKey::Up;
    case Qt::Key_Right: return VirtualKey::Right;
    case Qt::Key_Down: return VirtualKey::Down;
    case Qt::Key_Delete: return VirtualKey::Delete;
    case Qt::Key_Menu: return VirtualKey::Application;
    // Qt reports the character typed, so one physical key can arrive as Equal or, with Shift, as
    // Plus. Both become one code, as do minus and underscore.
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VirtualKey::OemPlus;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VirtualKey::OemMinus;
    case Qt::Key_Back: return VirtualKey::GoBack;
    case Qt::Key_Forward: return VirtualKey::GoForward;
    default: return VirtualKey::None;
    }
}

CoreWindow::CoreWindow(QWidget& window) : QObject(&window), m_window(window)
{
    // For looks the instance up by this name; if the two differed, each call would add another
    // filter.
    setObjectName(QStringLiteral("platform.CoreWindow"));
    // The native window exists once the widget is shown; watch the widget to attach to it then.
    window.installEventFilter(this);
    // Covers a widget that already has its native window.
    attach();
}

CoreWindow& CoreWindow::For(QWidget& window)
{
    // Direct children only, so that the CoreWindow of a nested widget is not taken for this one's.
    if (auto* existing =
            window.findChild<CoreWindow*>(QStringLiteral("platform.CoreWindow"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new CoreWindow(window); // owned by the window
}

// May be called repeatedly: it does nothing while there is no native window or the same one is
// attached. The QPointer turns null when the old window is destroyed, so the filter is removed
// only from a living one.
void CoreWindow::attach()
{
    QWindow* handle = m_window.windowHandle();
    if (!handle || handle == m_attached)
        return;
    if (m_attached)
        m_attached->removeEventFilter(this);
    m_attached = handle;
    handle->installEventFilter(this);
}

CoreVirtualKeyStates CoreWindow::GetKeyState(VirtualKey key) const
{
    // A key event's own modifiers win, since the keyboard may have changed by the time the event
    // is dispatched.
    const Qt::KeyboardModifiers modifiers =
        m_eventModifiers ? *m_eventModifiers : QGuiApplication::queryKeyboardModifiers();
    Qt::KeyboardModifier asked = Qt::NoModifier;
    switch (key) {
    case VirtualKey::Shift: asked = Qt::ShiftModifier; break;
    case VirtualKey::Control: asked = Qt::ControlModifier; break;
    case VirtualKey::Menu: asked = Qt::AltModifier; break;
    default: return CoreVirtualKeyStates::None;
    }
    return modifiers.testFlag(asked) ? CoreVirtualKeyStates::Down : CoreVirtualKeyStates::None;
}

bool CoreWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            attach();
        return false;
    }
    if (watched != m_attached)
        return false;

    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers().testFlag(Qt::AltModifier);
        AcceleratorKeyEventArgs args;
        if (event->type() == QEvent::KeyPress)
            args.EventType = alt ? CoreAcceleratorKeyEventType::SystemKeyDown : CoreAcceleratorKeyEventType::KeyDown;
        else
            args.EventType = alt ? CoreAcceleratorKeyEventType::SystemKeyUp : CoreAcceleratorKeyEventType::KeyUp;
        args.Key = VirtualKeyFromQt(key->key());
        // Held only for the emit, so that handlers calling GetKeyState see this event's modifiers
        // and later callers see the live keyboard.
        m_eventModifiers = key->modifiers();
        Q_EMIT AcceleratorKeyActivated(args);
        m_eventModifiers.reset();
        return args.Handled;
    }
    case QEvent::MouseButtonPress: { // a double click is a press followed by its own event, not a second press
        // Reads all held buttons, not just the new one: pressing right while left is held sets
        // both flags.
        const Qt::MouseButtons buttons = static_cast<QMouseEvent*>(event)->buttons();
        PointerEventArgs args;
        args.Properties.IsLeftButtonPressed = buttons.testFlag(Qt::LeftButton);
        args.Properties.IsRightButtonPressed = buttons.testFlag(Qt::RightButton);
        args.Properties.IsMiddleButtonPressed = buttons.testFlag(Qt::MiddleButton);
        args.Properties.IsXButton1Pressed = buttons.testFlag(Qt::BackButton);
        args.Properties.IsXButton2Pressed = buttons.testFlag(Qt::ForwardButton);
        Q_EMIT PointerPressed(args);
        return args.Handled;
    }
    default: return false;
    }
}

} // namespace platform
