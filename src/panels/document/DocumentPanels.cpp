#include "panels/document/DocumentPanels.h"

#include "designer/LabelPage.h"
#include "designer/PanelHost.h"
#include "panels/document/AlignFlyout.h"
#include "panels/document/CameraFlyout.h"
#include "panels/document/FieldsPropertiesFlyout.h"
#include "panels/document/RecordsPropertiesFlyout.h"

namespace ApplicationSettings {

using Rad::Iviru::XCanvas::DockedPanelHost;
using Rad::Iviru::XCanvas::LabelPage;
using Rad::Iviru::XCanvas::PanelKind;
using Rad::Iviru::XCanvas::PropertyPanel;

void RegisterDocumentPanels(LabelPage& page)
{
    auto* host = dynamic_cast<DockedPanelHost*>(page.CurrentPanelHost());
    if (!host)
        return;
    // One factory per document panel kind; kinds not set here keep the host's "not available yet" page.
    host->SetFactory(PanelKind::FieldsPropertiesFlyout, MakeFieldsPanel);
    host->SetFactory(PanelKind::RecordsPropertiesFlyout, MakeRecordsPanel);
    host->SetFactory(PanelKind::CameraFlyout, MakeCameraPanel);
    host->SetFactory(PanelKind::AlignFlyout, MakeAlignPanel);
}

} // namespace ApplicationSettings
