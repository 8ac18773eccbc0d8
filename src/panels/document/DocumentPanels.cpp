/*
 * Connects the document panel kinds to the classes that implement them, by giving the page's panel
 * host one factory for each. The small classes at the top join a panel with the adapter it works
 * through, so that one object owns both. A panel and its adapter are made only when the host calls
 * the factory, with the page it passes in.
 */
#include "panels/document/DocumentPanels.h"

#include "designer/LabelPage.h"
#include "designer/PanelHost.h"
#include "panels/document/AlignFlyout.h"
#include "panels/document/CameraFlyout.h"
#include "panels/document/FieldsPropertiesFlyout.h"
#include "panels/document/GridPropertiesFlyout.h"
#include "panels/document/LabelPageGridDesigner.h"
#include "panels/document/LabelPageSheetDesigner.h"
#include "panels/document/PropertiesFlyout.h"
#include "panels/document/RecordsPropertiesFlyout.h"
#include "panels/document/SelectTemplateFlyout.h"

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::DockedPanelHost;
using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::PanelKind;
using Rad::Iviru::XCanvas::PropertyPanel;

namespace {

// The page's sheet bridge, made before the panel and gone after it.
struct SheetBridge {
    explicit SheetBridge(LabelPage& page) : bridge(page) {}
    LabelPageSheetDesigner bridge;
};

// SheetBridge has to stay the first base: SelectTemplateFlyout receives a reference to its member
// and needs it already built.
class PageTemplatePanel : private SheetBridge, public SelectTemplateFlyout {
public:
    explicit PageTemplatePanel(LabelPage& page) : SheetBridge(page), SelectTemplateFlyout(bridge) {}
};

// One class serves two panel kinds. The first constructor works on the page alone; the second also
// takes the page record and the label record that the host holds for customizing.
class PagePropertiesPanel : private SheetBridge, public PropertiesFlyout {
public:
    explicit PagePropertiesPanel(LabelPage& page) : SheetBridge(page), PropertiesFlyout(bridge) {}
    PagePropertiesPanel(LabelPage& page, const DockedPanelHost& host)
        : SheetBridge(page), PropertiesFlyout(bridge, host.CustomizePageRecord(), host.CustomizeLabelRecord())
    {
    }
};

// The page's adapter, made before the panel and gone after it: a panel that closes in its destructor still
// reaches the page.
struct GridBridge {
    explicit GridBridge(LabelPage& page) : bridge(page) {}
    LabelPageGridDesigner bridge;
};

class PageGridPanel : private GridBridge, public GridPropertiesFlyout {
public:
    explicit PageGridPanel(LabelPage& page) : GridBridge(page), GridPropertiesFlyout(&bridge, &page) {}
};

} // namespace

// Does nothing when the page has no panel host or one of another type, since dynamic_cast gives
// null in both cases. Call it after the page has its host.
void RegisterDocumentPanels(LabelPage& page)
{
    auto* host = dynamic_cast<DockedPanelHost*>(page.CurrentPanelHost());
    if (!host)
        return;
    // One factory per document panel kind; kinds not set here keep the host's "not available yet" page.
    host->SetFactory(PanelKind::SelectTemplateFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageTemplatePanel>(root);
    });
    host->SetFactory(PanelKind::PropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PagePropertiesPanel>(root);
    });
    // The host is captured by pointer, and its two records are asked for when the panel is made,
    // not at registration, so the panel gets the ones held at that moment.
    host->SetFactory(PanelKind::CustomizeFlyout, [host](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PagePropertiesPanel>(root, *host);
    });
    host->SetFactory(PanelKind::GridPropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageGridPanel>(root);
    });
    // These four functions already take the page and return a panel, so they serve as factories
    // without a lambda.
    host->SetFactory(PanelKind::FieldsPropertiesFlyout, MakeFieldsPanel);
    host->SetFactory(PanelKind::RecordsPropertiesFlyout, MakeRecordsPanel);
    host->SetFactory(PanelKind::CameraFlyout, MakeCameraPanel);
    host->SetFactory(PanelKind::AlignFlyout, MakeAlignPanel);
}

} // namespace ApplicationSettings
