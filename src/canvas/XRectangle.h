#pragma once
// A rectangle on the label; its corners may be rounded.

#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

class XRectangle : public XShape {
public:
    XRectangle() = default;

    QString KindName() const override { return QStringLiteral("XRectangle"); }
    std::shared_ptr<XShape> Clone() const override;
    // The box (x, y, width, height) in canvas coordinates; with rounded corners a figure of lines and quarter
    // arcs of radii roundRectRadiusX and roundRectRadiusY percent of the box, for the corners that apply.
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override;
};

} // namespace Rad::Iviru::XCanvas
