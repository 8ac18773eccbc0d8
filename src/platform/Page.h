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

    virtual void OnNavigatedTo(const NavigationEventArgs& e);
    virtual void OnNavigatedFrom(const NavigationEventArgs& e);

protected:
    // Runs once, after the page was first shown.
    virtual void OnLoaded();

    void showEvent(QShowEvent* event) override;

private:
    friend class Frame;
    Frame* m_frame = nullptr;
    bool m_loaded = false;
};

} // namespace platform
