// The selection property bridge: the panels' getters and setters over the selected objects and the page
// background, the selection queries and the text-type names.

#include "app/state/XCanvasSingleton.h"
#include "canvas/XBackground.h"
#include "canvas/XImage.h"
#include "canvas/XRectangle.h"
#include "canvas/XShape.h"
#include "designer/LabelPage.h"

namespace Rad::Iviru::XCanvas {

namespace {

// Reads answer from the first selected object, or with a fixed default when nothing is selected,
// while object writes go through applyToSelection, which changes each selected object and then
// records one undo state. Between BeginPropertyDrag and EndPropertyDrag that record is held back,
// so a whole drag becomes a single undo step. The page background is separate: its accessors work
// on the one object held by XCanvasSingleton, which this function creates on first use, so the
// reference it returns is never to a null object. Text-type names are cut to a stored form when
// set, and compared without their alias when counters are reset.
XBackground& Background()
{
    auto& background = XCanvasSingleton::Instance().LabelBackground;
    if (!background)
        background = std::make_shared<XBackground>();
    return *background;
}

// The text-type name without a trailing " (alias)" suffix.
QString TextTypeStem(const QString& name)
{
    // Only a name that ends in a closing bracket can carry an alias. The last " (" is where the
    // cut falls, so "A (b) (c)" becomes "A (b)".
    if (name.endsWith(u')')) {
        const qsizetype open = name.lastIndexOf(QStringLiteral(" ("));
        // The test refuses -1, where no " (" was found, and also 0, where the cut would leave an
        // empty stem.
        if (open > 0)
            return name.left(open);
    }
    return name;
}

} // namespace

// Borrowed pointer: the selection list keeps the ownership, so it should not be held across a
// change of selection. A missing list and an empty one both give null, and the callers must handle
// that.
XShape* LabelPage::firstSelected() const
{
    return SelectionList && !SelectionList->isEmpty() ? SelectionList->first().get() : nullptr;
}

// Decides when a change becomes an undo step. During a drag, twenty slider movements call this
// twenty times but only set a flag; outside a drag each call saves at once.
void LabelPage::recordBridgeChange()
{
    if (m_propertyDrag) {
        m_propertyDragChanged = true;
        NoteDocumentChanged(); // unsaved already, recorded when the drag ends
        return;
    }
    SaveStateForUndo();
}

void LabelPage::BeginPropertyDrag()
{
    // The changed flag starts at false, so a drag that alters nothing leaves no undo step behind.
    m_propertyDrag = true;
    m_propertyDragChanged = false;
}

// Closes the drag and saves one state if recordBridgeChange was reached in the meantime. A call
// without a matching begin returns early and records nothing.
void LabelPage::EndPropertyDrag()
{
    if (!m_propertyDrag)
        return;
    // Cleared before the save, so that a bridge change arriving from here on is recorded in its
    // own right and not held back for a drag that has ended.
    m_propertyDrag = false;
    if (m_propertyDragChanged) {
        m_propertyDragChanged = false;
        SaveStateForUndo();
    }
}

void LabelPage::applyToSelection(const std::function<void(XShape&)>& change)
{
    // A copy taken once: a change that touches the selection cannot make the loop skip or repeat an object.
    const XShapeCollection selected = SelectionList ? *SelectionList : XShapeCollection{};
    // The copied list holds shared pointers, so an object stays alive through its change even if
    // the change drops it from the selection.
    for (const std::shared_ptr<XShape>& shape : selected)
        change(*shape);
    // Called after the loop and not inside it: a change to five objects is one undo step, and the
    // saved state contains all five new values.
    recordBridgeChange();
}

// Getters and pattern setters of one field each. The setters go through the object's Replace setter, which
// takes the element off the canvas, stores the value, builds a new element and places it.
#define TAGWRIGHT_BRIDGE_GET(Type, Name, Field, Default)                                                               \
    Type LabelPage::Get##Name() const                                                                                  \
    {                                                                                                                  \
        const XShape* shape = firstSelected();                                                                         \
        return shape ? Type(shape->Field) : Type(Default);                                                             \
    }
// Expands to the getter above plus a setter that runs the named Replace method on each selected
// object. Capturing the value by reference is sound because applyToSelection finishes before the
// setter returns.
#define TAGWRIGHT_BRIDGE_PAIR(Type, Param, Name, Field, Default, Replace)                                              \
    TAGWRIGHT_BRIDGE_GET(Type, Name, Field, Default)                                                                   \
    void LabelPage::Set##Name(Param value)                                                                             \
    {                                                                                                                  \
        applyToSelection([&](XShape& shape) { shape.Replace(value); });                                                \
    }

// The columns are type, property name, XShape field and default; pairs add the parameter type and
// the Replace method. Property and field names can differ: BarcodePointSize reads PointSize. With
// nothing selected GetFontSize gives 24, and with a mixed selection it gives the first object's
// size. Properties listed with GET alone need more than one Replace call if they are written, so
// their setters are spelled out by hand.
TAGWRIGHT_BRIDGE_GET(double, X, x, 0.0)
TAGWRIGHT_BRIDGE_GET(double, Y, y, 0.0)
TAGWRIGHT_BRIDGE_GET(double, Width, width, 0.0)
TAGWRIGHT_BRIDGE_GET(double, Height, height, 0.0)
TAGWRIGHT_BRIDGE_GET(bool, MaintainAspectRatio, MaintainAspectRatio, false)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, StrokeColor, strokeColor, XShape::Black(), ReplaceStrokeColor)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, StrokeStyle, strokeStyle, QStringLiteral("Solid"), ReplaceStrokeStyle)
TAGWRIGHT_BRIDGE_PAIR(double, double, StrokeThickness, StrokeThickness, 2.0, ReplaceStrokeThickness)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, FillColor, fillColor, XShape::Black(), ReplaceFillColor)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, FillStyle, fillStyle, QStringLiteral("Solid"), ReplaceFillStyle)
TAGWRIGHT_BRIDGE_PAIR(double, double, FillOpacity, FillOpacity, 1.0, ReplaceFillOpacity)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, StartColor, startColor, BridgeWhite(), ReplaceStartColor)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, EndColor, endColor, BridgeSteelBlue(), ReplaceEndColor)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, GradientDirection, gradientDirection, QStringLiteral("Horizontal"),
                      ReplaceGradientDirection)
