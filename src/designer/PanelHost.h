#pragma once
// The designer's panel host: opens the property panels in right-docked, full-height, light-dismiss popups
// over the page, keeps the reused ones, follows window resizes, closes the panels when the window loses focus
// (all but the camera panel), and lays a cover over the page during long operations. Panels come through
// PropertyPanel and a factory per kind; a kind without a factory shows an honest "not available yet" page.

#include "designer/LabelPage.h"
#include "designer/PropertyPanel.h"
#include "designer/SnappedPage.h"

#include <QFrame>
#include <QMap>
#include <QPointer>

#include <memory>

namespace Rad::Iviru::Value {
class LabelVO;
class PageVO;
} // namespace Rad::Iviru::Value

namespace Rad::Iviru::XCanvas {

class HelpMenu;

// A popup docked to the right edge of the page, showing one panel. A press or touch outside it closes it.
class PanelPopup : public QFrame {
    Q_OBJECT
public:
    PanelPopup(PanelKind kind, QWidget* page);
    ~PanelPopup() override;

    PanelKind Kind() const { return m_kind; }
    PropertyPanel* Panel() const { return m_panel.get(); }
    void SetPanel(std::unique_ptr<PropertyPanel> panel);

    // Width `width`, the page's height, left edge at page width - width, top 0; the panel fills it.
    void Dock(double width);
    void Open();
    void Close();
    bool IsOpen() const { return m_open; }

Q_SIGNALS:
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelKind m_kind;
    std::unique_ptr<PropertyPanel> m_panel;
    bool m_open = false;
};

class DockedPanelHost : public QObject, public PanelHost {
    Q_OBJECT
public:
    // Attaches to the page as a child of it: its properties, grid and New buttons open their panels from now
    // on. The page deletes it at the start of its own destructor.
    explicit DockedPanelHost(LabelPage& page);
    ~DockedPanelHost() override;

    void SetFactory(PanelKind kind, PanelFactory factory) { m_factories[kind] = std::move(factory); }

    // ---- Openers ----
    void PropertiesClick() override;
    void ApplyPendingPanelEdits() override;
    void GridSetup();
    // New document: the template panel. The document's identity is reset only once a template is applied
    // (NewTemplateApplied); a dismissed template panel leaves the open document as it was.
    void PageSetup();
    void NewTemplateApplied();
    void FieldsSetup();
    void RecordsSetup();
    void PhotosSetup();
    void CameraClick();
    // The template-customising panel, created once with the two records (kept for its factory), then reopened.
    void Customize(std::shared_ptr<Value::PageVO> page, std::shared_ptr<Value::LabelVO> label);
    std::shared_ptr<Value::PageVO> CustomizePageRecord() const { return m_customizePage; }
    std::shared_ptr<Value::LabelVO> CustomizeLabelRecord() const { return m_customizeLabel; }
    // Alignment, order and fit in one panel; no command opens it. It refuses to open while Busy and holds
    // Busy while open; always 346 wide.
    void AlignOrder();
    static constexpr double AlignWidth = 346;

    // ---- Docking ----
    double SetupFlyoutWidth() const;
    void ResizeFlyouts();
    void OnPopupClosed();
    void OnWindowActivated(bool active);
    void TurnOnOffCoverUpPage(bool on);
    void ClearGridFlyout() { m_page.clearGridFlyout = true; }
    // Rebuilds the page after the label template changed; the objects and the selection stay.
    void InitAllForCustomTemplate();
    // The window turned: the page is shown in the named arrangement and rebuilt for it.
    void SetupLandscape(const QString& stateName) { setupOrientation(stateName); }
    void SetupPortrait(const QString& stateName) { setupOrientation(stateName); }
    // The arrangement the last orientation change named (empty before the first).
    QString VisualState() const { return m_visualState; }
    // The narrow view's sheet description, from the current template and units. A desktop window has no
    // narrow view: the texts are kept for whoever shows them.
    void SetupSnappedPage();
    const SnappedPageTexts& SnappedPage() const { return m_snappedPage; }

    // The popup opened last, and the popup of a kind (null when it was never opened).
    PanelPopup* settingsPopup() const { return m_settingsPopup; }
    PanelPopup* Popup(PanelKind kind) const { return m_popups.value(kind); }
    QWidget* CoverUpPage() const { return m_cover; }
    // The help menu and its overlays, which share the cover.
    HelpMenu* Help() const { return m_help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The hand tool and a reset pointer; false while a QR text edit waits, when no panel may open.
    bool qrTest();
    // The QR test, then Busy taken for a panel that holds it while open; false when the panel may not open.
    bool takeBusy();
    std::unique_ptr<PropertyPanel> makePanel(PanelKind kind);
    // Opens the panel of the kind: a kept popup is reopened re-docked, otherwise a new one is built.
    // `forNewObject`: it opens for an object that was just created.
    PanelPopup* open(PanelKind kind, bool reuse, double width, bool forNewObject = false);
    void enableCommand(QToolButton* button, void (DockedPanelHost::*handler)());
    void setupOrientation(const QString& stateName);

    LabelPage& m_page;
    QMap<PanelKind, PanelFactory> m_factories;
    QMap<PanelKind, PanelPopup*> m_popups; // children of the page
    QPointer<PanelPopup> m_settingsPopup;
    QWidget* m_cover = nullptr;
    HelpMenu* m_help = nullptr;
    std::shared_ptr<Value::PageVO> m_customizePage;
    std::shared_ptr<Value::LabelVO> m_customizeLabel;
    QString m_visualState;
    SnappedPageTexts m_snappedPage;
};

} // namespace Rad::Iviru::XCanvas
