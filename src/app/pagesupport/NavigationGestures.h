#pragma once
// Back and forward by keyboard and mouse while a page fills the whole window: browser-back or Alt+Left and
// the first extra mouse button go back; browser-forward or Alt+Right and the second extra button go forward.

#include <QMetaObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {
struct AcceleratorKeyEventArgs;
struct PointerEventArgs;
class CoreWindow;
} // namespace platform

namespace Net::Brisvane::Common {

class NavigationGestures {
public:
    NavigationGestures(std::function<void()> goBack, std::function<void()> goForward);
    ~NavigationGestures();
    NavigationGestures(const NavigationGestures&) = delete;
    NavigationGestures& operator=(const NavigationGestures&) = delete;

    // Listens to the current window's keys and pointer presses, but only when `page` is exactly as large
    // as the window.
    void Attach(const QWidget& page);
    // Stops listening, whether or not Attach listened.
    void Detach();

    void OnAcceleratorKeyActivated(platform::AcceleratorKeyEventArgs& e);
    void OnPointerPressed(platform::PointerEventArgs& e);

private:
    std::function<void()> m_goBack;
    std::function<void()> m_goForward;
    QPointer<platform::CoreWindow> m_window;
    QMetaObject::Connection m_keyConnection;
    QMetaObject::Connection m_pointerConnection;
};

} // namespace Net::Brisvane::Common
