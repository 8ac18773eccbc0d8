#pragma once
// The input of a whole window, seen before any widget in it: keys as accelerator-key events with virtual-key
// codes, and pointer presses with the state of every mouse button. A handler that sets Handled keeps the
// event from the window's widgets.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <optional>

namespace platform {

// Virtual-key codes of the keys the application asks about; letters and digits are their upper-case
// character codes. Any other key is None.
enum class VirtualKey : int {
    None = 0,
    Shift = 16,
    Control = 17,
    Menu = 18, // Alt
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    Application = 93, // the context-menu key
    OemPlus = 187, // the plus and equals key
    OemMinus = 189,
    GoBack = 166, // the browser-back key
    GoForward = 167,
};

// Key presses and releases; those made while Alt is held are the system kind.
enum class CoreAcceleratorKeyEventType : int { KeyDown = 0, KeyUp = 1, SystemKeyDown = 4, SystemKeyUp = 5 };

enum class CoreVirtualKeyStates : int { None = 0, Down = 1 };

struct AcceleratorKeyEventArgs {
    CoreAcceleratorKeyEventType EventType = CoreAcceleratorKeyEventType::KeyDown;
    VirtualKey Key = VirtualKey::None;
    bool Handled = false;
};

// The buttons held once the press has happened, the pressed one included.
struct PointerPointProperties {
    bool IsLeftButtonPressed = false;
    bool IsRightButtonPressed = false;
    bool IsMiddleButtonPressed = false;
    bool IsXButton1Pressed = false; // back
    bool IsXButton2Pressed = false; // forward
};

struct PointerEventArgs {
    PointerPointProperties Properties;
    bool Handled = false;
};

VirtualKey VirtualKeyFromQt(int qtKey);

class CoreWindow : public QObject {
    Q_OBJECT
public:
    // The input of the top-level widget `window`, made on first use and owned by it.
    static CoreWindow& For(QWidget& window);

    // Shift, Control and Menu report whether they are held: during an event as that event saw them, otherwise
    // as the keyboard is now. Any other key reports None.
    CoreVirtualKeyStates GetKeyState(VirtualKey key) const;

Q_SIGNALS:
    void AcceleratorKeyActivated(platform::AcceleratorKeyEventArgs& e);
    void PointerPressed(platform::PointerEventArgs& e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CoreWindow(QWidget& window);
    void attach();

    QWidget& m_window;
    QPointer<QWindow> m_attached;
    // The modifiers of the key event being dispatched, if any.
    std::optional<Qt::KeyboardModifiers> m_eventModifiers;
};

} // namespace platform
