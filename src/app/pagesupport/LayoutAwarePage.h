#pragma once
// A page base with a default view model, back, forward and home navigation, the keyboard and mouse back and
// forward gestures of NavigationHelper, and a list of controls that follow the window's size.

#include "app/pagesupport/NavigationGestures.h"
#include "app/pagesupport/ObjectDictionary.h"
#include "app/pagesupport/ObservableMap.h"

#include "platform/Page.h"

#include <QPointer>
#include <QSize>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace Net::Brisvane::Common {

class LayoutAwarePage : public platform::Page {
public:
    template <typename K, typename V> using ObservableDictionary = ObservableMap<K, V>;
    using ViewModel = std::shared_ptr<ObservableMap<QString, QVariant>>;

    explicit LayoutAwarePage(QWidget* parent = nullptr);
    ~LayoutAwarePage() override;

    // A new, empty dictionary from construction on.
    ViewModel DefaultViewModel() const { return m_defaultViewModel; }
    void SetDefaultViewModel(ViewModel viewModel) { m_defaultViewModel = std::move(viewModel); }

    // Each does what the frame allows, nothing otherwise; GoHome goes back to the frame's first page.
    void GoHome();
    void GoBack();
    void GoForward();

    // A control (any widget) registers for window size changes; the same control may register twice and
    // then needs two StopLayoutUpdates. The page registers itself while it is loaded. A control that is
    // destroyed leaves the list by itself.
    void StartLayoutUpdates(QObject* sender);
    void StopLayoutUpdates(QObject* sender);

    // Navigation notifications of the frame; empty here, for pages deriving from this one.
    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

protected:
    // Called on every size change of the window while at least one control is registered.
    virtual void WindowSizeChanged(const QSize& size);
    // The state a deriving page restores and keeps; empty here.
    virtual void LoadState(const QVariant& navigationParameter, const ObjectDictionary& pageState);
    virtual void SaveState(const ObjectDictionary& pageState);
    // Updates the visual state of the registered controls; empty here.
    virtual void InvalidateVisualState();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the current window's size when there is one and nothing is watched yet.
    void watchWindowSize();
    void unwatchWindowSize();
    void forgetDestroyedControl(QObject* destroyed);

    ViewModel m_defaultViewModel;
    std::optional<std::vector<QPointer<QWidget>>> _layoutAwareControls;
    QPointer<QWidget> m_sizeWatched; // the window whose size changes reach WindowSizeChanged
    NavigationGestures m_gestures;
};

} // namespace Net::Brisvane::Common
