// Hit testing: which handle, body or nothing a canvas point meets, the covered test of the designer's press,
// and marquee containment.

#include "canvas/XShape.h"

#include "app/state/XCanvasSingleton.h"

#include <algorithm>

namespace Rad::Iviru::XCanvas {

// Answers which part of an object a canvas point meets. The point is first turned back into the
// unrotated box, then compared with the handle squares and last with the body, giving a hit code
// that is negative for a miss. TopShapeAt combines this with ShapeBlocked, which looks at bodies
// alone, to choose among overlapping objects. DesignerPointer is shared by all objects and sets
// how large the squares are.
XShape::PointerInput XShape::DesignerPointer;

namespace {

QRectF squareAround(const QPointF& centre, double half)
{
    return QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
}

} // namespace

// Edges count as inside, and normalizing lets a rectangle of negative size match too.
bool XShape::RectContains(const QRectF& rect, const QPointF& p)
{
    const QRectF r = rect.normalized();
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

// This is half the side: size 8 gives squares 16 wide, or 48 in touch mode up to zoom 3.
double XShape::HitHalfSize(double handleSize)
{
    // Fingers get larger squares, until the zoom makes the drawn handles large enough.
    return DesignerPointer.TouchMode && DesignerPointer.zoomfactor <= 3.0 ? 3 * handleSize : handleSize;
}

QPointF XShape::ToBoxFrame(const QPointF& pt) const
{
    if (!rotated)
        return pt;
    const platform::ui::RotateTransform back{-rotatedAngle, x + width / 2, y + height / 2};
    return back.TransformPoint(pt);
}

// The first matching square wins, so the order decides where squares overlap. Edge handles are
// reported even with a kept ratio; mouseMove turns those into a move.
int XShape::ContainsPoint(const QPointF& pt) const
{
    const QPointF p = ToBoxFrame(pt);
    const double hs = XCanvasSingleton::Instance().HandleSize;
    const double a = HitHalfSize(hs);
    struct Square {
        int code;
        QPointF centre;
    };
    const Square squares[] = {
        {HitTopLeft, {x, y}},
        {HitTop, {x + width / 2, y}},
        {HitTopRight, {x + width, y}},
        {HitRight, {x + width, y + height / 2}},
        {HitBottomRight, {x + width, y + height}},
        {HitBottom, {x + width / 2, y + height}},
        {HitBottomLeft, {x, y + height}},
        {HitLeft, {x, y + height / 2}},
        {HitRotationPoint, {x + 1.25 * width, y + height / 2}},
    };
    const QPointF centre(x + width / 2, y + height / 2);
    for (const Square& square : squares) {
        if (RectContains(squareAround(square.centre, a), p)) {
            // The middle of a tiny object moves it rather than resizing it.
            return RectContains(squareAround(centre, hs / 2), p) ? HitBody : square.code;
        }
    }
    return RectContains(QRectF(x, y, width, height), p) ? HitBody : HitNone;
}

int XShape::ContainsPointSimple(const QPointF& pt) const
{
    return RectContains(QRectF(x, y, width, height), ToBoxFrame(pt)) ? HitBody : HitNone;
}

// Ignores rotation and excludes the edges, unlike the other overload.
bool XShape::ContainsPoint(double xx, double yy) const
{
    return x < xx && xx < x + width && y < yy && yy < y + height;
}

// Overlap is enough; full enclosure is not required. Sharing part of an edge counts, meeting in a
// single corner point does not. A turned object is tested by the upright bounds around it.
bool XShape::WithinRectangle(const QRectF& rec) const
{
    QRectF bounds = QRectF(x, y, width, height).normalized();
    if (rotated)
        bounds = platform::ui::RotateTransform{rotatedAngle, x + width / 2, y + height / 2}.TransformBounds(bounds);
    const QRectF marquee = rec.normalized();
    const double left = std::max(bounds.left(), marquee.left());
    const double right = std::min(bounds.right(), marquee.right());
    const double top = std::max(bounds.top(), marquee.top());
    const double bottom = std::min(bounds.bottom(), marquee.bottom());
    if (right < left || bottom < top)
        return false;
    return right - left > 0 || bottom - top > 0;
}

// Equal zIndex never covers, so an object cannot block itself.
bool XShape::ShapeBlocked(const QList<std::shared_ptr<XShape>>& shapes, const XShape& shape, const QPointF& point)
{
    return std::any_of(shapes.begin(), shapes.end(), [&](const std::shared_ptr<XShape>& other) {
        return other && other->zIndex > shape.zIndex && other->ContainsPointSimple(point) == HitBody;
    });
}

// A handle hit counts here, but only bodies cover. Among equal zIndex the earlier list entry wins.
std::shared_ptr<XShape> XShape::TopShapeAt(const QList<std::shared_ptr<XShape>>& shapes, const QPointF& point)
{
    std::shared_ptr<XShape> best;
    for (const auto& shape : shapes) {
        if (!shape || shape->ContainsPoint(point) < 0)
            continue;
        // Only a strictly higher object can take over, so the covered test runs for those alone.
        if (best && shape->zIndex <= best->zIndex)
            continue;
        if (!ShapeBlocked(shapes, *shape, point))
            best = shape;
    }
    return best;
}

} // namespace Rad::Iviru::XCanvas