TAGWRIGHT_BRIDGE_PAIR(double, double, GradientRatio, GradientRatio, 50.0, ReplaceGradientRatio)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, BackgroundColor, BackgroundColor, XShape::Black(), ReplaceBackgroundColor)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, IsRoundRect, isRoundRect, false, ReplaceIsRoundRect)
TAGWRIGHT_BRIDGE_PAIR(double, double, RadiusX, roundRectRadiusX, 20.0, ReplaceRadiusX)
TAGWRIGHT_BRIDGE_PAIR(double, double, RadiusY, roundRectRadiusY, 20.0, ReplaceRadiusY)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, RoundTL, roundRectApplyTopLeft, false, ReplaceRoundTL)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, RoundTR, roundRectApplyTopRight, false, ReplaceRoundTR)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, RoundBL, roundRectApplyBottomLeft, false, ReplaceRoundBL)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, RoundBR, roundRectApplyBottomRight, false, ReplaceRoundBR)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, Text, TextValue, QStringLiteral(""), ReplaceText)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, Font, FontName, QStringLiteral("Arial"), ReplaceFontName)
TAGWRIGHT_BRIDGE_PAIR(double, double, FontSize, FontSize, 24.0, ReplaceFontSize)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, FontColor, FontColor, XShape::Black(), ReplaceFontColor)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, Bold, Bold, false, ReplaceBold)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, Italic, Italic, false, ReplaceItalic)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, Wrapping, Wrapping, false, ReplaceWrapping)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, Align, Align, QStringLiteral("Center"), ReplaceAlign)
TAGWRIGHT_BRIDGE_PAIR(double, double, TextOpacity, TextOpacity, 1.0, ReplaceTextOpacity)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, AutoResize, isAutoResize, false, ReplaceAutoResize)
TAGWRIGHT_BRIDGE_PAIR(bool, bool, ForcedColoring, forcedColoring, false, ReplaceForcedColoring)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, FontFillStyle, fontfillStyle, QStringLiteral("Solid"),
                      ReplaceFontFillStyle)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, FontStartColor, fontstartColor, BridgeWhite(), ReplaceFontStartColor)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, FontEndColor, fontendColor, BridgeSteelBlue(), ReplaceFontEndColor)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, FontGradientDirection, fontgradientDirection,
                      QStringLiteral("Horizontal"), ReplaceFontGradientDirection)
