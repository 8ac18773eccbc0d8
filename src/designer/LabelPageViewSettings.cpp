// View settings of the page beyond the start-up: the start values after a grid toggle or a customised
// template, the rebuilds the grid settings ask for, and the grid and unit settings themselves.

#include "designer/LabelPage.h"

#include "app/state/XSingleton.h"
#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

void LabelPage::InitValuesForDrawGridLinesToggle()
{
    // The objects, the clipboard and the zoom stay.
    resetViewValues(96);
}

void LabelPage::InitValuesForCustomizeTemplate()
{
    zoomfactor = 1.0;
    resetViewValues(96);
    zoomfactor = StartZoom();
    XShape::DesignerPointer.zoomfactor = zoomfactor;
}

void LabelPage::InitAllForDrawGridLinesToggle()
{
    InitValuesForDrawGridLinesToggle();
    InitPage();
    RedrawRulerHorz(false);
    RedrawRulerVert(false);
    ReconstructCanvasFromShapeList();
    ClearCanvasSelectionAdorners();
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        shape->AddNewAdornersToCanvas();
    windowBounds = QRect(QPoint(0, 0), WindowSize());
}

void LabelPage::InitForGrid()
{
    InitPage();
    RedrawRulerHorz(false);
    RedrawRulerVert(false);
    windowBounds = QRect(QPoint(0, 0), WindowSize());
}

void LabelPage::SetupLocalSettings()
{
    if (!localSettings)
        return;
    localSettings->setValue(LOCALSETTINGSSNAPTOGRID, SnapToGrid());
    localSettings->setValue(LOCALSETTINGSDISPLAYGRID, DisplayGrid());
    localSettings->setValue(LOCALSETTINGSUNITS, Units());
    localSettings->setValue(LOCALSETTINGSGRIDSIZE, DivisionsPerInch());
    localSettings->sync();
}

bool LabelPage::SnapToGrid() const
{
    return XSingleton::Instance().SnapToGrid;
}
void LabelPage::SetSnapToGrid(bool value)
{
    XSingleton::Instance().SnapToGrid = value;
}
bool LabelPage::DisplayGrid() const
{
    return XSingleton::Instance().DisplayGrid;
}
void LabelPage::SetDisplayGrid(bool value)
{
    XSingleton::Instance().DisplayGrid = value;
}
QString LabelPage::Units() const
{
    return XSingleton::Instance().Units;
}
void LabelPage::SetUnits(const QString& value)
{
    XSingleton::Instance().Units = value;
}
int LabelPage::DivisionsPerInch() const
{
    return XSingleton::Instance().DivisionsPerInch;
}
void LabelPage::SetDivisionsPerInch(int value)
{
    XSingleton::Instance().DivisionsPerInch = value;
}

} // namespace Rad::Iviru::XCanvas
