#pragma once
// The frame every property panel widget shares: a header with the back button, a scrolled content of one or
// two columns, the loaded pattern (the controls are filled with their signals blocked, undo recording off and
// acceptChanges false, then both are set again), controls shown as unavailable, and the on-screen keyboard
// hook. The designer's panel host shows it through PropertyPanel.

#include "designer/PropertyPanel.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace ApplicationSettings {

class PanelPage : public QWidget, public Rad::Iviru::XCanvas::PropertyPanel {
    Q_OBJECT
public:
    // `windowSource` is the widget whose width is the window width (the designer page); without one the
    // panel's own top-level window counts.
    PanelPage(const QString& title, QWidget* windowSource);
    ~PanelPage() override;

    QWidget* Widget() override { return this; }
    // The loaded pattern around pageRoot_Loaded, then the column arrangement and the scroll to the top.
    void Load() final;
    // Runs Unloaded once per opening, on whichever path the panel closes.
    void Closed() final;
    // A new width while open: the column arrangement again.
    void Arrange() final { SetupDynamicFlyout(); }
    bool IsLoaded() const { return m_loaded; }

    bool AcceptChanges() const { return acceptChanges; }
    double WindowWidth() const;
    bool TwoColumns() const { return m_twoColumns; }

    // Shown at opacity 0.5 instead of disabled; handlers of such a control ignore it.
    static void SetUnavailable(QWidget* control, bool unavailable);
    static bool IsUnavailable(const QWidget* control);

    // The back button: closes the popup through the host.
    void GoBack();

    // On-screen keyboard: scroll the content up by the covered height, and back when it hides.
    void KeyboardShowing(double occludedHeight);
    void KeyboardHiding();
    int FlyoutOffset() const { return flyoutOffset; }

    QScrollArea* Scroller() const { return xScroll; }
    QToolButton* BackButton() const { return PhoneBackButton; }
    // The title in the header ("Text Properties"); panels that change it by what they show set its text.
    QLabel* HeaderName() const { return m_title; }

protected:
    // Fills the controls from the designer; signals are blocked and undo recording is off meanwhile.
    virtual void pageRoot_Loaded() = 0;
    // The panel closes (back button, a tap outside, the window losing focus, or destruction while open).
    virtual void Unloaded() {}
    // Whether the keyboard may scroll the content now; panels with boxes of their own narrow it.
    virtual bool KeyboardMayScroll() const { return true; }

    // The two groups of controls: side by side from 1024 wide, else the second below the first. The wide
    // group above them spans both columns.
    QVBoxLayout* WideGroup() const { return m_wideLayout; }
    QVBoxLayout* FirstGroup() const { return m_firstLayout; }
    QVBoxLayout* SecondGroup() const { return m_secondLayout; }
    // A spacer below the content, for the on-screen keyboard to scroll into.
    void SetMagicScrollHeight(int height);
    // Call from a subclass destructor: the close hook must run while the subclass still exists.
    void CloseIfOpen();
    // Arranges the two groups for the window width; called by Load.
    virtual void SetupDynamicFlyout();

    bool acceptChanges = false;
    int flyoutOffset = 0;

private:
    QPointer<QWidget> m_windowSource;
    QToolButton* PhoneBackButton = nullptr;
    QLabel* m_title = nullptr;
    QScrollArea* xScroll = nullptr;
    QWidget* MainPanel = nullptr;
    QGridLayout* m_columns = nullptr;
    QWidget* m_wide = nullptr;
    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    QVBoxLayout* m_wideLayout = nullptr;
    QVBoxLayout* m_firstLayout = nullptr;
    QVBoxLayout* m_secondLayout = nullptr;
    QWidget* MagicScrollPanel = nullptr;
    bool m_loaded = false;
    bool m_twoColumns = false;
};

} // namespace ApplicationSettings
