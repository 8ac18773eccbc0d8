#include "platform/ui/Geometry.h"

namespace platform::ui {

QPainterPath RectangleGeometry::ToPath() const
{
    QPainterPath path;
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
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& child : Children) {
        if (child)
            path.addPath(child->ToPath());
    }
    return path;
}

} // namespace platform::ui
