#pragma once
// The panel of a selection of objects of different kinds: what they all share (size, stroke, fill). It reads
// no current value; each change goes to every selected object through one designer setter.

#include "panels/object/PanelPage.h"

namespace ApplicationSettings {

class DimensionsGroup;
class EditControlsDesigner;
class FillStrokeGroup;

class CommonPropertiesFlyout : public PanelPage {
    Q_OBJECT
public:
    CommonPropertiesFlyout(EditControlsDesigner* rootPage, QWidget* windowSource);
    ~CommonPropertiesFlyout() override;

    FillStrokeGroup* FlyoutContent = nullptr;
    DimensionsGroup* Dimensions = nullptr;

protected:
    void pageRoot_Loaded() override;

private:
    EditControlsDesigner* rootPage;
};

} // namespace ApplicationSettings
