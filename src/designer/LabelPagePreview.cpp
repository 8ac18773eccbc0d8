#include "designer/LabelPage.h"

#include "app/state/XSingleton.h"
#include "canvas/DesignQueries.h"
#include "canvas/XShape.h"

#include <QVariant>

namespace Rad::Iviru::XCanvas {

// The queries over the page's own list; the preview and the field prompt ask the same of the list they hold.
bool LabelPage::GotFieldData() const
{
    return ShapeList && DesignQueries::GotFieldData(*ShapeList);
}

bool LabelPage::GotExcelData() const
{
    return ShapeList && DesignQueries::GotExcelData(*ShapeList);
}

bool LabelPage::GotContactData() const
{
    return ShapeList && DesignQueries::GotContactData(*ShapeList);
}

bool LabelPage::GotVariableData() const
{
    return ShapeList && DesignQueries::GotVariableData(*ShapeList);
}

bool LabelPage::GotFieldDataAt(int n) const
{
    return ShapeList && DesignQueries::GotFieldDataAt(*ShapeList, n);
}

void LabelPage::PreviewClick()
{
    SetHandClickAndResetPointerID();
    if (Util::XSingleton::Instance().QRDelayUpdateBusy)
        return;
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    canvasState.QRCounter = 0;
    // The count is taken first: preparing an object may let other events run.
    const qsizetype count = ShapeList ? ShapeList->size() : 0;
    for (qsizetype i = 0; i < count && i < ShapeList->size(); ++i) {
        const std::shared_ptr<XShape> shape = ShapeList->at(i);
        if (!shape)
            continue;
        shape->StartFreshContact = true;
        shape->GenerateCache();
    }
    canvasState.XShapeList = ShapeList;
    if (platform::Frame* frame = GetFrame(); frame && PreviewPageType.Create)
        frame->Navigate(PreviewPageType, QVariant());
}

void LabelPage::PrintClick()
{
    SetHandClickAndResetPointerID();
    XCanvasSingleton::Instance().XShapeList = ShapeList;
    if (platform::Frame* frame = GetFrame(); frame && PrintingPageType.Create)
        frame->Navigate(PrintingPageType, QVariant());
}

} // namespace Rad::Iviru::XCanvas
