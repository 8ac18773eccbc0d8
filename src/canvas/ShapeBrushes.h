#pragma once
// The fills that objects share: the two-stop gradient of a direction name and a ratio, used for the interior
// of shapes, the box and the glyphs of texts, and the page background.

#include "platform/ui/Brush.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <memory>
#include <utility>

namespace Rad::Iviru::XCanvas {

// Start and end point, relative to the painted area, of "Horizontal", "Vertical", "Forward Diagonal" and
// "Backward Diagonal"; any other name runs horizontally.
std::pair<QPointF, QPointF> GradientPoints(const QString& direction);

// Offsets of the two stops for a ratio of 0 to 100: up to 50 the first stop is at 0 and the second moves from
// 0.8 to 1; above 50 the second is at 1 and the first moves on to 0.2.
std::pair<double, double> GradientStopOffsets(double ratio);

std::shared_ptr<platform::ui::LinearGradientBrush> MakeGradientBrush(const QString& direction, const QColor& start,
                                                                     const QColor& end, double ratio);

} // namespace Rad::Iviru::XCanvas
