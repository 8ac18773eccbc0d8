#include "platform/Frame.h"

#include <exception>

namespace platform {

Frame::Frame(QWidget* parent)
    : QStackedWidget(parent)
{
}

Frame::~Frame() = default;

void Frame::AddNavigationFailed(NavigationFailedHandler handler) { m_navigationFailed.push_back(std::move(handler)); }

bool Frame::Navigate(const PageType& type, const QVariant& parameter)
{
    Page* page = nullptr;
    QString failure;
    try {
        page = type.Create ? type.Create() : nullptr;
        if (!page)
            failure = QStringLiteral("no page of type %1 could be created").arg(type.FullName);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!page) {
        NavigationFailedEventArgs args{type, failure, false};
        for (const auto& handler : m_navigationFailed)
            handler(*this, args);
        return false;
    }

    if (Page* current = Content())
        current->OnNavigatedFrom(NavigationEventArgs{parameter, NavigationMode::New});
    page->m_frame = this;
    addWidget(page);
    m_pages.push_back(page);
    setCurrentWidget(page);
    page->OnNavigatedTo(NavigationEventArgs{parameter, NavigationMode::New});
    return true;
}

void Frame::GoBack()
{
    if (!CanGoBack())
        return;
    Page* leaving = m_pages.back();
    leaving->OnNavigatedFrom(NavigationEventArgs{{}, NavigationMode::Back});
    m_pages.pop_back();
    Page* shown = m_pages.back();
    setCurrentWidget(shown);
    shown->OnNavigatedTo(NavigationEventArgs{{}, NavigationMode::Back});
    removeWidget(leaving);
    leaving->deleteLater();
}

Page* Frame::Content() const { return m_pages.empty() ? nullptr : m_pages.back(); }

} // namespace platform
