#include "panels/document/DocumentPanels.h"

#include "designer/LabelPage.h"
#include "designer/PanelHost.h"
#include "panels/document/LabelPageSheetDesigner.h"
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

class PageTemplatePanel : private SheetBridge, public SelectTemplateFlyout {
public:
    explicit PageTemplatePanel(LabelPage& page) : SheetBridge(page), SelectTemplateFlyout(bridge) {}
};

} // namespace

void RegisterDocumentPanels(LabelPage& page)
{
    auto* host = dynamic_cast<DockedPanelHost*>(page.CurrentPanelHost());
    if (!host)
        return;
    // One factory per document panel kind; kinds not set here keep the host's "not available yet" page.
    host->SetFactory(PanelKind::SelectTemplateFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageTemplatePanel>(root);
    });
}

} // namespace ApplicationSettings
