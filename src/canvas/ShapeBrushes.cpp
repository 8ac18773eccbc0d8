/*
 * Turns a direction name and a ratio into a two-stop linear gradient: one helper gives the end
 * points, another the stop offsets, and MakeGradientBrush joins them with the colours.
 */
#include "canvas/ShapeBrushes.h"

namespace Rad::Iviru::XCanvas {

std::pair<QPointF, QPointF> GradientPoints(const QString& direction)
{
    if (direction == QLatin1String("Vertical"))
        return {QPointF(0, 0), QPointF(0, 1)};
    if (direction == QLatin1String("Forward Diagonal"))
        return {QPointF(0, 0), QPointF(1, 1)};
    if (direction == QLatin1String("Backward Diagonal"))
        return {QPointF(0, 1), QPointF(1, 0)};
    return {QPointF(0, 0), QPointF(1, 0)};
}

std::pair<double, double> GradientStopOffsets(double ratio)
{
    // Ratio 25 gives (100 - 50 / 5) / 100 = 0.9 for the second stop.
    if (ratio <= 50)
        return {0.0, (100 - (100 - 2 * ratio) / 5) / 100};
    // Ratio 75 gives (100 - 50) / 100 / 5 = 0.1 for the first stop.
    return {(100 - 2 * (100 - ratio)) / 100 / 5, 1.0};
}

std::shared_ptr<platform::ui::LinearGradientBrush> MakeGradientBrush(const QString& direction, const QColor& start,
                                                                     const QColor& end, double ratio)
{
    const auto [from, to] = GradientPoints(direction);
    const auto [first, second] = GradientStopOffsets(ratio);
    return std::make_shared<platform::ui::LinearGradientBrush>(
        from, to, QList<platform::ui::GradientStop>{{start, first}, {end, second}});
}

} // namespace Rad::Iviru::XCanvas
