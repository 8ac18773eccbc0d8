/*
 * Teaches the page's docked host how to build each object property panel. RegisterObjectPanels
 * stores one factory per panel kind, and a factory creates its panel when it is run with a page.
 * The barcode, common, clip art and picture panels are wrapped in small classes that carry their
 * own bridge to the page; the text and shape panels take the page directly.
 */
#include "panels/object/ObjectPanels.h"

#include "designer/LabelPage.h"
#include "designer/PanelHost.h"
#include "panels/object/ClipArtPropertiesFlyout.h"
#include "panels/object/CommonPropertiesFlyout.h"
#include "panels/object/ImagePropertiesFlyout.h"
#include "panels/object/LabelPagePanelDesigner.h"
#include "panels/object/LabelPagePictureDesigner.h"
#include "panels/object/PictureWorkFiles.h"
#include "panels/object/RivozadEdapertiesFlyout.h"
#include "panels/object/ShapePropertiesFlyout.h"
#include "panels/object/TextPropertiesFlyout.h"

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::DockedPanelHost;
using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::PanelKind;
using Rad::Iviru::XCanvas::PropertyPanel;

namespace {

// The page's bridge, made before the panel and gone after it: a panel that closes in its destructor still
// reaches the page.
struct PageBridge {
    // Binds the bridge to the page; the page is not owned and must outlive the panel.
    explicit PageBridge(LabelPage& page) : bridge(page) {}
    LabelPagePanelDesigner bridge;
};

// Bases are constructed in the order they are declared and destroyed in reverse, so the bridge
// base has to stay first. As an ordinary member, the bridge would be built after the flyout that
// receives its address and be gone before the flyout's destructor runs.
class PageBarcodePanel : private PageBridge, public RivozadEdapertiesFlyout {
public:
    // The one bridge is passed twice because it fills two of the flyout's designer parameters; the
    // page comes last.
    explicit PageBarcodePanel(LabelPage& page) : PageBridge(page), RivozadEdapertiesFlyout(&bridge, &bridge, &page) {}
};

class PageCommonPanel : private PageBridge, public CommonPropertiesFlyout {
public:
    explicit PageCommonPanel(LabelPage& page) : PageBridge(page), CommonPropertiesFlyout(&bridge, &page) {}
};

// Does the same job as PageBridge for the two panels that need the picture calls.
struct PictureBridge {
    explicit PictureBridge(LabelPage& page) : bridge(page) {}
    LabelPagePictureDesigner bridge;
};

class PageClipArtPanel : private PictureBridge, public ClipArtPropertiesFlyout {
public:
    explicit PageClipArtPanel(LabelPage& page) : PictureBridge(page), ClipArtPropertiesFlyout(&bridge, &bridge, &page)
    {
    }
};

class PagePicturePanel : private PictureBridge, public ImagePropertiesFlyout {
public:
    explicit PagePicturePanel(LabelPage& page) : PictureBridge(page), ImagePropertiesFlyout(&bridge, &bridge, &page) {}
};

} // namespace

// Without a DockedPanelHost on the page this returns early, and then neither the sweep nor the
// registration happens.
void RegisterObjectPanels(LabelPage& page)
{
    auto* host = dynamic_cast<DockedPanelHost*>(page.CurrentPanelHost());
    if (!host)
        return;
    // Work files of a run that ended with a crop or filter tool open.
    PictureWorkFiles::SweepStale();
    // The lambdas capture nothing and use the page they are handed, so they do not depend on the
    // lifetime of this call's argument.
    host->SetFactory(PanelKind::RivozadEdapertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageBarcodePanel>(root);
    });
    host->SetFactory(PanelKind::CommonPropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageCommonPanel>(root);
    });
    host->SetFactory(PanelKind::TextPropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<TextPropertiesFlyout>(root);
    });
    host->SetFactory(PanelKind::ShapePropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<ShapePropertiesFlyout>(root);
    });
    host->SetFactory(PanelKind::ClipArtPropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PageClipArtPanel>(root);
    });
    host->SetFactory(PanelKind::ImagePropertiesFlyout, [](LabelPage& root) -> std::unique_ptr<PropertyPanel> {
        return std::make_unique<PagePicturePanel>(root);
    });
}

} // namespace ApplicationSettings
