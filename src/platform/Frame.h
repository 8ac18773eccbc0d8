#pragma once
// Page navigation: a stack of pages of which the top one is shown, with a back stack.

#include "platform/Page.h"

#include <QStackedWidget>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform {

// A page type: its full type name and how to make one.
struct PageType {
    QString FullName;
    std::function<Page*()> Create;

    template <typename T>
    static PageType Of(const QString& fullName)
    {
        return PageType{fullName, [] { return new T(); }};
    }
};

struct NavigationFailedEventArgs {
    PageType SourcePageType;
    QString Exception;
    bool Handled = false;
};

class Frame : public QStackedWidget {
    Q_OBJECT
public:
    using NavigationFailedHandler = std::function<void(Frame& sender, NavigationFailedEventArgs& e)>;

    explicit Frame(QWidget* parent = nullptr);
    ~Frame() override;

    // Creates a page of the type and shows it. Returns false when the page could not be created; the
    // NavigationFailed handlers run first and may throw, which ends the navigation with their error.
    bool Navigate(const PageType& type, const QVariant& parameter = {});

    bool CanGoBack() const { return m_pages.size() > 1; }
    void GoBack();

    // The page shown, or null.
    Page* Content() const;
    int BackStackDepth() const { return static_cast<int>(m_pages.size()) - 1; }

    void AddNavigationFailed(NavigationFailedHandler handler);

private:
    std::vector<Page*> m_pages; // owned through Qt parenting
    std::vector<NavigationFailedHandler> m_navigationFailed;
};

} // namespace platform
