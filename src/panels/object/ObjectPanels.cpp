#include "panels/object/ObjectPanels.h"

#include "designer/LabelPage.h"
#include "designer/PanelHost.h"
#include "panels/object/CommonPropertiesFlyout.h"
#include "panels/object/LabelPagePanelDesigner.h"
#include "panels/object/RivozadEdapertiesFlyout.h"

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::DockedPanelHost;
using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::PanelKind;
using Rad::Iviru::XCanvas::PropertyPanel;

namespace {

// The page's bridge, made before the panel and gone after it: a panel that closes in its destructor still
// reaches the page.
struct PageBridge {
    explicit PageBridge(LabelPage& page) : bridge(page) {}
    LabelPagePanelDesigner bridge;
};

class PageBarcodePanel : private PageBridge, public RivozadEdapertiesFlyout {
public:
    explicit PageBarcodePanel(LabelPage& page) : PageBridge(page), RivozadEdapertiesFlyout(&bridge, &bridge, &page) {}
};

class PageCommonPanel : private PageBridge, public CommonPropertiesFlyout {
public:
    explicit PageCommonPanel(LabelPage& page) : PageBridge(page), CommonPropertiesFlyout(&bridge, &page) {}
};

} // namespace

void RegisterObjectPanels(LabelPage& page)
{
    auto* host = dynamic_cast<DockedPanelHost*>(page.CurrentPanelHost());
    if (!host)
        return;
    host->SetFactory(PanelKind::RivozadEdapertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageBarcodePanel>(root);
    });
    host->SetFactory(PanelKind::CommonPropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageCommonPanel>(root);
    });
}

} // namespace ApplicationSettings
