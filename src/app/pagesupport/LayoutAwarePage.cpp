/*
 * Gives a page back and forward navigation through its frame and reports window size changes while
 * any control is registered for them. Loading the page registers the page itself and attaches the
 * gestures; unloading undoes both. The control list exists only while it has entries, and when the
 * last one goes the event filter comes off the window. Resize events then travel from the window
 * through eventFilter to WindowSizeChanged.
 */
#include "app/pagesupport/LayoutAwarePage.h"

#include "platform/Frame.h"
#include "platform/Window.h"

#include <QResizeEvent>

#include <algorithm>

namespace Net::Brisvane::Common {

LayoutAwarePage::LayoutAwarePage(QWidget* parent)
    : platform::Page(parent), m_defaultViewModel(std::make_shared<ObservableMap<QString, QVariant>>()),
      m_gestures([this] { GoBack(); }, [this] { GoForward(); })
{
    connect(this, &platform::Page::Loaded, this, [this] {
        StartLayoutUpdates(this);
        m_gestures.Attach(*this);
    });
    connect(this, &platform::Page::Unloaded, this, [this] {
        StopLayoutUpdates(this);
        m_gestures.Detach();
    });
}

// A page can be destroyed without an Unloaded signal, so the filter comes off here, while the
// page's own members still exist.
LayoutAwarePage::~LayoutAwarePage()
{
    unwatchWindowSize();
}

void LayoutAwarePage::GoHome()
{
    platform::Frame* frame = GetFrame();
    if (!frame)
        return;
    // Steps back one entry at a time until the frame has none left; with three entries behind,
    // GoBack runs three times.
    while (frame->CanGoBack())
        frame->GoBack();
}

// The frame itself goes only where it can.
void LayoutAwarePage::GoBack()
{
    if (platform::Frame* frame = GetFrame())
        frame->GoBack();
}

void LayoutAwarePage::GoForward()
{
    if (platform::Frame* frame = GetFrame())
        frame->GoForward();
}

void LayoutAwarePage::StartLayoutUpdates(QObject* sender)
{
    auto* control = qobject_cast<QWidget*>(sender);
    if (!control)
        return;
    if (!_layoutAwareControls)
        _layoutAwareControls.emplace();
    // Also on later registrations: the first may have come before there was a window.
    watchWindowSize();
    // The page needs no such connection to itself. The unique connection keeps a control
    // registered twice from calling the slot twice.
    if (control != this)
        connect(control, &QObject::destroyed, this, &LayoutAwarePage::forgetDestroyedControl, Qt::UniqueConnection);
    // Duplicates are kept: a control registered twice needs two StopLayoutUpdates calls before its
    // last entry is gone.
    _layoutAwareControls->emplace_back(control);
}

void LayoutAwarePage::StopLayoutUpdates(QObject* sender)
{
    auto* control = qobject_cast<QWidget*>(sender);
    if (!control || !_layoutAwareControls)
        return;
    auto& controls = *_layoutAwareControls;
    const auto it = std::find(controls.begin(), controls.end(), control);
    if (it != controls.end())
        controls.erase(it);
    if (controls.empty()) {
        _layoutAwareControls.reset();
        unwatchWindowSize();
    }
}

void LayoutAwarePage::forgetDestroyedControl(QObject* destroyed)
{
    // StopLayoutUpdates leaves the destroyed connection in place, so this can run for a control no
    // longer listed, or after the list is gone.
    if (!_layoutAwareControls)
        return;
    // A widget says it is destroyed before its pointers are cleared.
    auto& controls = *_layoutAwareControls;
    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                  [destroyed](const QPointer<QWidget>& c) {
                                      // The pointer is only compared, never used as a widget,
                                      // because that part of the object is already gone. Every
                                      // entry of a control registered twice is removed.
                                      return c.isNull() || static_cast<QObject*>(c.data()) == destroyed;
                                  }),
                   controls.end());
    if (controls.empty()) {
        _layoutAwareControls.reset();
        unwatchWindowSize();
    }
}

void LayoutAwarePage::watchWindowSize()
{
    // Does nothing when already watching or while there is no window; the next registration tries
    // again.
    if (m_sizeWatched || !platform::Window::Exists())
        return;
    m_sizeWatched = &platform::Window::Current();
    m_sizeWatched->installEventFilter(this);
}

// Can be called repeatedly, as the destructor does after the last control has gone.
void LayoutAwarePage::unwatchWindowSize()
{
    if (m_sizeWatched)
        m_sizeWatched->removeEventFilter(this);
    m_sizeWatched.clear();
}

void LayoutAwarePage::OnNavigatedTo(const platform::NavigationEventArgs&)
{
}

void LayoutAwarePage::OnNavigatedFrom(const platform::NavigationEventArgs&)
{
}

void LayoutAwarePage::WindowSizeChanged(const QSize&)
{
}

void LayoutAwarePage::LoadState(const QVariant&, const ObjectDictionary&)
{
}

void LayoutAwarePage::SaveState(const ObjectDictionary&)
{
}

void LayoutAwarePage::InvalidateVisualState()
{
}

bool LayoutAwarePage::eventFilter(QObject* watched, QEvent* event)
{
    // The type check is what makes the cast to QResizeEvent valid.
    if (watched == m_sizeWatched && event->type() == QEvent::Resize)
        WindowSizeChanged(static_cast<QResizeEvent*>(event)->size());
    // The event still goes to the base class, whose answer decides whether the window receives it.
    return platform::Page::eventFilter(watched, event);
}

} // namespace Net::Brisvane::Common
