#include "panels/object/CommonPropertiesFlyout.h"

#include "panels/object/DimensionsGroup.h"
#include "panels/object/EditControls.h"
#include "panels/object/EditControlsDesigner.h"
#include "panels/object/SharedEditControls.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace ApplicationSettings {

CommonPropertiesFlyout::CommonPropertiesFlyout(EditControlsDesigner* designer, QWidget* windowSource)
    : PanelPage(QStringLiteral("Properties"), windowSource), rootPage(designer)
{
    setObjectName(QStringLiteral("CommonPropertiesFlyout"));
    const ControlContext context(designer, this);
    FlyoutContent = new FillStrokeGroup(SharedEditControls::FillPanel::MultiSelection, context, this);
    Dimensions = new DimensionsGroup(context, ControlGuard::RootPageOnly, this);
    FirstGroup()->addWidget(FlyoutContent);
    SecondGroup()->addWidget(Dimensions);
}

CommonPropertiesFlyout::~CommonPropertiesFlyout()
{
    CloseIfOpen();
}

void CommonPropertiesFlyout::pageRoot_Loaded()
{
    // Nothing is read from the objects: every list opens without a selection and the sizes show "--".
    FlyoutContent->FillLists();
    FlyoutContent->SetGradientOptionVisiblity();
    // The objects' own ratio, which choosing "Gradient" shows them with, not the slider's empty start.
    FlyoutContent->cbGradientRatio->setValue(SharedEditControls::NeutralGradientRatio);
    FlyoutContent->cbGradientRatio->setCaption(QStringLiteral("Gradient Ratio"));
    FlyoutContent->BorderThickness->setValue(1);
    FlyoutContent->BorderThickness->setCaption(QStringLiteral("Stroke Thickness"));
    const QString none = QStringLiteral("--");
    Dimensions->Show(none, none, none, none);
}

} // namespace ApplicationSettings
