#pragma once
// Page navigation: a stack of pages of which the top one is shown, with a back stack.

#include "platform/Page.h"

#include <QStackedWidget>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// A page type: its full type name and how to make one.
struct PageType {
    QString FullName;
    std::function<Page*()> Create;

    template <typename T> static PageType Of(const QString& fullName)
    {
        return PageType{fullName, [] { return new T(); }};
    }
};

// A page of the history: its type and the parameter it was navigated to with.
struct PageStackEntry {
    PageType SourcePageType;
    QVariant Parameter;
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
    // Shows the previous page again, with the parameter it was navigated to with; the page left is dropped
    // and remembered for GoForward.
    void GoBack();

    // Pages left by GoBack can be shown again, newly created, until a new navigation forgets them.
    bool CanGoForward() const { return !m_forwardStack.empty(); }
    void GoForward();

    // The page shown, or null.
    Page* Content() const;
    int BackStackDepth() const { return static_cast<int>(m_pages.size()) - 1; }

    void AddNavigationFailed(NavigationFailedHandler handler);

    // The history as text, for keeping it across runs. The page shown is first told that it is navigated from,
    // so that it can keep its own state. Empty when a parameter is not a text, number or truth value (or none).
    std::optional<QString> GetNavigationState();
    // Rebuilds the history from GetNavigationState's text, creating its pages; the page shown is told it is
    // navigated to in Refresh mode. The page types must have been registered. Returns false, and keeps the
    // history as it was, for text that does not describe a history or names an unknown page type.
    bool SetNavigationState(const QString& state);

    // The page types that SetNavigationState can create, by full name; shared by all frames.
    static void RegisterPageType(const PageType& type);

private:
    Page* createPage(const PageType& type);

    std::vector<Page*> m_pages; // owned through Qt parenting
    std::vector<PageStackEntry> m_entries; // one for each of m_pages
    std::vector<PageStackEntry> m_forwardStack; // the next page to go forward to is last
    std::vector<NavigationFailedHandler> m_navigationFailed;
};

} // namespace platform
