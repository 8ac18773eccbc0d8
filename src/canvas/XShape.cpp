/*
 * Gives canvas objects their common defaults, property changes, drawing, placing, comparison and
 * copying. A Replace method hands its change to ReplaceWith as a lambda, while the element methods
 * draw through DrawPath and the adorner methods, and keep the results for reuse. Derived kinds
 * override the drawing and extend SameState and the copy helpers. The drag anchor and the handle
 * size are shared by all objects, so a call on one object can affect the others.
 */
#include "canvas/XShape.h"

#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

namespace Rad::Iviru::XCanvas {

// One point for every object: SetPos on any of them overwrites it, and CheckAndSetMinimumHeight
// reads it.
QPointF XShape::anchor;

namespace {

const QString NewLineToken = QStringLiteral("[newline]");
const QString CarriageReturnLineFeed = QStringLiteral("\r\n");

} // namespace

XShape::XShape()
{
    embellishCategory = QStringLiteral("Wreath");
    Align = QStringLiteral("Center");
    InverseAspectRatio = 1.0;

    // One handle size for all objects, chosen by the document kind.
    const Util::XSingleton& app = Util::XSingleton::Instance();
    // Written again with each object constructed, so it also holds for objects that already exist.
    // It is 8 if either flag is set, else 4.
    XCanvasSingleton::Instance().HandleSize = app.SCRAPBOOKAPP || app.POSTERAPP ? 8.0 : 4.0;

    fontfillStyle = QStringLiteral("Solid");
    fontstartColor = Thistle();
    fontendColor = Teal();
    fontgradientDirection = QStringLiteral("Horizontal");
    fontGradientRatio = 50.0;
    TextType = std::make_shared<Value::TextTypeVO>(QStringLiteral("Enter from Keyboard"));
    BackgroundColor = Transparent();
    // Radii are percentages of the box, not lengths; XRectangle divides them by 100.
    roundRectRadiusX = 20.0;
    roundRectRadiusY = 20.0;
    roundRectApplyTopLeft = true;
    roundRectApplyTopRight = true;
    roundRectApplyBottomLeft = true;
    roundRectApplyBottomRight = true;
    FillOpacity = 1.0;
    TextOpacity = 1.0;
}

void XShape::ReplacevCardText(const QString& value)
{
    // Goes into the same field as ReplaceText, so each overwrites what the other stored.
    ReplaceWith([&] { TextValue = value; });
}

void XShape::ReplaceText(const QString& value)
{
    ReplaceWith([&] { TextValue = value; });
}

void XShape::ReplaceTextType(std::shared_ptr<Value::TextTypeVO> value)
{
    // The lambda moves the value out, so it has to run just once.
    ReplaceWith([&] { TextType = std::move(value); });
}

std::shared_ptr<UIElement> XShape::GetNewElement()
{
    // Overwrites the cached element without taking the old one off the canvas; a caller replacing
    // a shown element removes that first, as XImage::ReplaceImage does.
    element = DrawPath();
    return element;
}

std::shared_ptr<UIElement> XShape::GetCloneElement()
{
    return DrawPath();
}

std::shared_ptr<UIElement> XShape::GetPrintElement()
{
    // A virtual call, so a kind with its own GetCloneElement gets its own drawing here. The cached
    // element is not touched, and an empty result is passed on.
    std::shared_ptr<UIElement> copy = GetCloneElement();
    if (copy) {
        platform::ui::Canvas::SetLeft(*copy, x);
        platform::ui::Canvas::SetTop(*copy, y);
        platform::ui::Canvas::SetZIndex(*copy, zIndex);
    }
    return copy;
}

std::shared_ptr<UIElement> XShape::GetElement()
{
    // Drawn on first use and then reused; later field changes don't show until something draws the
    // element anew.
    if (!element)
        element = DrawPath();
    return element;
}

void XShape::Setup()
{
    // Redraws even what exists already. The rotation handles are not made here; SetupZIndex draws
    // them when they are missing.
    element = DrawPath();
    adornerElement = DrawBounding();
    handlesElement = DrawHandles();
}

void XShape::AddShapeToCanvas()
{
    // Each call makes and appends another element, so an object already on the canvas would appear
    // twice. Without a canvas the element is still made and positioned.
    const std::shared_ptr<UIElement> fresh = GetNewElement();
    if (MainCanvas)
        MainCanvas->Children().Append(fresh);
    SetupShape();
}

void XShape::SetupShape()
{
    // The element is dereferenced unchecked, so DrawPath of a derived kind must not return null.
    UIElement& shown = *GetElement();
    platform::ui::Canvas::SetPosition(shown, x, y);
    platform::ui::Canvas::SetZIndex(shown, zIndex);
}

void XShape::SetupZIndex(int z)
{
    zIndex = z;
    // The parts stack around the object's own level. For z = 10 the rotation bar is at 9, the
    // element at 10, the outline at 11, the resize handles at 12 and the rotation point at 13.
    // Missing adorners are drawn first, so that each has an element to carry its level.
    platform::ui::Canvas::SetZIndex(*GetElement(), z);
    if (!adornerElement)
        adornerElement = DrawBounding();
    platform::ui::Canvas::SetZIndex(*adornerElement, z + 1);
    if (!handlesElement)
        handlesElement = DrawHandles();
    platform::ui::Canvas::SetZIndex(*handlesElement, z + 2);
    if (!rotationHandlesElement)
        rotationHandlesElement = DrawRotationBarHandles();
    platform::ui::Canvas::SetZIndex(*rotationHandlesElement, z - 1);
    if (!rotationPointHandlesElement)
        rotationPointHandlesElement = DrawRotationPointHandles();
    platform::ui::Canvas::SetZIndex(*rotationPointHandlesElement, z + 3);
}

void XShape::SetPos(double newX, double newY)
{
    x = newX;
    y = newY;
    // The anchor moves along, so the next drag step is measured from the new corner. The shown
    // element stays where it is until SetupShape places it.
    anchor = QPointF(newX, newY);
}

void XShape::ReplaceFontName(const QString& value)
{
    ReplaceWith([&] { FontName = value; });
}
void XShape::ReplaceFontSize(double value)
{
    ReplaceWith([&] { FontSize = value; });
}
void XShape::ReplaceFontColor(const QColor& value)
{
    ReplaceWith([&] { FontColor = value; });
}
void XShape::ReplaceBold(bool value)
{
    ReplaceWith([&] { Bold = value; });
}
void XShape::ReplaceItalic(bool value)
{
    ReplaceWith([&] { Italic = value; });
}
void XShape::ReplaceWrapping(bool value)
{
    ReplaceWith([&] { Wrapping = value; });
}
void XShape::ReplaceAlign(const QString& value)
{
    ReplaceWith([&] { Align = value; });
}
void XShape::ReplaceTextOpacity(double value)
{
    ReplaceWith([&] { TextOpacity = value; });
}
void XShape::ReplaceAutoResize(bool value)
{
    ReplaceWith([&] { isAutoResize = value; });
}
void XShape::ReplaceForcedColoring(bool value)
{
    ReplaceWith([&] { forcedColoring = value; });
}
void XShape::ReplaceFontFillStyle(const QString& value)
{
    ReplaceWith([&] { fontfillStyle = value; });
}
void XShape::ReplaceFontStartColor(const QColor& value)
{
    ReplaceWith([&] { fontstartColor = value; });
}
void XShape::ReplaceFontEndColor(const QColor& value)
{
    ReplaceWith([&] { fontendColor = value; });
}
void XShape::ReplaceFontGradientDirection(const QString& value)
{
    ReplaceWith([&] { fontgradientDirection = value; });
}
void XShape::ReplaceFontGradientRatio(double value)
{
    ReplaceWith([&] { fontGradientRatio = value; });
}

void XShape::ReplaceFontTexturePaint(const QString& fileName, std::shared_ptr<QImage> bitmap,
                                     std::shared_ptr<QIODevice> stream)
{
    // Bitmap and stream are moved out of parameters captured by reference, so the lambda must run
    // once, before this method returns. A new record is built rather than the old one changed, and
    // the texture is given the box size of this moment.
    ReplaceWith([&] {
        auto texture = std::make_shared<XBackground>();
        texture->SetImage(std::move(bitmap), std::move(stream), width, height);
        texture->BackgroundFileName = fileName;
        fontTexturePaint = std::move(texture);
    });
}

void XShape::ReplaceStrokeColor(const QColor& value)
{
    ReplaceWith([&] { strokeColor = value; });
}
void XShape::ReplaceStrokeThickness(double value)
{
    ReplaceWith([&] { StrokeThickness = value; });
}
void XShape::ReplaceStrokeStyle(const QString& value)
{
    ReplaceWith([&] { strokeStyle = value; });
}
void XShape::ReplaceFillColor(const QColor& value)
{
    ReplaceWith([&] { fillColor = value; });
}
void XShape::ReplaceFillStyle(const QString& value)
{
    ReplaceWith([&] { fillStyle = value; });
}
void XShape::ReplaceFillOpacity(double value)
{
    ReplaceWith([&] { FillOpacity = value; });
}
void XShape::ReplaceStartColor(const QColor& value)
{
    ReplaceWith([&] { startColor = value; });
}
void XShape::ReplaceEndColor(const QColor& value)
{
    ReplaceWith([&] { endColor = value; });
}
void XShape::ReplaceGradientDirection(const QString& value)
{
    ReplaceWith([&] { gradientDirection = value; });
}
void XShape::ReplaceGradientRatio(double value)
{
    ReplaceWith([&] { GradientRatio = value; });
}
void XShape::ReplaceIsRoundRect(bool value)
{
    ReplaceWith([&] { isRoundRect = value; });
}
void XShape::ReplaceRadiusX(double value)
{
    ReplaceWith([&] { roundRectRadiusX = value; });
}
void XShape::ReplaceRadiusY(double value)
{
    ReplaceWith([&] { roundRectRadiusY = value; });
}
void XShape::ReplaceRoundTL(bool value)
{
    ReplaceWith([&] { roundRectApplyTopLeft = value; });
}
void XShape::ReplaceRoundTR(bool value)
{
    ReplaceWith([&] { roundRectApplyTopRight = value; });
}
void XShape::ReplaceRoundBL(bool value)
{
    ReplaceWith([&] { roundRectApplyBottomLeft = value; });
}
void XShape::ReplaceRoundBR(bool value)
{
    ReplaceWith([&] { roundRectApplyBottomRight = value; });
}
void XShape::ReplaceBackgroundColor(const QColor& value)
{
    ReplaceWith([&] { BackgroundColor = value; });
}
void XShape::ReplaceBarcode(const QString& value)
{
    ReplaceWith([&] { BarcodeValue = value; });
}
void XShape::ReplaceBarcodeCheck(int value)
{
    ReplaceWith([&] { BarcodeCheck = value; });
}
void XShape::ReplaceBarcodeEmbedded(int value)
{
    ReplaceWith([&] { BarcodeEmbedded = value; });
}
void XShape::ReplaceBarcodeFontName(const QString& value)
{
    ReplaceWith([&] { BarcodeFontName = value; });
}
void XShape::ReplaceBarcodeFontSize(double value)
{
    ReplaceWith([&] { BarcodeFontSize = value; });
}
void XShape::ReplaceBarcodeFontColor(const QColor& value)
{
    ReplaceWith([&] { BarcodeFontColor = value; });
}
void XShape::ReplaceBarcodePointSize(double value)
{
    ReplaceWith([&] {
        // Set before the call, since BoxFollowsSymbol takes no argument and can learn the new size
        // only from the field.
        PointSize = value;
        BoxFollowsSymbol();
    });
}
void XShape::ReplaceECC(const QString& value)
{
    // Another level can take another number of modules: the symbol keeps the box.
    ReplaceWith([&] {
        ECCLevel = value;
        // The shorter side is passed, so in an 80 by 60 box the symbol gets 60.
        SymbolFollowsBox(std::min(width, height));
    });
}
void XShape::ReplaceMask(const QString& value)
{
    ReplaceWith([&] { Mask = value; });
}

QString XShape::ReplaceWithRealNewLine(const QString& s)
{
    // Null stays null instead of turning into an empty text.
    if (s.isNull())
        return s;
    QString result = s;
    // The work is done on a copy, since replace changes the string it is called on. The token must
    // match in case, so "[Newline]" is left as it is.
    return result.replace(NewLineToken, CarriageReturnLineFeed, Qt::CaseSensitive);
}

QString XShape::ReplaceWithVirtualNewLine(const QString& s)
{
    if (s.isNull())
        return s;
    QString result = s;
    // A line feed without a carriage return is not converted. Text in which the user typed the
    // token itself comes back from ReplaceWithRealNewLine with a line break there.
    return result.replace(CarriageReturnLineFeed, NewLineToken, Qt::CaseSensitive);
}

std::shared_ptr<platform::ui::Geometry> XShape::BoxGeometry() const
{
    return std::make_shared<platform::ui::RectangleGeometry>(QRectF(x, y, width, height));
}

void XShape::CheckAndSetMinimumWidth()
{
    // The sign is kept, because a negative width tells that a drag crossed the fixed side, as
    // XLine::ExchangeHandles tests. So 0 becomes 0.1 and -0.05 becomes -0.1.
    constexpr double floor = 0.1;
    if (width >= 0 && width < floor)
        width = floor;
    else if (width < 0 && width > -floor)
        width = -floor;
}

void XShape::CheckAndSetMinimumHeight()
{
    // The limit depends on the shared anchor: a height of 4 grows to 10 while the anchor is above
    // the canvas origin, and stays 4 otherwise. The sign is kept as for the width.
    const double floor = anchor.y() < 0 ? 10.0 : 0.1;
    if (height >= 0 && height < floor)
        height = floor;
    else if (height < 0 && height > -floor)
        height = -floor;
}

bool XShape::SameState(const XShape& other) const
{
    const XShape& self = *this;
    // On references typeid gives the dynamic type. Overrides in derived kinds count on this test
    // before they cast `other` to their own class.
    if (typeid(self) != typeid(other))
        return false;
    // In the order of declaration, so that the comparison reads each object front to back.
    const auto fields = [](const XShape& s) {
        // The tuples hold references, so no strings or colours are copied, and comparing stops at
        // the first difference. Doubles must match exactly. A new field has to be added here, or a
        // change to it goes unnoticed.
        return std::tie(s.MaintainAspectRatio, s.x, s.y, s.width, s.height, s.strokeColor, s.isSymbolText,
                        s.isAutoResize, s.embellishCategory, s.embellishChar, s.forcedColoring, s.FontColor,
                        s.BackgroundColor, s.BarcodeFontColor, s.fontfillStyle, s.fontstartColor, s.fontendColor,
                        s.fontgradientDirection, s.fontGradientRatio, s.strokeStyle, s.fillStyle, s.startColor,
                        s.endColor, s.gradientDirection, s.isRoundRect, s.roundRectRadiusX, s.roundRectRadiusY,
                        s.roundRectApplyTopLeft, s.roundRectApplyTopRight, s.roundRectApplyBottomLeft,
                        s.roundRectApplyBottomRight, s.fillColor, s.Bold, s.Italic, s.Wrapping, s.Align, s.zIndex,
                        s.rotatedAngle, s.rotated, s.ImageFileName, s.GradientRatio, s.StrokeThickness, s.FillOpacity,
                        s.TextOpacity, s.TextValue, s.FontName, s.FontSize, s.ECCLevel, s.Mask, s.PointSize,
                        s.BarcodeValue, s.BarcodeHumanReadableValue, s.BarcodeName, s.BarcodeCheck, s.BarcodeEmbedded,
                        s.BarcodeFontName, s.BarcodeFontSize, s.DoNotCleanUp, s.InverseAspectRatio);
    };
    if (fields(*this) != fields(other))
        return false;
    // A text type is a name; each object that does not copy its type has a record of its own.
    if (bool(TextType) != bool(other.TextType) || (TextType && TextType->Name != other.TextType->Name))
        return false;
    // If either texture is missing, the objects match only when both are; two textures are
    // compared by SameAs, since clones hold separate records.
    if (!fontTexturePaint || !other.fontTexturePaint)
        return fontTexturePaint == other.fontTexturePaint;
    return fontTexturePaint->SameAs(*other.fontTexturePaint);
}

void XShape::CopyBoxStyleTo(XShape& target) const
{
    // Canvas, element and adorners are left out, so the target draws its own. Fields not listed
    // keep the target's values, and a Clone that needs them copies them itself, as XImage does
    // with its aspect ratio.
    target.x = x;
    target.y = y;
    target.width = width;
    target.height = height;
    target.StrokeThickness = StrokeThickness;
    target.FillOpacity = FillOpacity;
    target.strokeColor = strokeColor;
    target.zIndex = zIndex;
    target.rotated = rotated;
    target.rotatedAngle = rotatedAngle;
    target.strokeStyle = strokeStyle;
    target.fillStyle = fillStyle;
    target.startColor = startColor;
    target.endColor = endColor;
    target.gradientDirection = gradientDirection;
    target.GradientRatio = GradientRatio;
}

void XShape::CopyShapeStyleTo(XShape& target) const
{
    // Adds the fill colour and corner settings to the box style. The font texture is not included;
    // XRectangle clones it separately and XLine leaves it out.
    CopyBoxStyleTo(target);
    target.fillColor = fillColor;
    target.isRoundRect = isRoundRect;
    target.roundRectRadiusX = roundRectRadiusX;
    target.roundRectRadiusY = roundRectRadiusY;
    target.roundRectApplyTopLeft = roundRectApplyTopLeft;
    target.roundRectApplyTopRight = roundRectApplyTopRight;
    target.roundRectApplyBottomLeft = roundRectApplyBottomLeft;
    target.roundRectApplyBottomRight = roundRectApplyBottomRight;
}

} // namespace Rad::Iviru::XCanvas
