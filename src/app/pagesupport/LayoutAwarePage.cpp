#include "app/pagesupport/LayoutAwarePage.h"

#include "platform/Frame.h"
#include "platform/Window.h"

#include <QResizeEvent>

#include <algorithm>

namespace Net::Brisvane::Common {

LayoutAwarePage::LayoutAwarePage(QWidget* parent)
    : platform::Page(parent)
    , m_defaultViewModel(std::make_shared<ObservableMap<QString, QVariant>>())
    , m_gestures([this] { GoBack(); }, [this] { GoForward(); })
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

LayoutAwarePage::~LayoutAwarePage()
{
    if (m_sizeWatched)
        m_sizeWatched->removeEventFilter(this);
}

void LayoutAwarePage::GoHome()
{
    platform::Frame* frame = GetFrame();
    if (!frame)
        return;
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
    if (!_layoutAwareControls) {
        if (platform::Window::Exists()) {
            m_sizeWatched = &platform::Window::Current();
            m_sizeWatched->installEventFilter(this);
        }
        _layoutAwareControls.emplace();
    }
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
        if (m_sizeWatched)
            m_sizeWatched->removeEventFilter(this);
        m_sizeWatched.clear();
    }
}

void LayoutAwarePage::WindowSizeChanged(const QSize&) {}

bool LayoutAwarePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sizeWatched && event->type() == QEvent::Resize)
        WindowSizeChanged(static_cast<QResizeEvent*>(event)->size());
    return platform::Page::eventFilter(watched, event);
}

} // namespace Net::Brisvane::Common
