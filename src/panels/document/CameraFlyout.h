#pragma once
// The camera panel: width and height of the selected objects. It reads no current value ("--" in every box);
// a typed size goes to every selected object through one designer setter, one undo state each.

#include "panels/object/PanelPage.h"

namespace ApplicationSettings {

class DimensionsGroup;
class EditControlsDesigner;

class CameraFlyout : public PanelPage {
    Q_OBJECT
public:
    CameraFlyout(EditControlsDesigner* rootPage, QWidget* windowSource);
    ~CameraFlyout() override;

    DimensionsGroup* Dimensions = nullptr;

protected:
    void pageRoot_Loaded() override;
};

std::unique_ptr<Rad::Iviru::XCanvas::PropertyPanel> MakeCameraPanel(Rad::Iviru::XCanvas::LabelPage& page);

} // namespace ApplicationSettings
