#pragma once
// A straight line along one diagonal of the object's box.

#include "canvas/XShape.h"

#include <utility>

namespace Rad::Iviru::XCanvas {

class XLine : public XShape {
public:
    XLine() = default;

    QString KindName() const override { return QStringLiteral("XLine"); }
    std::shared_ptr<XShape> Clone() const override;
    bool SameState(const XShape& other) const override;
    // From the top-left to the bottom-right corner when flip is 0, else from the bottom-left to the top-right;
    // straightened through the middle of the box on an axis no longer than the stroke is thick.
    std::shared_ptr<platform::ui::Geometry> GetGeometry() override;

    // Outline of the box, at least the stroke thick on each axis, and the two end handles of the diagonal.
    std::shared_ptr<UIElement> DrawBounding() override;
    std::shared_ptr<UIElement> DrawHandles() override;
    // The end handles (1 and 5, or 3 and 7 when flipped), the box and thin bands around a flat line as body.
    int ContainsPoint(const QPointF& pt) const override;
    using XShape::ContainsPoint;
    // Body move or end drag; an end that crosses the fixed end flips the line and keeps the drag on that end.
    void mouseMove(const QPointF& point) override;

    // The two ends of the line in canvas coordinates, and as printed: turned with the element when rotated.
    std::pair<QPointF, QPointF> EndPoints() const;
    std::pair<QPointF, QPointF> PrintEndPoints() const;

    // A line has no rotation handles: both are empty Paths.
    std::shared_ptr<UIElement> DrawRotationPointHandles() override { return std::make_shared<platform::ui::Path>(); }
    std::shared_ptr<UIElement> DrawRotationBarHandles() override { return std::make_shared<platform::ui::Path>(); }

    // Changes the diagonal.
    void FlipLine() { flip = flip == 0 ? 1 : 0; }

    int flip = 0;
    double hhs = 1.0; // stroke thickness of the last drawing of the line

protected:
    // Crossing the fixed end on one axis only puts the line on the other diagonal.
    void ExchangeHandles() override;
};

} // namespace Rad::Iviru::XCanvas
