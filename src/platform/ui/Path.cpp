/*
 * Copies a path's drawing from another path and gives the inherited bounds and painting code its
 * outline, in place or stretched to the box.
 */
#include "platform/ui/Path.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// The scale of one axis of a Fill stretch; an axis without extent keeps its scale.
double axisScale(double from, double to)
{
    return from > 0 && to > 0 ? to / from : 1.0;
}

} // namespace

bool Path::TakeDrawingOf(const UIElement& other)
{
    if (!takeShapeOf(other))
        return false;
    const auto& from = static_cast<const Path&>(other);
    Data.SetUnannounced(from.Data);
    Stretch.SetUnannounced(from.Stretch);
    return true;
}

QPainterPath Path::RenderedPath() const
{
    if (!Data)
        return {};
    const QPainterPath source = Data.Get()->ToPath();
    if (Stretch != platform::ui::Stretch::Fill || !std::isfinite(Width()) || !std::isfinite(Height()))
        return source;
    const QRectF from = source.boundingRect();
    const double inset = HalfStroke();
    const QRectF to(inset, inset, std::max(0.0, Width() - 2 * inset), std::max(0.0, Height() - 2 * inset));
    // The call made last acts on points first: move to the origin, scale, then move to the inset
    // corner. Bounds 10..30 in a box 44 wide with half stroke 2 scale by 40 / 20 = 2 and land on
    // 2..42.
    QTransform map;
    map.translate(to.left(), to.top());
    map.scale(axisScale(from.width(), to.width()), axisScale(from.height(), to.height()));
    map.translate(-from.left(), -from.top());
    return map.map(source);
}

} // namespace platform::ui
