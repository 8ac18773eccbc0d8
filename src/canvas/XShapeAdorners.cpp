// Selection adorners: the bounding outline, the resize handles, the rotation bar and the rotation point, their
// placement around the object's box, their turning with the object and their life on the canvas.

#include "canvas/XShape.h"

#include "app/state/XCanvasSingleton.h"
#include "platform/ui/Shape.h"

namespace Rad::Iviru::XCanvas {

using platform::ui::Canvas;
using platform::ui::GeometryGroup;
using platform::ui::LineGeometry;
using platform::ui::Path;
using platform::ui::RectangleGeometry;
using platform::ui::RotateTransform;
using platform::ui::SolidColorBrush;

namespace {

// Draws four adorners as canvas elements of their own beside the object's element and keeps each
// in a field. Geometry is built in local coordinates from the box size and the handle size, and
// the placing methods then add matching offsets from x and y, so a change to one side needs the
// same change on the other. ShowRedrawn puts a new drawing on the canvas, reusing the shown
// element where it can. Drawing, turning and placing are separate steps, and
// AddNewAdornersToCanvas runs them in that order.
constexpr double AdornerStroke = 0.5;

QColor darkGreen()
{
    return QColor::fromRgba(0xFF006400u);
}
QColor gray()
{
    return QColor::fromRgba(0xFF808080u);
}
QColor white()
{
    return QColor::fromRgba(0xFFFFFFFFu);
}

// Read anew on each call, so a changed size takes effect at the next drawing. Drawings and
// placements both depend on it and must see the same value.
double handleSize()
{
    return XCanvasSingleton::Instance().HandleSize;
}

std::shared_ptr<Path> adornerPath(double elementWidth, double elementHeight, const QColor& stroke, const QColor& fill)
{
    auto shape = std::make_shared<Path>();
    // The geometry carries its own margins inside the element. Stretching would scale it to the
    // element's size and move the squares off the points they mark.
    shape->Stretch = platform::ui::Stretch::None;
    shape->Stroke = std::make_shared<SolidColorBrush>(stroke);
    shape->StrokeThickness = AdornerStroke;
    shape->Fill = std::make_shared<SolidColorBrush>(fill);
    shape->SetWidth(elementWidth);
    shape->SetHeight(elementHeight);
    return shape;
}

void place(UIElement& element, double left, double top, int z)
{
    Canvas::SetLeft(element, left);
    Canvas::SetTop(element, top);
    Canvas::SetZIndex(element, z);
}

} // namespace

// White marks a multiple selection, so two selected objects both draw white handles. One object,
// an empty selection or no list at all gives dark green.
QColor XShape::HandleFill()
{
    const auto& selection = XCanvasSingleton::Instance().XSelectionList;
    return selection && selection->size() > 1 ? white() : darkGreen();
}

std::shared_ptr<UIElement> XShape::OutlineOf(double outlineWidth, double outlineHeight)
{
    auto outline = std::make_shared<platform::ui::Rectangle>();
    outline->Stroke = std::make_shared<SolidColorBrush>(Black());
    outline->StrokeThickness = AdornerStroke;
    outline->SetWidth(outlineWidth);
    outline->SetHeight(outlineHeight);
    return outline;
}

std::shared_ptr<UIElement> XShape::DrawBounding()
{
    return OutlineOf(width, height);
}

// The element starts one handle size outside the box, so a square drawn at half a handle size plus
// its point is centred on that point. With a size of 8 the element stands at x - 8 and the first
// square starts at 4, covering x - 4 to x + 4 on the canvas.
std::shared_ptr<UIElement> XShape::DrawHandles()
{
    const double hs = handleSize();
    const double hh = hs / 2;
    auto group = std::make_shared<GeometryGroup>();
    // Clockwise from the top-left corner, as the hit codes count them.
    const QPointF points[8] = {{0, 0},          {width / 2, 0},      {width, 0},  {width, height / 2},
                               {width, height}, {width / 2, height}, {0, height}, {0, height / 2}};
    for (int i = 0; i < 8; ++i) {
        // A kept ratio only offers the corners.
        if (MaintainAspectRatio && i % 2 == 1)
            continue;
        group->Children.append(
            std::make_shared<RectangleGeometry>(QRectF(hh + points[i].x(), hh + points[i].y(), hs, hs)));
    }
    // Two handle sizes more than the box leave the same margin on both sides, which keeps the
    // element's middle on the box centre. RotateHandles and RotateDiff turn about that middle.
    auto handles = adornerPath(width + 2 * hs, height + 2 * hs, Black(), HandleFill());
    handles->Data = std::move(group);
    return handles;
}

// Local x of half a handle size is the box centre, because SetupRotationBar places the element
// that far left of it. The marker spans a quarter to three quarters of a handle size and so sits
// on the centre.
std::shared_ptr<UIElement> XShape::DrawRotationBarHandles()
{
    const double hs = handleSize();
    const double hh = hs / 2;
    auto group = std::make_shared<GeometryGroup>();
    // The centre marker, then the bar from it to the rotation point.
    group->Children.append(std::make_shared<RectangleGeometry>(QRectF(hs / 4, height / 2 - hs / 4, hh, hh)));
    auto bar = std::make_shared<LineGeometry>();
    bar->StartPoint = QPointF(hs / 4, height / 2);
    // Ends where the square of DrawRotationPointHandles begins.
    bar->EndPoint = QPointF(0.75 * width, height / 2);
    group->Children.append(std::move(bar));
    auto shape = adornerPath(width + hh, height, gray(), gray());
    shape->Data = std::move(group);
    return shape;
}

std::shared_ptr<UIElement> XShape::DrawRotationPointHandles()
{
    const double hs = handleSize();
    const double hh = hs / 2;
    auto group = std::make_shared<GeometryGroup>();
    // The square's centre falls 1.25 widths right of x, where ContainsPoint looks for it. For
    // width 200 and size 8 the element stands at x + 96 and the square covers 150 to 158, so its
    // centre is at x + 250.
    group->Children.append(std::make_shared<RectangleGeometry>(QRectF(0.75 * width, height / 2 - hh, hs, hs)));
    auto shape = adornerPath(width + hh, height, Black(), HandleFill());
    shape->Data = std::move(group);
    return shape;
}

// Draws on first use only and afterwards returns the same element, even if the box has changed
// since. The other getters without "New" work alike.
std::shared_ptr<UIElement> XShape::GetBoundingAdornerElement()
{
    if (!adornerElement)
        adornerElement = DrawBounding();
    return adornerElement;
}

// Changes the field alone. An earlier outline is not taken off the canvas here, and the new one is
// neither added nor placed; ShowRedrawn is the way to exchange a shown adorner.
std::shared_ptr<UIElement> XShape::GetNewBoundingAdornerElement()
{
    adornerElement = DrawBounding();
    return adornerElement;
}

std::shared_ptr<UIElement> XShape::GetHandlesElement()
{
    if (!handlesElement)
        handlesElement = DrawHandles();
    return handlesElement;
}

std::shared_ptr<UIElement> XShape::GetNewHandlesElement()
{
    handlesElement = DrawHandles();
    return handlesElement;
}

std::shared_ptr<UIElement> XShape::GetRotationBarHandlesElement()
{
    if (!rotationHandlesElement)
        rotationHandlesElement = DrawRotationBarHandles();
    return rotationHandlesElement;
}

std::shared_ptr<UIElement> XShape::GetNewRotationBarHandlesElement()
{
    rotationHandlesElement = DrawRotationBarHandles();
    return rotationHandlesElement;
}

std::shared_ptr<UIElement> XShape::GetRotationPointHandlesElement()
{
    if (!rotationPointHandlesElement)
        rotationPointHandlesElement = DrawRotationPointHandles();
    return rotationPointHandlesElement;
}

std::shared_ptr<UIElement> XShape::GetNewRotationPointHandlesElement()
{
    rotationPointHandlesElement = DrawRotationPointHandles();
    return rotationPointHandlesElement;
}

void XShape::SetupBounding()
{
    place(*GetBoundingAdornerElement(), x, y, GetBoundingAdornerZIndex());
}

void XShape::SetupHandles()
{
    const double hs = handleSize();
    place(*GetHandlesElement(), x - hs, y - hs, GetHandlesZIndex());
}

void XShape::SetupRotationBar()
{
    place(*GetRotationBarHandlesElement(), x + width / 2 - handleSize() / 2, y, GetRotationHandlesZIndex());
}

void XShape::SetupRotationPoint()
{
    place(*GetRotationPointHandlesElement(), x + width / 2 - handleSize() / 2, y, GetRotationPointHandlesZIndex());
}

void XShape::AddAdornersToCanvas()
{
    AddNewAdornersToCanvas();
}

// Turning comes after drawing because an element that newly entered a field has no transform yet.
// The positions come last, when each field holds the element that stays.
void XShape::AddNewAdornersToCanvas()
{
    DrawAndAddAdorners();
    if (rotated)
        Rotate(rotatedAngle);
    SetupBounding();
    SetupRotationBar();
    SetupRotationPoint();
    SetupHandles();
}

std::array<std::shared_ptr<UIElement>, 4> XShape::AdornerElements()
{
    // Taken through the getters, so every field holds an element afterwards.
    return {GetBoundingAdornerElement(), GetHandlesElement(), GetRotationBarHandlesElement(),
            GetRotationPointHandlesElement()};
}

// The fields keep their elements, so the adorners can be shown again later. One that the getters
// draw just now has no parent and is passed over by TakeOffCanvas.
void XShape::RemoveAdornersFromCanvas()
{
    for (const auto& adorner : AdornerElements())
        TakeOffCanvas(adorner);
}

// Does nothing without a canvas or when both elements are the same. If old cannot take the drawing
// over, fresh replaces it among the children.
void XShape::ShowInPlaceOf(const std::shared_ptr<UIElement>& old, const std::shared_ptr<UIElement>& fresh)
{
    if (!MainCanvas || old == fresh)
        return;
    platform::ui::UIElementCollection& children = MainCanvas->Children();
    // A shape's element takes the new drawing over where it stands: the canvas keeps its children as they are.
    if (old && fresh && children.Contains(old) && old->TakeDrawingOf(*fresh)) {
        // GetNewElement may already have put fresh into the fields, but old is what remains on the
        // canvas. The fields must point back to it, or later moves would go to an element that is
        // not shown.
        if (element == fresh)
            element = old;
        if (path == fresh)
            path = std::static_pointer_cast<Path>(old);
        return;
    }
    // When Replace reports failure, fresh is still shown, but at the end of the children.
    if (!children.Replace(old, fresh)) {
        children.Remove(old);
        children.Append(fresh);
    }
}

void XShape::TakeOffCanvas(const std::shared_ptr<UIElement>& shown)
{
    // The parent check leaves alone an element that stands on no canvas or on another one.
    if (MainCanvas && shown && shown->parentItem() == MainCanvas.get())
        MainCanvas->Children().Remove(shown);
}

// The field is passed by reference because either outcome is possible: the old element stays and
// drawn is dropped, or drawn becomes the field's element. Callers must therefore read the field
// again afterwards. Without a canvas only the field changes.
void XShape::ShowRedrawn(std::shared_ptr<UIElement>& field, const std::shared_ptr<UIElement>& drawn)
{
    // Removing a child from the middle makes Qt renumber all its siblings at the next addition, which would
    // make redrawing every selected object's handles quadratic in the number of objects; an adorner shown or
    // kept hidden on the canvas takes the drawing over instead.
    if (MainCanvas && field && drawn && field->parentItem() == MainCanvas.get() && field->TakeDrawingOf(*drawn)) {
        platform::ui::UIElementCollection& children = MainCanvas->Children();
        // An element can have the canvas as its parent and still be missing from the children,
        // which is the hidden state; appending shows it again.
        if (!children.Contains(field))
            children.Append(field);
        return;
    }
    if (field)
        TakeOffCanvas(field);
    field = drawn;
    if (MainCanvas)
        MainCanvas->Children().Append(field);
}

void XShape::ReplaceHandles()
{
    GetHandlesElement();
    ShowRedrawn(handlesElement, DrawHandles());
    // Needed after the exchange, since the field may now hold an element that was never placed.
    // The turn is not set here; RotateHandles does that.
    SetupHandles();
}

void XShape::ReplaceRotationPoint()
{
    GetRotationPointHandlesElement();
    ShowRedrawn(rotationPointHandlesElement, DrawRotationPointHandles());
    SetupRotationPoint();
}

void XShape::RotateHandles()
{
    const double hs = handleSize();
    GetHandlesElement()->SetRenderTransform(RotateTransform{rotatedAngle, (width + 2 * hs) / 2, (height + 2 * hs) / 2});
}

// The pivot is the box centre in the element's own coordinates, so the point travels around the
// object instead of spinning in place.
void XShape::RotateRotationHandlePoint()
{
    GetRotationPointHandlesElement()->SetRenderTransform(RotateTransform{rotatedAngle, handleSize() / 2, height / 2});
}

void XShape::Rotate(double angle)
{
    RotateDiff(angle, QPointF(0, 0));
}

// Stores the angle but leaves the rotated flag to the caller. The offset shifts the pivot of the
// object's element only; the adorners keep turning about the box centre.
void XShape::RotateDiff(double angle, const QPointF& offset)
{
    rotatedAngle = angle;
    const double hs = handleSize();
    const RotateTransform boxTurn{angle, width / 2 + offset.x(), height / 2 + offset.y()};
    GetElement()->SetRenderTransform(boxTurn);
    // The outline always turns about the box centre, with the element when no offset applies.
    GetBoundingAdornerElement()->SetRenderTransform(RotateTransform{angle, width / 2, height / 2});

    GetHandlesElement();
    ShowRedrawn(handlesElement, DrawHandles());
    SetupHandles();
    // Set after ShowRedrawn, which may have exchanged the element. With width 100 and size 8 the
    // pivot is at 58, and the element stands at x - 8, which gives x + 50, the box centre.
    handlesElement->SetRenderTransform(RotateTransform{angle, (width + 2 * hs) / 2, (height + 2 * hs) / 2});

    const RotateTransform barTurn{angle, hs / 2, height / 2};
    GetRotationBarHandlesElement()->SetRenderTransform(barTurn);
    GetRotationPointHandlesElement()->SetRenderTransform(barTurn);
}

void XShape::RemoveElementAndAdorners()
{
    TakeOffCanvas(GetElement());
    RemoveAdornersFromCanvas();
}

// Expects the old element to be off the canvas already, as RemoveElementAndAdorners leaves it.
// Nothing is placed or turned here, so the caller has to follow with PlaceElementAndAdorners and,
// for a turned object, Rotate.
void XShape::AddRebuiltElementAndAdorners()
{
    const std::shared_ptr<UIElement> shown = GetNewElement();
    if (MainCanvas)
        MainCanvas->Children().Append(shown);
    DrawAndAddAdorners();
}

void XShape::DrawAndAddAdorners()
{
    ShowRedrawn(adornerElement, DrawBounding());
    ShowRedrawn(rotationHandlesElement, DrawRotationBarHandles());
    ShowRedrawn(rotationPointHandlesElement, DrawRotationPointHandles());
    ShowRedrawn(handlesElement, DrawHandles());
}

// Takes the size from before the change. Handles among the canvas children are the sign that the
// adorners are showing, so an object without them gets none. A change of position alone does not
// redraw.
void XShape::AdornersFollowBox(const QSizeF& before)
{
    // Only a changed box costs a redraw: a setter over a large selection mostly leaves every box as it was.
    if (QSizeF(width, height) == before || !MainCanvas || !MainCanvas->Children().Contains(handlesElement))
        return;
    AddNewAdornersToCanvas();
}

void XShape::PlaceElementAndAdorners()
{
    SetupShape();
    SetupBounding();
    SetupHandles();
    SetupRotationBar();
    SetupRotationPoint();
}

} // namespace Rad::Iviru::XCanvas
