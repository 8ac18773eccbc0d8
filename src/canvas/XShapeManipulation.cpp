// Pointer manipulation: the press, move and release protocol, moving, resizing with and without a kept ratio,
// the handle exchange, the keyboard nudge, rotation by the rotation point and resizing a rotated object.

#include "canvas/XShape.h"

#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"

#include <algorithm>
#include <cmath>

namespace Rad::Iviru::XCanvas {

using platform::ui::Canvas;

namespace {

// How far beyond the canvas an object may be moved, measured from its near edge.
constexpr double MoveBound = 150;
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double Pi = 3.141592653589793;

double handleSize()
{
    return XCanvasSingleton::Instance().HandleSize;
}

bool isCorner(int state)
{
    return state == XShape::HitTopLeft || state == XShape::HitTopRight || state == XShape::HitBottomRight
           || state == XShape::HitBottomLeft;
}

// The handle that lies across the vertical axis, and across the horizontal axis.
int mirroredAcrossVertical(int state)
{
    switch (state) {
    case XShape::HitTopLeft: return XShape::HitTopRight;
    case XShape::HitTopRight: return XShape::HitTopLeft;
    case XShape::HitRight: return XShape::HitLeft;
    case XShape::HitLeft: return XShape::HitRight;
    case XShape::HitBottomRight: return XShape::HitBottomLeft;
    case XShape::HitBottomLeft: return XShape::HitBottomRight;
    default: return state;
    }
}

int mirroredAcrossHorizontal(int state)
{
    switch (state) {
    case XShape::HitTopLeft: return XShape::HitBottomLeft;
    case XShape::HitBottomLeft: return XShape::HitTopLeft;
    case XShape::HitTop: return XShape::HitBottom;
    case XShape::HitBottom: return XShape::HitTop;
    case XShape::HitTopRight: return XShape::HitBottomRight;
    case XShape::HitBottomRight: return XShape::HitTopRight;
    default: return state;
    }
}

// Angles within a degree of a quarter turn snap onto it (open bounds).
double snapAngle(double a)
{
    // The open bounds leave exactly 89 as it is, while 89.2 becomes 90. RotateTowards yields
    // angles from -90 to 270, which these targets span.
    for (double target : {0.0, 90.0, -90.0, 180.0, 270.0}) {
        if (a > target - 1 && a < target + 1)
            return target;
    }
    return a;
}

} // namespace

// A miss leaves a negative state, which mouseMove ignores, and keeps the old anchor.
void XShape::mouseDown(const QPointF& point)
{
    VexDragState = ContainsPoint(point);
    if (VexDragState >= 0)
        anchor = point;
}

// Each side is tested only when the step heads towards it, so an object already beyond a bound can
// still be brought back. With width 100, a step left is refused once it would put x below -250.
bool XShape::MoveRefused(const QPointF& d) const
{
    // Without a canvas the size is NaN, and comparisons with NaN are false, so the right and
    // bottom bounds then refuse nothing.
    const double canvasWidth = MainCanvas ? MainCanvas->Width() : std::nan("");
    const double canvasHeight = MainCanvas ? MainCanvas->Height() : std::nan("");
    if (d.x() < 0 && x + d.x() < -width - MoveBound)
        return true;
    if (d.y() < 0 && y + d.y() < -height - MoveBound)
        return true;
    if (d.x() > 0 && x + d.x() + width > canvasWidth + width + MoveBound)
        return true;
    if (d.y() > 0 && y + d.y() + height > canvasHeight + height + MoveBound)
        return true;
    return false;
}

// Stage 0 fetches the object's own members, stage 1 the elements they point to, and any other
// stage the scene records of those. Each stage reads pointers the one before has fetched, so they
// belong in that order. These are hints only and change no result.
void XShape::PrefetchForMove(int stage) const
{
    if (stage == 0) {
        __builtin_prefetch(&x);
        __builtin_prefetch(&element);
        __builtin_prefetch(&rotationPointHandlesElement);
        __builtin_prefetch(&MainCanvas);
        return;
    }
    for (const auto* shown :
         {&element, &adornerElement, &handlesElement, &rotationHandlesElement, &rotationPointHandlesElement}) {
        // The fields are read directly, without the getters, so an adorner not drawn yet may be
        // null.
        if (!*shown)
            continue;
        if (stage == 1)
            (*shown)->PrefetchElement();
        else
            (*shown)->PrefetchSceneRecord();
    }
}

// Moves the element and its adorners without redrawing or turning them. The offsets must equal
// those of SetupHandles, SetupRotationBar and SetupRotationPoint, or the adorners would jump at
// the next placement.
void XShape::ShiftElements(const QPointF& d)
{
    const double hs = handleSize();
    const double left = x + d.x();
    const double top = y + d.y();
    for (const auto& shown : {GetElement(), GetBoundingAdornerElement()})
        Canvas::SetPosition(*shown, left, top);
    Canvas::SetPosition(*GetHandlesElement(), left - hs, top - hs);
    for (const auto& rotation : {GetRotationBarHandlesElement(), GetRotationPointHandlesElement()})
        Canvas::SetPosition(*rotation, left + width / 2 - hs / 2, top);
    x = left;
    y = top;
}

void XShape::mouseMove(const QPointF& point)
{
    // A kept ratio has no edge handles to pull: the drag moves the object instead.
    if (MaintainAspectRatio
        && (VexDragState == HitTop || VexDragState == HitRight || VexDragState == HitBottom || VexDragState == HitLeft))
        VexDragState = HitBody;

    if (VexDragState == HitBody) {
        const QPointF d = point - anchor;
        if (!MoveRefused(d))
            ShiftElements(d);
        return;
    }
    if (VexDragState == HitRotationPoint) {
        RotateTowards(point);
        return;
    }
    if (VexDragState < HitTopLeft || VexDragState > HitLeft)
        return;

    const QPointF d = point - anchor;
    // The drag is a direction, not a position, so it is turned back about the origin. At 90
    // degrees a pull of (0, 10) becomes (10, 0) along the object's own axes.
    if (rotated)
        dxdiff = platform::ui::RotateTransform{-rotatedAngle, 0, 0}.TransformPoint(d);
    // Element and adorners come off before the box changes and are rebuilt from the new size. A
    // turned object is not resized here: SetupRotatedShape does that after the rebuild, from
    // dxdiff.
    RemoveElementAndAdorners();
    if (!rotated)
        ResizeBy(d, MaintainAspectRatio);
    AddRebuiltElementAndAdorners();
    if (rotated) {
        // The rebuilt element needs its turn again.
        Rotate(rotatedAngle);
        SetupRotatedShape();
    } else {
        SetupShape();
    }
    // Each resize step applies only the distance since the last one, so the anchor has to follow
    // the pointer.
    anchor = point;
    PlaceElementAndAdorners();
}

void XShape::mouseMoveSelection(const QList<std::shared_ptr<XShape>>& selection, const QPointF& point)
{
    // A group keeps its spacing: when one member would pass the bound, the whole step is refused.
    const QPointF d = point - anchor;
    // The whole selection is checked before anything moves. Only members dragged by their body
    // have a say, and the step is measured from this object's anchor.
    const bool refused = std::any_of(selection.begin(), selection.end(), [&](const std::shared_ptr<XShape>& shape) {
        return shape && shape->VexDragState == HitBody && shape->MoveRefused(d);
    });
    if (refused)
        return;
    for (const auto& shape : selection) {
        if (shape)
            shape->mouseMove(point);
    }
}

// Works on an unturned box: first the size, then the ratio and the minimum size, then the
// position, so that the edge opposite the handle stays. The handle exchange comes last because it
// needs the final signs of both sizes.
void XShape::ResizeBy(const QPointF& d, bool keepRatio)
{
    const double dx = d.x();
    const double dy = d.y();
    const int state = VexDragState;
    switch (state) {
    case HitTopLeft:
        width -= dx;
        height -= dy;
        break;
    case HitTop: height -= dy; break;
    case HitTopRight:
        width += dx;
        height -= dy;
        break;
    case HitRight: width += dx; break;
    case HitBottomRight:
        width += dx;
        height += dy;
        break;
    case HitBottom: height += dy; break;
    case HitBottomLeft:
        width -= dx;
        height += dy;
        break;
    case HitLeft: width -= dx; break;
    default: return;
    }
    double dh = 0;
    if (keepRatio && isCorner(state)) {
        // The width leads. Pulling the top-left corner of a 100 by 50 box by (-10, 0) with an
        // inverse ratio of 0.5 gives width 110 and height 55, so dh is 5; y falls by 5 and the
        // bottom edge stays where it was.
        const double kept = width * GetInverseAspectRatio();
        // Pulled at the top, the bottom edge stays: the top moves by the height the ratio added.
        if (state == HitTopLeft || state == HitTopRight)
            dh = kept - height;
        height = kept;
    }
    CheckAndSetMinimumHeight();
    CheckAndSetMinimumWidth();
    switch (state) {
    case HitTopLeft:
        x += dx;
        y += dy - dh;
        break;
    case HitTop: y += dy; break;
    case HitTopRight: y += dy - dh; break;
    case HitBottomLeft:
    case HitLeft: x += dx; break;
    default: break;
    }
    ExchangeHandles();
}

// Turns a box pulled through itself into one of positive size and passes the drag to the mirrored
// handle. A right handle pulled 50 to the left on a box at x 100 with width 20 gives width -30;
// this becomes x 70 with width 30, and the left handle is now held.
void XShape::ExchangeHandles()
{
    int state = VexDragState;
    if (width < 0) {
        width = -width;
        x -= width;
        state = mirroredAcrossVertical(state);
    }
    if (height < 0) {
        height = -height;
        y -= height;
        state = mirroredAcrossHorizontal(state);
    }
    if (VexDragState >= HitTopLeft && VexDragState <= HitLeft)
        VexDragState = state;
}

void XShape::SwapHandlesWhenWidthHeightNegative()
{
    CheckAndSetMinimumHeight();
    CheckAndSetMinimumWidth();
    ExchangeHandles();
}

// The rotation point lies to the right of the centre at angle 0, so the direction from the centre
// to the pointer is the new angle itself, with positive angles going downwards.
void XShape::RotateTowards(const QPointF& point)
{
    const double cx = x + width / 2;
    const double cy = y + height / 2;
    const double dx = point.x() - cx;
    const double dy = point.y() - cy;
    // On the centre there is no direction: the object keeps its angle.
    if (dx == 0 && dy == 0)
        return;
    double a;
    // A pointer straight above or below would divide by zero in the slope.
    if (dx == 0) {
        a = dy > 0 ? 90 : -90;
    } else {
        // Only the size of the slope's angle is taken; the signs of dx and dy then choose the
        // quadrant. An offset of (-10, 10) gives t = 45 and an angle of 135, and (-10, -10) gives
        // 225.
        const double t = std::abs(std::atan(dy / dx) * DegreesPerRadian);
        if (dx > 0)
            a = dy < 0 ? -t : t;
        else
            a = dy < 0 ? 180 + t : 180 - t;
    }
    a = snapAngle(a);
    // An object that was turned must still go through Rotate at 0, which clears the turn from its
    // elements. One that was not turned and stays at 0 skips the redraw.
    if (rotated || a != 0) {
        Rotate(a);
        rotated = a != 0;
        rotatedAngle = a;
    } else {
        rotated = false;
        rotatedAngle = 0;
    }
}

// Uses dxdiff, which mouseMove sets just before. A corner runs both halves, height first, and each
// half rebuilds the element for its new size.
void XShape::SetupRotatedShape()
{
    if (!rotated)
        return;
    const double r = rotatedAngle * Pi / 180;
    const double dX = dxdiff.x();
    const double dY = dxdiff.y();
    // Read once, because the exchanges below may change VexDragState while both halves still
    // belong to the handle that was pulled.
    const int state = VexDragState;
    const bool top = state == HitTopLeft || state == HitTop || state == HitTopRight;
    const bool bottom = state == HitBottomRight || state == HitBottom || state == HitBottomLeft;
    const bool left = state == HitTopLeft || state == HitBottomLeft || state == HitLeft;
    const bool right = state == HitTopRight || state == HitRight || state == HitBottomRight;

    // The pulled edge moves by the local delta and the centre by half of it along the turned axis, so the
    // opposite edge stays where it is on screen.
    if (top || bottom) {
        height += top ? -dY : dY;
        // For a 100 by 40 box at the origin turned by 90 degrees, a bottom pull of 10 gives height
        // 50, x -5 and y -5. The centre goes from (50, 20) to (45, 20), and the opposite edge
        // stays at 70 on screen.
        x -= std::sin(r) * dY / 2;
        y += (top ? dY / 2 : -dY / 2) + std::cos(r) * dY / 2;
        SwapHandlesWhenWidthHeightNegative();
        SetupShape();
        ReplaceHeight(height);
    }
    if (left || right) {
        width += left ? -dX : dX;
        x += (left ? dX / 2 : -dX / 2) + std::cos(r) * dX / 2;
        y += std::sin(r) * dX / 2;
        SwapHandlesWhenWidthHeightNegative();
        SetupShape();
        ReplaceWidth(width);
    }
}

// The field is this object's width or height. Calling it with the value already stored is still
// useful, since it rebuilds the element and adorners, as SetupRotatedShape does.
void XShape::ReplaceSize(double& field, double value)
{
    // Held before the new element is made, so that ShowInPlaceOf knows which one to exchange.
    const std::shared_ptr<UIElement> old = GetElement();
    field = value;
    SymbolFollowsBox(value);
    ShowInPlaceOf(old, GetNewElement());
    SetupShape();
    // Redrawn where they stand, and shown (also when they were not before).
    AddAdornersToCanvas();
}

void XShape::ReplaceWidth(double value)
{
    ReplaceSize(width, value);
}
void XShape::ReplaceHeight(double value)
{
    ReplaceSize(height, value);
}

// The grid settings are stored first because the plain release reads them. In inches 12 divisions
// become 10, in centimetres 5, and zero or less gives 4.
void XShape::mouseUp(bool snap, int divisions)
{
    snapToGrid = snap;
    divisionsPerInch = ClampGridDivisions(divisions, Util::XSingleton::Instance().Units);
    mouseUp();
}

// A moved object snaps only when it is selected and unturned. A resize snaps only without a kept
// ratio, since SnapResizeToGrid changes width and height independently.
void XShape::mouseUp()
{
    if (VexDragState == HitBody) {
        if (rotatedAngle == 0 && snapToGrid && Selected)
            SnapToGrid();
    } else if (VexDragState >= HitTopLeft && VexDragState <= HitLeft) {
        if (snapToGrid && !MaintainAspectRatio && !rotated)
            SnapResizeToGrid();
    }
    // Cleared last: SnapResizeToGrid still reads the state to find the pulled handle.
    VexDragState = HitNone;
}

// Nudges by one unit within the same bounds as MoveRefused, without needing a press. An unknown
// direction gives a zero step, which leaves the position as it is.
void XShape::Move(const QString& direction)
{
    const double canvasWidth = MainCanvas ? MainCanvas->Width() : std::nan("");
    const double canvasHeight = MainCanvas ? MainCanvas->Height() : std::nan("");
    QPointF d(0, 0);
    if (direction == QLatin1String("Up")) {
        if (y - 1 < -height - MoveBound)
            return;
        d = QPointF(0, -1);
    } else if (direction == QLatin1String("Down")) {
        if (y + 1 > canvasHeight + MoveBound)
            return;
        d = QPointF(0, 1);
    } else if (direction == QLatin1String("Left")) {
        if (x - 1 < -width - MoveBound)
            return;
        d = QPointF(-1, 0);
    } else if (direction == QLatin1String("Right")) {
        if (x + 1 > canvasWidth + MoveBound)
            return;
        d = QPointF(1, 0);
    }
    ShiftElements(d);
}

void XShape::SetHeightBaseOnAspectRatio()
{
    if (MaintainAspectRatio)
        height = width * GetInverseAspectRatio();
}

// Returns how much the height grew, negative when it shrank, so a caller can shift y to hold the
// bottom edge. Height 50 with width 120 and an inverse ratio of 0.5 becomes 60 and returns 10.
double XShape::SetHeightBaseOnAspectRatioAndGetDiffHeight()
{
    if (!MaintainAspectRatio)
        return 0;
    const double before = height;
    SetHeightBaseOnAspectRatio();
    return height - before;
}

void XShape::OffsetPos(double dx, double dy)
{
    x += dx;
    y += dy;
}

void XShape::SetSize(double newWidth, double newHeight)
{
    width = newWidth;
    height = newHeight;
}

// Like OffsetPos and SetSize, this writes the fields only. The canvas shows the new box after the
// element and adorners are redrawn and placed.
void XShape::SetBounds(double newX, double newY, double newWidth, double newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

} // namespace Rad::Iviru::XCanvas
