#include "panels/object/ObjectPanels.h"

#include "designer/PanelHost.h"
#include "panels/object/ShapePropertiesFlyout.h"
#include "panels/object/TextPropertiesFlyout.h"

#include <memory>

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::PanelKind;

void RegisterTextAndShapePanels(Rad::Iviru::XCanvas::DockedPanelHost& host)
{
    host.SetFactory(PanelKind::TextPropertiesFlyout,
                    [](LabelPage& root) { return std::make_unique<TextPropertiesFlyout>(root); });
    host.SetFactory(PanelKind::ShapePropertiesFlyout,
                    [](LabelPage& root) { return std::make_unique<ShapePropertiesFlyout>(root); });
}

} // namespace ApplicationSettings