TAGWRIGHT_BRIDGE_PAIR(double, double, FontGradientRatio, fontGradientRatio, 50.0, ReplaceFontGradientRatio)
TAGWRIGHT_BRIDGE_GET(bool, IsSymbolText, isSymbolText, false)
TAGWRIGHT_BRIDGE_GET(int, EmbellishmentChar, embellishChar, 0)
TAGWRIGHT_BRIDGE_GET(QString, EmbellishmentCategory, embellishCategory, QStringLiteral("Dingbats"))
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, BarcodeName, BarcodeName, QStringLiteral("Code 39"), ReplaceBarcodeName)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, BarcodeFont, BarcodeFontName, QStringLiteral("Pello39_S3"),
                      ReplaceBarcodeFontName)
TAGWRIGHT_BRIDGE_PAIR(double, double, BarcodeFontSize, BarcodeFontSize, 32.0, ReplaceBarcodeFontSize)
TAGWRIGHT_BRIDGE_PAIR(QColor, const QColor&, BarcodeFontColor, BarcodeFontColor, XShape::Black(),
                      ReplaceBarcodeFontColor)
TAGWRIGHT_BRIDGE_PAIR(int, int, BarcodeCheck, BarcodeCheck, 0, ReplaceBarcodeCheck)
TAGWRIGHT_BRIDGE_GET(int, BarcodeEmbedded, BarcodeEmbedded, 0)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, ECC, ECCLevel, QStringLiteral("M - 15%"), ReplaceECC)
TAGWRIGHT_BRIDGE_PAIR(QString, const QString&, Mask, Mask, QStringLiteral("Auto"), ReplaceMask)
TAGWRIGHT_BRIDGE_PAIR(double, double, BarcodePointSize, PointSize, 32.0, ReplaceBarcodePointSize)
TAGWRIGHT_BRIDGE_GET(QString, ImageFileName, ImageFileName, QStringLiteral("Empty"))

#undef TAGWRIGHT_BRIDGE_PAIR
#undef TAGWRIGHT_BRIDGE_GET

void LabelPage::SetWidth(double value)
{
    // Only an exact zero is replaced, which keeps an object from getting no width at all: 0 is
    // stored as 0.1, while 0.05 passes unchanged.
    const double stored = value == 0 ? 0.1 : value;
    // ReplaceWidth rebuilds the adorners as well.
    applyToSelection([&](XShape& shape) { shape.ReplaceWidth(stored); });
}

void LabelPage::SetHeight(double value)
{
    // Same rule as for the width: a height of 0 becomes 0.1 and other values pass as they are.
    const double stored = value == 0 ? 0.1 : value;
    applyToSelection([&](XShape& shape) { shape.ReplaceHeight(stored); });
}

void LabelPage::SetMaintainAspectRatio(bool value)
{
    applyToSelection([&](XShape& shape) {
        // Stored before the height is worked out and replaced, so both calls below already see the
        // new setting.
        shape.MaintainAspectRatio = value;
        // Switching the ratio on keeps the width and fits the height to it: width 200 with an
        // inverse ratio of 0.5 gives height 100. Switching it off passes the current height back
        // in.
        const double newHeight = value ? shape.width * shape.GetInverseAspectRatio() : shape.height;
        // Switching the ratio off still rebuilds the object, as switching it on does.
        shape.ReplaceHeight(newHeight);
    });
}

void LabelPage::SetvCardText(const QString& value)
{
    applyToSelection([&](XShape& shape) { shape.ReplacevCardText(value); });
}

// Null when nothing is selected or the object has no text type. The result is shared with the
// object, so editing it through this pointer would bypass the undo record; use SetTextType
// instead.
std::shared_ptr<Value::TextTypeVO> LabelPage::GetTextType() const
{
    const XShape* shape = firstSelected();
    return shape ? shape->TextType : nullptr;
}

void LabelPage::SetTextType(const Value::TextTypeVO& textType)
{
    applyToSelection([&](XShape& shape) {
        // Each object gets its own instance, so later edits to one do not reach the others. Only
        // the trimmed name is taken over from the argument.
        shape.ReplaceTextType(std::make_shared<Value::TextTypeVO>(TrimTextType(textType.Name)));
    });
}

