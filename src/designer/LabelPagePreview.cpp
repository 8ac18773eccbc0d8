#include "designer/LabelPage.h"

#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "canvas/XText.h"

#include <QVariant>

namespace Rad::Iviru::XCanvas {

namespace {

// The text-type name of a text or barcode object, or nothing for any other object or one without a type.
struct Source {
    QString name;
    bool barcode = false;
};

std::optional<Source> sourceOf(const std::shared_ptr<XShape>& shape)
{
    if (!shape || !shape->TextType)
        return std::nullopt;
    const bool barcode = dynamic_cast<const XBarcode*>(shape.get()) != nullptr;
    if (!barcode && !dynamic_cast<const XText*>(shape.get()))
        return std::nullopt;
    return Source{shape->TextType->Name, barcode};
}

template <typename Test>
bool anySource(const std::shared_ptr<XShapeCollection>& shapes, Test test)
{
    if (!shapes)
        return false;
    for (const std::shared_ptr<XShape>& shape : *shapes) {
        if (const std::optional<Source> source = sourceOf(shape); source && test(*source))
            return true;
    }
    return false;
}

bool fromField(const Source& s) { return s.name.startsWith(QLatin1String("Field")); }

} // namespace

bool LabelPage::GotFieldData() const { return anySource(ShapeList, fromField); }

bool LabelPage::GotExcelData() const
{
    return anySource(ShapeList, [](const Source& s) { return s.name.startsWith(QLatin1String("Excel Column")); });
}

bool LabelPage::GotContactData() const
{
    return anySource(ShapeList, [](const Source& s) { return s.name.startsWith(QLatin1String("Contact")); });
}

bool LabelPage::GotVariableData() const
{
    return anySource(ShapeList, [](const Source& s) {
        if (s.name == QLatin1String("Enter from Keyboard"))
            return false;
        return !(s.barcode && s.name == QLatin1String("Enter from Keyboard : vCard"));
    });
}

bool LabelPage::GotFieldDataAt(int n) const
{
    return anySource(ShapeList, [n](const Source& s) {
        // A damaged document may carry a short field name: it names no field.
        if (!fromField(s) || s.name.size() < 11)
            return false;
        bool ok = false;
        return s.name.mid(9, 2).toInt(&ok, 10) == n && ok;
    });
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
