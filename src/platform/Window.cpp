#include "platform/Window.h"

#include "platform/WindowWidth.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include <memory>

namespace platform {

namespace {
QPointer<Window>& currentSlot()
{
    static QPointer<Window> window;
    return window;
}
} // namespace

Window::Window(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tagwright"));
    SetApplicationWindowWidthSource([]() -> std::optional<int> {
        if (!Exists())
            return std::nullopt;
        return Current().width();
    });
    // 1280 x 800 where the screen has room for it, else the screen's free area, so that no part of the page
    // starts off screen on small displays.
    QSize size(1280, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

Window& Window::Current()
{
    auto& slot = currentSlot();
    if (!slot)
        slot = new Window();
    return *slot;
}

void Window::DestroyCurrent()
{
    auto& slot = currentSlot();
    delete slot.data();
    slot = nullptr;
}

bool Window::Exists()
{
    return !currentSlot().isNull();
}

QWidget* Window::Content() const
{
    return centralWidget();
}

void Window::SetContent(QWidget* content)
{
    if (content == centralWidget())
        return;
    setCentralWidget(content); // deletes the previous content
}

void Window::Activate()
{
    ++m_activations;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void Window::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized() && !m_suspended) {
        m_suspended = true;
        Q_EMIT Suspending();
    } else if (!isMinimized() && m_suspended) {
        m_suspended = false;
        Q_EMIT Resuming();
    }
}

void Window::closeEvent(QCloseEvent* event)
{
    if (!m_suspended) {
        m_suspended = true;
        Q_EMIT Suspending();
    }
    QMainWindow::closeEvent(event);
}

} // namespace platform
