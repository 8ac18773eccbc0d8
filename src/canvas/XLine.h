#pragma once
// A straight line along one diagonal of the object's box.

#include "canvas/XShape.h"

namespace Rad::Iviru::XCanvas {

class XLine : public XShape {
public:
    XLine() = default;

    QString KindName() const override { return QStringLiteral("XLine"); }
    std::shared_ptr<XShape> Clone() const override;
    // From the top-left to the bottom-right corner when flip is 0, else from the bottom-left to the top-right;
    // straightened through the middle of the box on an axis no longer than the stroke is thick.
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override;

    // A line has no rotation handles: both are empty Paths.
    std::shared_ptr<UIElement> DrawRotationPointHandles() override { return std::make_shared<platform::ui::Path>(); }
    std::shared_ptr<UIElement> DrawRotationBarHandles() override { return std::make_shared<platform::ui::Path>(); }

    // Changes the diagonal.
    void FlipLine() { flip = flip == 0 ? 1 : 0; }

    int flip = 0;
    double hhs = 1.0; // stroke thickness of the last drawing of the line
};

} // namespace Rad::Iviru::XCanvas
