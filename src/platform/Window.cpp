#include "platform/Window.h"

#include "platform/ApplicationData.h"
#include "platform/SettingsContainer.h"
#include "platform/WindowWidth.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <memory>

namespace platform {

namespace {
// The size, place and maximised state of the last window closed.
const QString GeometryKey = QStringLiteral("WindowGeometry");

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
    // starts off screen on small displays; the frame is fitted in too once the window manager has drawn it.
    QSize size(1280, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void Window::restoreOrFit()
{
    if (m_placed)
        return;
    m_placed = true;
    const QByteArray saved = ApplicationData::Current().LocalSettings().value(GeometryKey).toByteArray();
    // A geometry saved on a larger screen is brought inside this one, frame and all once it is framed, so that
    // the bottom bar with its commands stays in view.
    if (!saved.isEmpty() && restoreGeometry(saved))
        fitContentIntoScreen();
    m_fitFrame = true;
}

void Window::fitContentIntoScreen()
{
    const QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    QRect placed(geometry().topLeft(), geometry().size().boundedTo(available.size()));
    if (placed.right() > available.right())
        placed.moveRight(available.right());
    if (placed.bottom() > available.bottom())
        placed.moveBottom(available.bottom());
    placed.moveTopLeft(QPoint(std::max(placed.left(), available.left()), std::max(placed.top(), available.top())));
    if (placed != geometry())
        setGeometry(placed);
}

void Window::fitFrameIntoScreen()
{
    const QScreen* screen = this->screen();
    if (!m_fitFrame || !screen || isMaximized() || isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize margins = frame.size() - geometry().size();
    if (margins.isNull())
        return; // not framed (yet): the content alone was fitted when the window was made
    // Fitted once; from then on the window is the user's to move and size.
    m_fitFrame = false;
    if (available.contains(frame))
        return;
    resize((size() + margins).boundedTo(available.size()) - margins);
    move(available.topLeft()); // moves the frame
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
    restoreOrFit();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // A window shown where it asked to be is not always moved by the window manager as it frames it: the
    // frame is fitted once its size is known, asked again for a little while.
    if (m_fitFrame)
        fitFrameSoon(20);
}

void Window::fitFrameSoon(int tries)
{
    QTimer::singleShot(100, this, [this, tries] {
        fitFrameIntoScreen();
        if (m_fitFrame && tries > 1)
            fitFrameSoon(tries - 1);
    });
}

bool Window::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // The frame's size is known once the window manager has framed the window, which moves it.
    if (m_fitFrame && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        fitFrameIntoScreen();
    return handled;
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

bool Window::MayClose()
{
    if (m_askNoMore || !CloseGuard)
        return true;
    // Asked once: the close that follows an answer does not ask again.
    if (!CloseGuard())
        return false;
    m_askNoMore = true;
    return true;
}

void Window::closeEvent(QCloseEvent* event)
{
    if (!MayClose()) {
        event->ignore();
        return;
    }
    // The user's own close (the window manager's, or the system's at the end of a session) leaves the size and
    // place for the next start; a close by the program itself leaves nothing.
    if (event->spontaneous()) {
        SettingsContainer& settings = ApplicationData::Current().LocalSettings();
        settings.setValue(GeometryKey, saveGeometry());
        settings.sync();
    }
    if (!m_suspended) {
        m_suspended = true;
        Q_EMIT Suspending();
    }
    QMainWindow::closeEvent(event);
}

} // namespace platform
