/*
 * Builds a QPainterPath from a geometry's current fields at every call, with nothing cached. A
 * group collects the paths of its children, while a figure is walked segment by segment. Each
 * segment starts where the path stands, so their order matters; arcs go through AppendArc, which
 * turns them into cubic curves.
 */
#include "platform/ui/Geometry.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace platform::ui {

QPainterPath RectangleGeometry::ToPath() const
{
    QPainterPath path;
    // A rectangle with negative width or height is turned into the same area with positive ones.
    path.addRect(Rect.normalized());
    return path;
}

QPainterPath EllipseGeometry::ToPath() const
{
    QPainterPath path;
    path.addEllipse(Center, RadiusX, RadiusY);
    return path;
}

QPainterPath LineGeometry::ToPath() const
{
    QPainterPath path(StartPoint);
    path.lineTo(EndPoint);
    return path;
}

QPainterPath GeometryGroup::ToPath() const
{
    QPainterPath path;
    // Set for the combined path, so a rectangle lying inside another one leaves a hole.
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& child : Children) {
        if (child)
            path.addPath(child->ToPath());
    }
    return path;
}

} // namespace platform::ui

namespace platform::ui {

namespace {

constexpr double Pi = 3.14159265358979323846;

double angleBetween(double ux, double uy, double vx, double vy)
{
    // Signed angle from u to v in radians, within -Pi to Pi: from (1, 0) to (0, 1) it is +Pi/2.
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

} // namespace

void AppendArc(QPainterPath& path, const ArcSegment& arc)
{
    const QPointF from = path.currentPosition();
    const QPointF to = arc.Point;
    double rx = std::abs(arc.Size.width());
    double ry = std::abs(arc.Size.height());
    // Equal end points fix no centre, so a full ellipse takes at least two arcs.
    if (from == to)
        return;
    // The negated comparisons also catch NaN, which would pass a plain test for <= 0.
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry)) {
        path.lineTo(to);
        return;
    }
    // From the end points to the centre, as the usual elliptical-arc construction goes.
    const double phi = arc.RotationAngle * Pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    // Above 1 the ellipse cannot span both points. From (0, 0) to (10, 0) with radii 2, x1 is -5
    // and reach 6.25, so both radii grow by 2.5 to 5.
    const double reach = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (reach > 1) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const double clockwise = arc.SweepDirection == SweepDirection::Clockwise;
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After scaling the numerator is zero but for rounding; the clamp keeps a tiny negative value
    // out of the square root.
    double factor = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0.0;
    // On screen (y down) a clockwise sweep is the positive angle direction.
    if (arc.IsLargeArc == bool(clockwise))
        factor = -factor;
    // The sign of factor picks one of the two possible centres. From (1, 0) to (0, 1) with radii
    // 1, small and clockwise, factor is 1 and the centre comes out at (0, 0).
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
    const double start = angleBetween(1, 0, ux, uy);
    double sweep = angleBetween(ux, uy, vx, vy);
    // The angle found is the shorter way round; a full turn is added or taken off when that runs
    // against the wanted direction.
    if (clockwise && sweep < 0)
        sweep += 2 * Pi;
    else if (!clockwise && sweep > 0)
        sweep -= 2 * Pi;

    // Drawn on the unit circle under the ellipse's own transform, in quarter steps at most.
    QTransform onEllipse;
    // QTransform applies the last call first: points are scaled, then rotated, then moved to the
    // centre.
    onEllipse.translate(cx, cy);
    onEllipse.rotateRadians(phi);
    onEllipse.scale(rx, ry);
    // The small deduction stops rounding from splitting an exact quarter turn in two.
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (Pi / 2) - 1e-9)));
    const double step = sweep / steps;
    // Length of the control handles on the unit circle, about 0.552 for a quarter turn; negative
    // for a negative sweep, which turns them the right way.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    double angle = start;
    for (int i = 0; i < steps; ++i) {
        const double next = angle + step;
        const QPointF c1(std::cos(angle) - handle * std::sin(angle), std::sin(angle) + handle * std::cos(angle));
        const QPointF c2(std::cos(next) + handle * std::sin(next), std::sin(next) - handle * std::cos(next));
        // The last step ends exactly on the given point, free of rounding.
        const QPointF end = i + 1 == steps ? to : onEllipse.map(QPointF(std::cos(next), std::sin(next)));
        path.cubicTo(onEllipse.map(c1), onEllipse.map(c2), end);
        angle = next;
    }
}

QPainterPath PathGeometry::ToPath() const
{
    QPainterPath path;
    for (const PathFigure& figure : Figures) {
        // Starts a new subpath, so figures are not joined to each other.
        path.moveTo(figure.StartPoint);
        for (const PathSegment& segment : figure.Segments) {
            if (const auto* line = std::get_if<LineSegment>(&segment))
                path.lineTo(line->Point);
            else
                AppendArc(path, std::get<ArcSegment>(segment));
        }
        if (figure.IsClosed)
            path.closeSubpath();
    }
    return path;
}

} // namespace platform::ui
