#pragma once
// What a page gets by creating one of these: back and forward commands bound to its frame, back and forward
// by keyboard and mouse while it fills the window, and its own state kept in its frame's session state across
// navigations ("Page-" + the frame's back-stack depth when it was navigated to), offered through LoadState
// and SaveState.

#include "app/pagesupport/Event.h"
#include "app/pagesupport/NavigationGestures.h"
#include "app/pagesupport/ObjectDictionary.h"
#include "app/pagesupport/RelayCommand.h"

#include "platform/Frame.h"
#include "platform/Page.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

namespace Net::Brisvane::Common {

class NavigationHelper;

struct LoadStateEventArgs {
    // The parameter of the navigation that brought the page up.
    QVariant NavigationParameter;
    // The state kept when the page was left, or null for a new navigation.
    ObjectDictionary PageState;
};

struct SaveStateEventArgs {
    // Empty when handed out; what the handlers put in is kept.
    ObjectDictionary PageState;
};

using LoadStateEventHandler = std::function<void(NavigationHelper& sender, LoadStateEventArgs& e)>;
using SaveStateEventHandler = std::function<void(NavigationHelper& sender, SaveStateEventArgs& e)>;

class NavigationHelper : public QObject {
public:
    // Follows the page's loaded and unloaded events; the page stays the owner of the helper.
    explicit NavigationHelper(platform::Page* page);
    ~NavigationHelper() override;

    platform::Page* Page() const { return m_page; }
    platform::Frame* Frame() const;

    // Made on first use and kept; GoBackCommand can be replaced.
    std::shared_ptr<RelayCommand> GoBackCommand();
    void SetGoBackCommand(std::shared_ptr<RelayCommand> command);
    std::shared_ptr<RelayCommand> GoForwardCommand();

    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();

    // The page calls these from its own navigation notifications.
    void OnNavigatedTo(const platform::NavigationEventArgs& e);
    void OnNavigatedFrom(const platform::NavigationEventArgs& e);

    // The key the page's state is kept under; null before the first navigation to the page.
    QString PageKey() const { return _pageKey; }

    Event<NavigationHelper&, LoadStateEventArgs&> LoadState;
    Event<NavigationHelper&, SaveStateEventArgs&> SaveState;

private:
    QPointer<platform::Page> m_page;
    std::shared_ptr<RelayCommand> _goBackCommand;
    std::shared_ptr<RelayCommand> _goForwardCommand;
    QString _pageKey;
    NavigationGestures m_gestures;
};

} // namespace Net::Brisvane::Common
