#pragma once
// Geometries that a Path draws: rectangle, ellipse, line and a group of them.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>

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

// Its children drawn together; where they overlap, the even-odd rule decides what is inside.
class GeometryGroup : public Geometry {
public:
    QPainterPath ToPath() const override;

    QList<std::shared_ptr<Geometry>> Children;
};

} // namespace platform::ui
