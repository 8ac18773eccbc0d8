#include "platform/Page.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QTimer>

namespace platform {

Page::Page(QWidget* parent) : QWidget(parent)
{
}

void Page::OnNavigatedTo(const NavigationEventArgs&)
{
}

void Page::OnNavigatedFrom(const NavigationEventArgs&)
{
}

void Page::OnLoaded()
{
}

void Page::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        // After the first paint, as a load handler runs once the page is in the visual tree.
        QTimer::singleShot(0, this, [this] { OnLoaded(); });
    }
    if (!m_shownLoaded) {
        QTimer::singleShot(0, this, [this] {
            if (m_shownLoaded || !isVisible())
                return; // hidden again before the layout settled
            m_shownLoaded = true;
            Q_EMIT Loaded();
        });
    }
}

void Page::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_shownLoaded)
        return;
    m_shownLoaded = false;
    Q_EMIT Unloaded();
}

} // namespace platform
