#include "canvas/XLine.h"

namespace Rad::Iviru::XCanvas {

std::shared_ptr<XShape> XLine::Clone() const
{
    auto copy = std::make_shared<XLine>();
    CopyShapeStyleTo(*copy);
    copy->flip = flip;
    // A line takes no texture record along.
    return copy;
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
