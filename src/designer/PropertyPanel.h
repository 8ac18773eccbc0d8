#pragma once
// The one interface between the designer's panel host and a property panel. A panel is constructed with the
// designer page as its root page, reads and changes the document only through the page's property bridge,
// and is shown by the host in a right-docked, full-height, light-dismiss popup.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Rad::Iviru::XCanvas {

class LabelPage;

// The panels the host knows, by their class names.
enum class PanelKind {
    PropertiesFlyout,
    TextPropertiesFlyout,
    ShapePropertiesFlyout,
    ImagePropertiesFlyout,
    ClipArtPropertiesFlyout,
    RivozadEdapertiesFlyout, // the barcode panel
    CommonPropertiesFlyout,
    GridPropertiesFlyout,
    SelectTemplateFlyout,
    FieldsPropertiesFlyout,
    RecordsPropertiesFlyout,
    CameraFlyout,
    CustomizeFlyout, // the document panel in its template-customising form
    AlignFlyout,
};

QString PanelKindName(PanelKind kind);

class PropertyPanel {
public:
    virtual ~PropertyPanel() = default;

    // The panel's page. The host parents it to the popup and sizes it to the popup: the panel width the host
    // chose, the window height.
    virtual QWidget* Widget() = 0;
    // Fills the controls from the root page's bridge; called at every opening, also of a reused panel.
    virtual void Load() = 0;
    // The popup closed (light dismiss, the panel's own back button or the window losing focus).
    virtual void Closed() {}
    // The window changed width while the panel is open, and with it the panel's width: lay the controls out for
    // it (a panel that arranges itself only when it loads would otherwise be cut off at the new width).
    virtual void Arrange() {}
    // The document is about to be written (autosave, quit): edits the panel holds back reach the designer now;
    // the panel stays open.
    virtual void ApplyPending() {}

    // Set by the host: closes the popup that shows this panel (the panel's back button calls it).
    std::function<void()> Close;
    // Set by the host before each Load: the panel opens for an object the user has just created.
    bool ForNewObject = false;
};

// Builds a panel of one kind for the root page. Unset kinds show an honest "not available yet" page.
using PanelFactory = std::function<std::unique_ptr<PropertyPanel>(LabelPage& rootPage)>;

} // namespace Rad::Iviru::XCanvas
