#include "platform/Page.h"

#include <QTimer>

namespace platform {

Page::Page(QWidget* parent)
    : QWidget(parent)
{
}

void Page::OnNavigatedTo(const NavigationEventArgs&) {}

void Page::OnNavigatedFrom(const NavigationEventArgs&) {}

void Page::OnLoaded() {}

void Page::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        // After the first paint, as a load handler runs once the page is in the visual tree.
        QTimer::singleShot(0, this, [this] { OnLoaded(); });
    }
}

} // namespace platform