// Without a selection, or without a texture on the first object, the panel gets a placeholder text
// and not a file name.
QString LabelPage::GetFontTexturePaint() const
{
    const XShape* shape = firstSelected();
    if (!shape || !shape->fontTexturePaint)
        return QStringLiteral("Texture File");
    return shape->fontTexturePaint->BackgroundFileName;
}

void LabelPage::SetFontTexturePaint(const QString& fileName, std::shared_ptr<QImage> bitmap,
                                    std::shared_ptr<QIODevice> stream)
{
    // The pointers are passed on without being moved, because the lambda runs once per object: a
    // move would leave the second object with null. All selected objects are handed the same
    // bitmap and stream.
    applyToSelection([&](XShape& shape) { shape.ReplaceFontTexturePaint(fileName, bitmap, stream); });
}

void LabelPage::SetEmbellishmentChar(int value)
{
    // Written straight to the field, with no Replace call, so this step builds no new element. It
    // still passes through applyToSelection and is recorded for undo.
    applyToSelection([&](XShape& shape) { shape.embellishChar = value; });
}

void LabelPage::SetEmbellishmentCategory(const QString& value)
{
    applyToSelection([&](XShape& shape) { shape.embellishCategory = value; });
}

void LabelPage::SetBarcodeEmbedded(int value)
{
    // The font family is chosen per object, since it depends on the barcode name. Value 1 gives
    // PelloUPCEAN_HRTS3 for EXT2 and EXT5 and PelloUPCEAN_HRBS3 for other names; a different value
    // gives PelloUPCEAN_S3. Both Replace calls fall into one undo step.
    applyToSelection([&](XShape& shape) {
        QString family = QStringLiteral("PelloUPCEAN_S3");
        if (value == 1) {
            const bool addOn = shape.BarcodeName == u"EXT2" || shape.BarcodeName == u"EXT5";
            family = addOn ? QStringLiteral("PelloUPCEAN_HRTS3") : QStringLiteral("PelloUPCEAN_HRBS3");
        }
        shape.ReplaceBarcodeFontName(family);
        shape.ReplaceBarcodeEmbedded(value);
    });
}

std::shared_ptr<QIODevice> LabelPage::GetImageFileStream() const
{
    // A dynamic_cast of a null pointer gives null, so one test covers both an empty selection and
    // a first object that is not an image.
    const auto* picture = dynamic_cast<const XImage*>(firstSelected());
    // The stream is shared with the image, so reading from it also moves the position the image
    // sees.
    return picture ? picture->fileStream : nullptr;
}

std::shared_ptr<QIODevice> LabelPage::GetOriginalImageFileStream() const
{
    const auto* picture = dynamic_cast<const XImage*>(firstSelected());
    return picture ? picture->GetOriginalFileStream() : nullptr;
}

std::shared_ptr<Value::ImageVO> LabelPage::GetImageFilterCropInfo() const
{
    const auto* picture = dynamic_cast<const XImage*>(firstSelected());
    return picture ? picture->imagevo : nullptr;
}

// Unlike the setters built on applyToSelection, this one touches the first selected object only,
// does nothing if that is not an image, and records no undo state itself.
void LabelPage::SetImageFilterCropInfo(std::shared_ptr<Value::ImageVO> info)
{
    if (auto* picture = dynamic_cast<XImage*>(firstSelected()))
        picture->imagevo = std::move(info);
}

// ---- Page background ----

#define TAGWRIGHT_BACKGROUND_PAIR(Type, Param, Name, Field)                                                            \
    Type LabelPage::GetLabel##Name() const                                                                             \
    {                                                                                                                  \
        return Background().Field;                                                                                     \
    }                                                                                                                  \
    void LabelPage::SetLabel##Name(Param value)                                                                        \
    {                                                                                                                  \
        Background().Field = value;                                                                                    \
    }

