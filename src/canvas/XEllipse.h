#pragma once
// An ellipse filling the object's box.

#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

class XEllipse : public XShape {
public:
    XEllipse() = default;

    QString KindName() const override { return QStringLiteral("XEllipse"); }
    std::shared_ptr<XShape> Clone() const override;
    // Centred in the box, relative to it: centre (width / 2, height / 2), radii half the box.
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override;
};

} // namespace Rad::Iviru::XCanvas
