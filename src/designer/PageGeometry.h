#pragma once
// The arithmetic of the label view, free of widgets: grid lines, ruler ticks and numbers, the stops of a
// gradient page background, the grid's opacity over a background, and the label border's dash patterns.

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace Rad::Iviru::XCanvas::PageGeometry {

// Named colours of the view.
inline QColor Black()
{
    return QColor::fromRgba(0xFF000000u);
}
inline QColor White()
{
    return QColor::fromRgba(0xFFFFFFFFu);
}
inline QColor WhiteSmoke()
{
    return QColor::fromRgba(0xFFF5F5F5u);
}
inline QColor LightGray()
{
    return QColor::fromRgba(0xFFD3D3D3u);
}
inline QColor Gray()
{
    return QColor::fromRgba(0xFF808080u);
}
inline QColor Transparent()
{
    return QColor::fromRgba(0x00FFFFFFu);
}

constexpr int MajorGridZ = -9997;
constexpr int MinorGridZ = -9998;
constexpr int BorderZ = -9992;
constexpr int MarqueeZ = 20000;

struct GridLine {
    QLineF line;
    bool major = false; // LightGray; the others are WhiteSmoke
    int zIndex = MinorGridZ;
    QColor color() const { return major ? LightGray() : WhiteSmoke(); }
};

// The grid of a canvas of `size`: the bottom edge, the horizontal lines, the right edge at `rightEdgeX`, the
// vertical lines. `divisions` counts per inch, or per centimetre when `units` is "Centimeters", kept to the
// grid panel's range (1 to 10, or 1 to 5): 0 or less draws 4, more than the range its top.
QList<GridLine> GridLines(QSizeF size, int divisions, const QString& units, double rightEdgeX);

// The spacing of those lines in canvas units.
double GridSpacing(int divisions, const QString& units);

// The grid opacity over a page background: full over near-white solid fills and over gradients, else 0.3.
double GridLineOpacity(const QString& fillStyle, const QColor& fillColor);

// The two stop offsets of a gradient background for a ratio of 0 to 100.
std::pair<double, double> GradientStopOffsets(double ratio);
// Start and end of a gradient background in the brush's relative coordinates.
std::pair<QPointF, QPointF> GradientEndPoints(const QString& direction);

// Dash pattern in stroke thicknesses for a stroke style name; none for "Solid" and unknown names.
std::optional<QList<double>> DashArray(const QString& strokeStyle);

struct RulerTick {
    double position = 0; // along the ruler
    double length = 8; // 12 on half units
};
struct RulerNumber {
    QString text;
    QPointF topLeft;
};
struct RulerMarks {
    QList<RulerTick> ticks;
    QList<RulerNumber> numbers;
};

struct RulerInput {
    bool horizontal = true;
    double limit = 0; // the ruler's length on screen (window width or height)
    double origin = 0; // where 0 lies
    double step = 0; // screen distance between ticks
    int divisions = 10; // ticks per unit
    double rulerSize = 25; // rulerWidth for the vertical ruler; numbers sit left of its ticks
    std::function<QSizeF(const QString&)> measure; // a number's size in the ruler's font
};

// Ticks every step, long ones every half unit, numbers every unit: positive from the origin on, negative
// before it.
RulerMarks ComputeRuler(const RulerInput& in);

} // namespace Rad::Iviru::XCanvas::PageGeometry
