/*
 * Treats a line as one diagonal of its box, with flip choosing which. Drawing, handles, hit
 * testing and end points each read flip, so they have to agree on its meaning: 0 runs from top
 * left to bottom right, other values from bottom left to top right. A drag changes the box, and
 * ExchangeHandles switches the diagonal when one side alone has turned negative. GetGeometry,
 * DrawBounding and DrawHandles also refresh hhs from the stroke thickness.
 */
#include "canvas/XLine.h"

#include "app/state/XCanvasSingleton.h"

namespace Rad::Iviru::XCanvas {

std::shared_ptr<XShape> XLine::Clone() const
{
    auto copy = std::make_shared<XLine>();
    CopyShapeStyleTo(*copy);
    copy->flip = flip;
    // A line takes no texture record along.
    return copy;
}

bool XLine::SameState(const XShape& other) const
{
    return XShape::SameState(other) && flip == static_cast<const XLine&>(other).flip;
}

std::shared_ptr<platform::ui::Geometry> XLine::GetGeometry()
{
    hhs = StrokeThickness;
    auto geometry = std::make_shared<platform::ui::LineGeometry>();
    if (flip == 0) {
        geometry->StartPoint = QPointF(x, y);
        geometry->EndPoint = QPointF(x + width, y + height);
    } else {
        geometry->StartPoint = QPointF(x, y + height);
        geometry->EndPoint = QPointF(x + width, y);
    }
    // A line no longer than its stroke is thick is drawn straight through the middle of the box.
    const QPointF centre(x + width / 2, y + height / 2);
    // The case of both axes comes first, or a tiny line would be caught by the next branch and not
    // shrink to a point. With stroke 3, a box 100 by 2 is drawn flat at y + 1 and a box 2 by 2 as
    // its centre.
    if (hhs >= height && hhs >= width) {
        geometry->StartPoint = centre;
        geometry->EndPoint = centre;
    } else if (hhs >= height) {
        geometry->StartPoint = QPointF(x, centre.y());
        geometry->EndPoint = QPointF(x + width, centre.y());
    } else if (hhs >= width) {
        geometry->StartPoint = QPointF(centre.x(), y);
        geometry->EndPoint = QPointF(centre.x(), y + height);
    }
    return geometry;
}

} // namespace Rad::Iviru::XCanvas

namespace Rad::Iviru::XCanvas {

using platform::ui::GeometryGroup;
using platform::ui::Path;
using platform::ui::RectangleGeometry;
using platform::ui::SolidColorBrush;

std::shared_ptr<UIElement> XLine::DrawBounding()
{
    // Only the frame is enlarged, not the box: 100 by 1 with stroke 4 gives an outline of 100 by
    // 4.
    hhs = StrokeThickness;
    // A flat line still gets a visible frame.
    return OutlineOf(width <= hhs ? hhs : width, height <= hhs ? hhs : height);
}

std::shared_ptr<UIElement> XLine::DrawHandles()
{
    hhs = StrokeThickness;
    const double hs = XCanvasSingleton::Instance().HandleSize;
    const double hh = hs / 2;
    // The squares run clockwise from the top left. Their centres start at (hs, hs), so the path's
    // origin lies one handle size outside the box: with hs 4 the first square spans 2 to 6.
    const QRectF squares[4] = {QRectF(hh, hh, hs, hs), QRectF(width + hh, hh, hs, hs),
                               QRectF(width + hh, height + hh, hs, hs), QRectF(hh, height + hh, hs, hs)};
    auto group = std::make_shared<GeometryGroup>();
    // Only the two ends of the diagonal carry handles.
    const int first = flip == 0 ? 0 : 1;
    // Opposite corners are two places apart in the table: 0 and 2, or 1 and 3 when flipped.
    group->Children.append(std::make_shared<RectangleGeometry>(squares[first]));
    group->Children.append(std::make_shared<RectangleGeometry>(squares[first + 2]));
    auto handles = std::make_shared<Path>();
    handles->Stretch = platform::ui::Stretch::None;
    handles->Fill = std::make_shared<SolidColorBrush>(HandleFill());
    handles->Stroke = std::make_shared<SolidColorBrush>(Black());
    handles->StrokeThickness = 0.5;
    handles->SetHeight(height + 2 * hs);
    handles->SetWidth(width + 2 * hs);
    handles->Data = std::move(group);
    return handles;
}

int XLine::ContainsPoint(const QPointF& pt) const
{
    const double o = HitHalfSize(XCanvasSingleton::Instance().HandleSize);
    const double s = 2 * o;
    const auto endSquare = [&](const QPointF& end) { return QRectF(end.x() - o, end.y() - o, s, s); };
    const auto [start, finish] = EndPoints();
    // The ends are tested before the body because their squares overlap the box, which would
    // otherwise take the hit.
    if (flip == 0) {
        if (RectContains(endSquare(start), pt))
            return HitTopLeft;
        if (RectContains(endSquare(finish), pt))
            return HitBottomRight;
    } else {
        if (RectContains(endSquare(finish), pt))
            return HitTopRight;
        if (RectContains(endSquare(start), pt))
            return HitBottomLeft;
    }
    if (RectContains(QRectF(x, y, width, height), pt))
        return HitBody;
    // A flat or narrow line is hard to hit: a band of 2 units around it counts as its body.
    if (height <= 2) {
        if (RectContains(QRectF(x, y - 2, width, height + 4), pt))
            return HitBody;
    } else if (width <= 2) {
        if (RectContains(QRectF(x - 2, y, width + 4, height), pt))
            return HitBody;
    }
    return HitNone;
}

void XLine::mouseMove(const QPointF& point)
{
    if (VexDragState == HitBody) {
        const QPointF d = point - anchor;
        if (!MoveRefused(d))
            ShiftElements(d);
        return;
    }
    // Any other drag state leaves the line untouched.
    if (VexDragState != HitTopLeft && VexDragState != HitTopRight && VexDragState != HitBottomRight
        && VexDragState != HitBottomLeft)
        return;
    // The dragged end moves, the other stays; the table of a corner resize does exactly that.
    RemoveElementAndAdorners();
    ResizeBy(point - anchor, false);
    AddRebuiltElementAndAdorners();
    // The next step counts from here: moving from 10 to 14 and then 15 resizes by 4, then 1.
    anchor = point;
    PlaceElementAndAdorners();
}

void XLine::ExchangeHandles()
{
    // Read before the base call, while the signs are still those the resize left. Width -5 with
    // height 20 flips the line; -5 with -20 keeps its diagonal.
    const bool acrossOneAxis = (width < 0) != (height < 0);
    XShape::ExchangeHandles();
    if (acrossOneAxis)
        FlipLine();
}

// These are the plain corners of the box, without the straightening that GetGeometry does for thin
// lines.
std::pair<QPointF, QPointF> XLine::EndPoints() const
{
    if (flip == 0)
        return {QPointF(x, y), QPointF(x + width, y + height)};
    return {QPointF(x, y + height), QPointF(x + width, y)};
}

std::pair<QPointF, QPointF> XLine::PrintEndPoints() const
{
    auto ends = EndPoints();
    if (rotated) {
        // The print copy turns with the element, about the box centre.
        const platform::ui::RotateTransform turn{rotatedAngle, x + width / 2, y + height / 2};
        // Both ends turn about the same centre, so the length stays: (0, 0) and (100, 0) turned by
        // 90 degrees lie at x = 50, with y at -50 and 50.
        ends = {turn.TransformPoint(ends.first), turn.TransformPoint(ends.second)};
    }
    return ends;
}

} // namespace Rad::Iviru::XCanvas
