/*
 * Computes the numbers behind the page's drawing without touching a widget: grid lines and their
 * opacity, gradient stops and end points, dash patterns and ruler marks. Results depend on the
 * arguments alone, and callers turn them into elements. Grid and ruler build on 96 units to the
 * inch, which GridSpacing divides here and the ruler's caller passes in as a ready step.
 */
#include "designer/PageGeometry.h"

#include "canvas/XShape.h"

#include <cmath>

namespace Rad::Iviru::XCanvas::PageGeometry {

namespace {

// Far more than any screen needs; keeps a degenerate step from running away.
constexpr int MaximumMarks = 100000;

} // namespace

// Eight divisions to the inch give 96 / 8 = 12 units; four to the centimetre give 24 / 2.54, about
// 9.45.
double GridSpacing(int divisions, const QString& units)
{
    const int d = XShape::ClampGridDivisions(divisions, units);
    double spacing = 96.0 / d;
    if (units == QLatin1String("Centimeters"))
        spacing /= 2.54;
    return spacing;
}

QList<GridLine> GridLines(QSizeF size, int divisions, const QString& units, double rightEdgeX)
{
    // A document or setting may hold any count: the grid is drawn with the panel's range.
    const int d = XShape::ClampGridDivisions(divisions, units);
    // With an even count each half unit is major: for 8 divisions, every fourth line. An odd count
    // has no middle line, so all are major; testing that first also avoids a modulo by zero when d
    // is 1.
    const bool allMajor = d % 2 != 0;
    const int half = d / 2;
    const double spacing = GridSpacing(d, units);
    const double W = size.width();
    const double H = size.height();
    auto kind = [&](int i) { return allMajor || i % half == 0; };

    QList<GridLine> lines;
    // The loops stop short of the far edges, so the closing lines are added separately. At height
    // 96 and spacing 12 the last looped line is at 84.
    lines.append(GridLine{QLineF(0, H, W, H), true, MinorGridZ});
    for (int i = 0; i < MaximumMarks && i * spacing < H; ++i) {
        const double y = i * spacing;
        const bool major = kind(i);
        lines.append(GridLine{QLineF(0, y, W, y), major, major ? MajorGridZ : MinorGridZ});
    }
    lines.append(GridLine{QLineF(rightEdgeX, 0, rightEdgeX, H), true, MinorGridZ});
    for (int i = 0; i < MaximumMarks && i * spacing < W; ++i) {
        const double x = i * spacing;
        const bool major = kind(i);
        lines.append(GridLine{QLineF(x, 0, x, H), major, major ? MajorGridZ : MinorGridZ});
    }
    return lines;
}

// Full opacity for gradients and for solid fills in the listed colours, 0.3 for the rest. The
// match is exact and includes alpha, so a shade just beside a listed one gets 0.3.
double GridLineOpacity(const QString& fillStyle, const QColor& fillColor)
{
    if (fillStyle == QLatin1String("Gradient"))
        return 1.0;
    if (fillStyle != QLatin1String("Solid"))
        return 0.3;
    static const QRgb nearWhite[] = {
        0xFFFFFFFF, 0x00FFFFFF, 0xFFF5F5F5, 0xFFF5FFFA, 0xFFFFFAF0, 0xFFF8F8FF, 0xFFF0FFF0, 0xFFFFFFF0, 0xFFFFF0F5,
        0xFFE6E6FA, 0xFFE0FFFF, 0xFFFFFFE0, 0xFFFAF0E6, 0xFFFDF5E6, 0xFFF0F8FF, 0xFFFFF5EE, 0xFFFFFAFA, 0xFFF0FFFF,
    };
    for (QRgb c : nearWhite) {
        if (fillColor.rgba() == c)
            return 1.0;
    }
    return 0.3;
}

// Up to 50 the first stop stays at 0 and the second moves from 0.8 to 1; above 50 the second stays
// at 1 and the first moves from 0 towards 0.2. At 50 the stops are 0 and 1, so the halves meet
// without a jump.
std::pair<double, double> GradientStopOffsets(double r)
{
    if (r <= 50)
        return {0.0, (100.0 - (100.0 - 2.0 * r) / 5.0) / 100.0};
    return {((100.0 - 2.0 * (100.0 - r)) / 100.0) / 5.0, 1.0};
}

std::pair<QPointF, QPointF> GradientEndPoints(const QString& direction)
{
    if (direction == QLatin1String("Vertical"))
        return {QPointF(0, 0), QPointF(0, 1)};
    if (direction == QLatin1String("Forward Diagonal"))
        return {QPointF(0, 0), QPointF(1, 1)};
    if (direction == QLatin1String("Backward Diagonal"))
        return {QPointF(0, 1), QPointF(1, 0)};
    // Any other direction runs from left to right.
    return {QPointF(0, 0), QPointF(1, 0)};
}

std::optional<QList<double>> DashArray(const QString& style)
{
    if (style == QLatin1String("Dash"))
        return QList<double>{3, 1};
    if (style == QLatin1String("Dot"))
        return QList<double>{1, 1};
    if (style == QLatin1String("Dash Dot"))
        return QList<double>{3, 1, 1, 1};
    if (style == QLatin1String("Dash Dot Dot"))
        return QList<double>{3, 1, 1, 1, 1, 1};
    if (style == QLatin1String("Long Dash"))
        return QList<double>{5, 2};
    if (style == QLatin1String("Long Short Dash"))
        return QList<double>{5, 1, 3, 1};
    if (style == QLatin1String("Very Long Dash"))
        return QList<double>{10, 3};
    // No pattern for "Solid" or an unknown name.
    return std::nullopt;
}

RulerMarks ComputeRuler(const RulerInput& in)
{
    RulerMarks marks;
    // Written as a negated comparison so that a NaN step is turned away too.
    if (!(in.step > 0) || !std::isfinite(in.step) || !std::isfinite(in.origin) || in.divisions < 1)
        return marks;
    const int halfDiv = std::max(1, in.divisions / 2);
    const double m = in.measure(QStringLiteral("-")).width();
    auto tickLength = [&](int i) { return i % halfDiv == 0 ? 12.0 : 8.0; };
    // Horizontal numbers are centred on their tick; vertical ones end just before the longest
    // tick, 12 long.
    auto place = [&](const QString& text, double at, double extraLeft) {
        const QSizeF size = in.measure(text);
        if (in.horizontal)
            return QPointF(at - size.width() * 0.5 - extraLeft, -2);
        return QPointF(in.rulerSize - 12 - size.width() - 1, at - size.height() * 0.5);
    };

    // Marks from zero onwards. When the label's origin is scrolled out, the first ones fall before
    // the ruler and are skipped, yet they still count towards the maximum.
    for (int i = 0; i < MaximumMarks; ++i) {
        const double at = in.origin + i * in.step;
        if (!(at < in.limit))
            break;
        const bool visible = in.horizontal ? at >= 0 : at > 0;
        if (!visible)
            continue;
        marks.ticks.append(RulerTick{at, tickLength(i)});
        if (i % in.divisions == 0) {
            const QString text = QString::number(i / in.divisions);
            marks.numbers.append(RulerNumber{text, place(text, at, 0)});
        }
    }
    // Negative marks exist only if zero lies inside the ruler or beyond it. With origin 200, step
    // 14.4 and 10 divisions, "-1" lands at 200 - 144 = 56.
    if (in.origin > 0) {
        for (int i = 0; i < MaximumMarks; ++i) {
            const double at = in.origin - i * in.step;
            if (!(at > 0))
                break;
            // Positions fall as i grows, so one past the limit is skipped rather than ending the
            // loop. Zero belongs to the first pass.
            if (!(at < in.limit) || i == 0)
                continue;
            marks.ticks.append(RulerTick{at, tickLength(i)});
            if (i % in.divisions == 0) {
                const QString digits = QString::number(i / in.divisions);
                if (in.horizontal) {
                    // Centred on the digits, the sign standing in front.
                    marks.numbers.append(RulerNumber{QLatin1Char('-') + digits, place(digits, at, m)});
                } else {
                    const QString text = QLatin1Char('-') + digits;
                    marks.numbers.append(RulerNumber{text, place(text, at, 0)});
                }
            }
        }
    }
    return marks;
}

} // namespace Rad::Iviru::XCanvas::PageGeometry
