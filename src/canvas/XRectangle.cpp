/*
 * Builds the outline of a rectangle in canvas coordinates, either as the plain box or as one
 * closed figure running clockwise from the top edge. Each corner decides for itself whether the
 * edge before it stops short for an arc or runs to the corner.
 */
#include "canvas/XRectangle.h"

namespace Rad::Iviru::XCanvas {

std::shared_ptr<XShape> XRectangle::Clone() const
{
    auto copy = std::make_shared<XRectangle>();
    CopyShapeStyleTo(*copy);
    // The copy gets a texture record of its own, or none.
    copy->fontTexturePaint = fontTexturePaint ? fontTexturePaint->Clone() : nullptr;
    return copy;
}

std::shared_ptr<platform::ui::Geometry> XRectangle::GetGeometry()
{
    if (!isRoundRect)
        return BoxGeometry();

    // Radii are percentages of the box, used as they come (above 50 the arcs overlap).
    const double rx = roundRectRadiusX / 100 * width;
    // Each radius follows its own side, so 20 percent of a 200 by 50 box gives arcs 40 wide and 10
    // high.
    const double ry = roundRectRadiusY / 100 * height;
    const QSizeF radii(rx, ry);
    const auto arcTo = [&](const QPointF& end) {
        return platform::ui::ArcSegment{end, radii, 0, false, platform::ui::SweepDirection::Clockwise};
    };
    platform::ui::PathFigure figure;
    figure.StartPoint = QPointF(x + rx, y);
    // With a square top-left corner the last line ends at (x, y), and closing the figure draws the
    // missing piece of top edge to x + rx.
    figure.IsClosed = true;
    auto& segments = figure.Segments;
    segments.append(platform::ui::LineSegment{QPointF(x + width - (roundRectApplyTopRight ? rx : 0), y)});
    if (roundRectApplyTopRight)
        segments.append(arcTo(QPointF(x + width, y + ry)));
    segments.append(platform::ui::LineSegment{QPointF(x + width, y + height - (roundRectApplyBottomRight ? ry : 0))});
    if (roundRectApplyBottomRight)
        segments.append(arcTo(QPointF(x + width - rx, y + height)));
    segments.append(platform::ui::LineSegment{QPointF(x + (roundRectApplyBottomLeft ? rx : 0), y + height)});
    if (roundRectApplyBottomLeft)
        segments.append(arcTo(QPointF(x, y + height - ry)));
    segments.append(platform::ui::LineSegment{QPointF(x, y + (roundRectApplyTopLeft ? ry : 0))});
    if (roundRectApplyTopLeft)
        segments.append(arcTo(QPointF(x + rx, y)));

    auto geometry = std::make_shared<platform::ui::PathGeometry>();
    geometry->Figures.append(figure);
    return geometry;
}

} // namespace Rad::Iviru::XCanvas
