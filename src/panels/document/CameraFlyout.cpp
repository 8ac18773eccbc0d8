/*
 * Shows the size boxes for the selected objects in a panel of their own. The constructor builds
 * one dimensions group around the designer it is given, and loading the panel puts a placeholder
 * in its boxes; input after that is handled by the group, not here.
 */
#include "panels/document/CameraFlyout.h"

#include "designer/LabelPage.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/LabelPageEditDesigner.h"

#include <QVBoxLayout>

namespace ApplicationSettings {

namespace {

struct CameraBridge {
    explicit CameraBridge(Rad::Iviru::XCanvas::LabelPage& page) : bridge(page) {}
    LabelPageEditDesigner bridge;
};

// CameraBridge is listed first so that the designer adapter is built before CameraFlyout takes its
// address and outlives the closing done in ~CameraFlyout.
class PageCameraPanel : private CameraBridge, public CameraFlyout {
public:
    explicit PageCameraPanel(Rad::Iviru::XCanvas::LabelPage& page) : CameraBridge(page), CameraFlyout(&bridge, &page) {}
};

} // namespace

std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeCameraPanel(Rad::Iviru::XCanvas::LabelPage& page)
{
    return std::make_unique<PageCameraPanel>(page);
}

CameraFlyout::CameraFlyout(EditControlsDesigner* designer, QWidget* windowSource)
    : PanelPage(QStringLiteral("Size"), windowSource)
{
    setObjectName(QStringLiteral("CameraFlyout"));
    // The size boxes wait for the designer only: their signals are blocked while the panel writes "--".
    Dimensions = new DimensionsGroup(ControlContext(designer, this), ControlGuard::RootPageOnly, this);
    FirstGroup()->addWidget(Dimensions);
}

CameraFlyout::~CameraFlyout()
{
    CloseIfOpen();
}

// The four texts are the same placeholder; nothing is read from the selection.
void CameraFlyout::pageRoot_Loaded()
{
    const QString none = QStringLiteral("--");
    Dimensions->Show(none, none, none, none);
}

} // namespace ApplicationSettings
