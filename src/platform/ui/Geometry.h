#pragma once
// Geometries that a Path draws: rectangle, ellipse, line, figures of line and arc segments, and a group of them.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <QSizeF>

#include <memory>
#include <variant>

namespace platform::ui {

class Geometry {
public:
    virtual ~Geometry() = default;
    // The outline in the geometry's own coordinates.
    virtual QPainterPath ToPath() const = 0;
    QRectF Bounds() const { return ToPath().boundingRect(); }
};

class RectangleGeometry : public Geometry {
public:
    RectangleGeometry() = default;
    explicit RectangleGeometry(const QRectF& rect) : Rect(rect) {}
    QPainterPath ToPath() const override;

    QRectF Rect;
};

class EllipseGeometry : public Geometry {
public:
    QPainterPath ToPath() const override;

    QPointF Center;
    double RadiusX = 0;
    double RadiusY = 0;
};

class LineGeometry : public Geometry {
public:
    QPainterPath ToPath() const override;

    QPointF StartPoint;
    QPointF EndPoint;
};

struct LineSegment {
    QPointF Point; // where the segment ends
};

enum class SweepDirection { Counterclockwise, Clockwise };

// An elliptical arc from the current point to Point, with radii Size turned by RotationAngle degrees; of the
// four arcs that fit, the large or small one in the sweep direction.
struct ArcSegment {
    QPointF Point;
    QSizeF Size;
    double RotationAngle = 0;
    bool IsLargeArc = false;
    platform::ui::SweepDirection SweepDirection = platform::ui::SweepDirection::Counterclockwise;
};

using PathSegment = std::variant<LineSegment, ArcSegment>;

struct PathFigure {
    QPointF StartPoint;
    QList<PathSegment> Segments;
    bool IsClosed = false;
};

class PathGeometry : public Geometry {
public:
    QPainterPath ToPath() const override;

    QList<PathFigure> Figures;
};

// Appends an arc from the path's current point to `arc.Point`. Radii too small to reach the end point are
// scaled up until they do; a zero radius gives a straight line.
void AppendArc(QPainterPath& path, const ArcSegment& arc);

// Its children drawn together; where they overlap, the even-odd rule decides what is inside.
class GeometryGroup : public Geometry {
public:
    QPainterPath ToPath() const override;

    QList<std::shared_ptr<Geometry>> Children;
};

} // namespace platform::ui