// These work whatever is selected. A setter only stores the field: it neither calls
// recordBridgeChange nor rebuilds anything. Reading creates the background too if there is none
// yet. BackgroundColor maps to the FillColor field.
TAGWRIGHT_BACKGROUND_PAIR(QString, const QString&, FillStyle, FillStyle)
TAGWRIGHT_BACKGROUND_PAIR(QColor, const QColor&, BackgroundColor, FillColor)
TAGWRIGHT_BACKGROUND_PAIR(double, double, FillOpacity, FillOpacity)
TAGWRIGHT_BACKGROUND_PAIR(QColor, const QColor&, StrokeColor, StrokeColor)
TAGWRIGHT_BACKGROUND_PAIR(QString, const QString&, StrokeStyle, StrokeStyle)
TAGWRIGHT_BACKGROUND_PAIR(double, double, StrokeThickness, StrokeThickness)
TAGWRIGHT_BACKGROUND_PAIR(QString, const QString&, GradientDirection, GradientDirection)
TAGWRIGHT_BACKGROUND_PAIR(double, double, GradientRatio, GradientRatio)
TAGWRIGHT_BACKGROUND_PAIR(QColor, const QColor&, GradientStartColor, GradientStartColor)
TAGWRIGHT_BACKGROUND_PAIR(QColor, const QColor&, GradientStopColor, GradientStopColor)

#undef TAGWRIGHT_BACKGROUND_PAIR

// ---- Selection queries ----

int LabelPage::GetSelectionObjectsCount() const
{
    return SelectionList ? int(SelectionList->size()) : 0;
}

// Counts every selected object whatever its kind, so texts, images and barcodes are included.
int LabelPage::CountNumberOfShapesInSelection() const
{
    return GetSelectionObjectsCount();
}

int LabelPage::CountNumberOfRectInSelection() const
{
    if (!SelectionList)
        return 0;
    int count = 0;
    // The cast also accepts classes derived from XRectangle, so they count as rectangles.
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        count += dynamic_cast<const XRectangle*>(shape.get()) ? 1 : 0;
    return count;
}

bool LabelPage::IsSimpleRoundRectUI() const
{
    const int selected = GetSelectionObjectsCount();
    // True only if at least one object is selected and all are rectangles: two rectangles and a
    // text give 2 against 3, so false. Without the first test an empty selection would pass as 0
    // against 0.
    return selected > 0 && CountNumberOfRectInSelection() == selected;
}

// An empty or missing selection counts as true, the opposite of IsSimpleRoundRectUI. A caller that
// needs an actual QR code must check the selection count as well.
bool LabelPage::GetSelectionObjectsAllQRCode() const
{
    if (!SelectionList)
        return true;
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        if (shape->BarcodeName != u"QR Code")
            return false;
    return true;
}

// ---- Text-type names ----

QString LabelPage::TrimTextType(const QString& name)
{
    // A null string also comes back as an empty, non-null one.
    if (name.isEmpty())
        return QStringLiteral("");
    // Cut by position, not at a separator: 13 characters are the word plus six more, so "Counter
    // 12345 (abc)" becomes "Counter 12345". A shorter name comes back whole.
    if (name.startsWith(u"Counter"))
        return name.left(13);
    // Here 23 characters are kept, the 12 of the prefix and 11 after it. The prefix tests are
    // case-sensitive.
    if (name.startsWith(u"Excel Column"))
        return name.left(23);
    return name;
}

bool LabelPage::TextTypeNameCompare(const QString& a, const QString& b)
{
    // A bare prefix test would make an empty name match everything, "Enter from Keyboard" match its vCard form
    // and "Field : F1" match "Field : F10"; only the alias suffix may differ.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The stems must be equal, including case: "Field : F1 (City)" matches "Field : F1", and two
    // different aliases of the same stem match as well.
    return TextTypeStem(a) == TextTypeStem(b);
}

// Puts the text into each object in ShapeList, selected or not, whose text type matches the name.
// Objects without a text type are skipped, and no undo state is recorded here.
void LabelPage::ResetCounterText(const QString& name, const QString& text)
{
    if (!ShapeList)
        return;
    // Iterates over a copy, because ReplaceText takes elements off the canvas and places new ones;
    // the loop must not depend on ShapeList staying unchanged meanwhile.
    const XShapeCollection shapes = *ShapeList;
    for (const std::shared_ptr<XShape>& shape : shapes)
        if (shape->TextType && TextTypeNameCompare(name, shape->TextType->Name))
            shape->ReplaceText(text);
}

} // namespace Rad::Iviru::XCanvas
