#include "canvas/XEllipse.h"

namespace Rad::Iviru::XCanvas {

std::shared_ptr<XShape> XEllipse::Clone() const
{
    auto copy = std::make_shared<XEllipse>();
    // The corner fields go along although an ellipse draws none: the kind may change back in the panels.
    CopyShapeStyleTo(*copy);
    copy->fontTexturePaint = fontTexturePaint ? fontTexturePaint->Clone() : nullptr;
    return copy;
}

std::shared_ptr<platform::ui::Geometry> XEllipse::GetGeometry()
{
    auto geometry = std::make_shared<platform::ui::EllipseGeometry>();
    geometry->Center = QPointF(width / 2, height / 2);
    geometry->RadiusX = width / 2;
    geometry->RadiusY = height / 2;
    return geometry;
}

} // namespace Rad::Iviru::XCanvas
