/*
 * Turns accelerator-key and pointer events of the current window into calls of two callbacks, one
 * for back and one for forward. Attach subscribes both handlers when the page fills the window,
 * and Detach drops them. The handlers filter each event, mark a matching one as handled and only
 * then call out. The window kept by Attach is also where the key handler asks for the modifier
 * keys, so it ignores keys while detached.
 */
#include "app/pagesupport/NavigationGestures.h"

#include "platform/CoreWindow.h"
#include "platform/Window.h"

namespace Net::Brisvane::Common {

using platform::CoreAcceleratorKeyEventType;
using platform::CoreVirtualKeyStates;
using platform::VirtualKey;

NavigationGestures::NavigationGestures(std::function<void()> goBack, std::function<void()> goForward)
    : m_goBack(std::move(goBack)), m_goForward(std::move(goForward))
{
}

NavigationGestures::~NavigationGestures()
{
    // The connected lambdas capture this object without a context object that Qt could watch, so
    // the connections have to be cut here, before the callbacks they use are gone.
    Detach();
}

void NavigationGestures::Attach(const QWidget& page)
{
    if (!platform::Window::Exists())
        return;
    platform::Window& window = platform::Window::Current();
    // Exact equality: a page smaller than the window by any amount gets no gestures.
    if (static_cast<double>(page.height()) != static_cast<double>(window.height())
        || static_cast<double>(page.width()) != static_cast<double>(window.width()))
        return;
    // Drops the connections of an earlier Attach; with both sets alive, one key press would
    // navigate twice.
    Detach();
    platform::CoreWindow& core = platform::CoreWindow::For(window);
    m_window = &core;
    m_keyConnection = QObject::connect(&core, &platform::CoreWindow::AcceleratorKeyActivated,
                                       [this](platform::AcceleratorKeyEventArgs& e) { OnAcceleratorKeyActivated(e); });
    m_pointerConnection = QObject::connect(&core, &platform::CoreWindow::PointerPressed,
                                           [this](platform::PointerEventArgs& e) { OnPointerPressed(e); });
}

void NavigationGestures::Detach()
{
    // Disconnecting a default-constructed or already cut connection only returns false, so Detach
    // can run before any Attach and more than once.
    QObject::disconnect(m_keyConnection);
    QObject::disconnect(m_pointerConnection);
    m_window.clear();
}

void NavigationGestures::OnAcceleratorKeyActivated(platform::AcceleratorKeyEventArgs& e)
{
    if (e.EventType != CoreAcceleratorKeyEventType::SystemKeyDown
        && e.EventType != CoreAcceleratorKeyEventType::KeyDown)
        return;
    const VirtualKey key = e.Key;
    if (key != VirtualKey::Left && key != VirtualKey::Right && key != VirtualKey::GoBack
        && key != VirtualKey::GoForward)
        return;
    if (!m_window)
        return;
    auto held = [this](VirtualKey modifier) {
        // The state is a set of flags, so Down is masked out instead of compared with the whole
        // value.
        return (static_cast<int>(m_window->GetKeyState(modifier)) & static_cast<int>(CoreVirtualKeyStates::Down)) != 0;
    };
    const bool menu = held(VirtualKey::Menu);
    const bool control = held(VirtualKey::Control);
    const bool shift = held(VirtualKey::Shift);
    const bool noModifiers = !menu && !control && !shift;
    const bool onlyAlt = menu && !control && !shift;

    // The modifiers must match exactly: Alt+Left goes back, while plain Left or Ctrl+Alt+Left
    // falls through and stays unhandled for others.
    if ((key == VirtualKey::GoBack && noModifiers) || (key == VirtualKey::Left && onlyAlt)) {
        e.Handled = true;
        m_goBack();
    } else if ((key == VirtualKey::GoForward && noModifiers) || (key == VirtualKey::Right && onlyAlt)) {
        e.Handled = true;
        m_goForward();
    }
}

void NavigationGestures::OnPointerPressed(platform::PointerEventArgs& e)
{
    const platform::PointerPointProperties& properties = e.Properties;
    if (properties.IsLeftButtonPressed || properties.IsRightButtonPressed || properties.IsMiddleButtonPressed)
        return;
    const bool backPressed = properties.IsXButton1Pressed;
    const bool forwardPressed = properties.IsXButton2Pressed;
    // Both extra buttons together, or neither, give no direction, so the event is left unhandled.
    if (backPressed == forwardPressed)
        return;
    e.Handled = true;
    if (backPressed)
        m_goBack();
    else
        m_goForward();
}

} // namespace Net::Brisvane::Common
