#pragma once
// Base of every page shown in a Frame.

#include <QVariant>
#include <QWidget>

namespace platform {

class Frame;

enum class NavigationMode { New, Back, Forward, Refresh };

struct NavigationEventArgs {
    QVariant Parameter;
    NavigationMode Mode = NavigationMode::New;
};

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget* parent = nullptr);

    // The frame that shows this page (null until navigated to).
    Frame* GetFrame() const { return m_frame; }

    // Between a Loaded and the next Unloaded.
    bool IsLoaded() const { return m_shownLoaded; }

    virtual void OnNavigatedTo(const NavigationEventArgs& e);
    virtual void OnNavigatedFrom(const NavigationEventArgs& e);

Q_SIGNALS:
    // Loaded comes each time the page is shown, after its geometry has settled; Unloaded when it is hidden
    // again (another page shown in its place, the window closed). Minimising and restoring are neither.
    void Loaded();
    void Unloaded();

protected:
    // Runs once, after the page was first shown.
    virtual void OnLoaded();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class Frame;
    Frame* m_frame = nullptr;
    bool m_loaded = false;
    bool m_shownLoaded = false; // between a Loaded and the next Unloaded
};

} // namespace platform
