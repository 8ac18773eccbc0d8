// Grid snapping at the end of a drag: a moved object's top-left corner, or a resized object's pulled handle,
// onto the nearest grid line or far label edge.

#include "canvas/XShape.h"

#include "app/state/XSingleton.h"

#include <cmath>
#include <limits>

namespace Rad::Iviru::XCanvas {

namespace {

constexpr double UnitsPerInch = 96;
constexpr double UnitsPerCentimetre = 37.79527559055118;
// Points this far outside the label are drawn in to its edge.
constexpr double Capture = 20;
constexpr int DefaultDivisions = 4;

bool centimetres()
{
    return Util::XSingleton::Instance().Units == QLatin1String("Centimeters");
}

// Snapped positions are single-precision points.
double single(double v)
{
    return double(float(v));
}

} // namespace

int XShape::ClampGridDivisions(int divisions, const QString& units)
{
    const int top = units == QLatin1String("Centimeters") ? 5 : 10;
    if (divisions <= 0)
        return DefaultDivisions;
    return divisions > top ? top : divisions;
}

double XShape::GridStep(double divisions)
{
    // Only a document can carry such values; they would make the step undefined, negative or tiny.
    if (!std::isfinite(divisions) || divisions <= 0)
        divisions = DefaultDivisions;
    return (centimetres() ? UnitsPerCentimetre : UnitsPerInch) / divisions;
}

QSizeF XShape::LabelExtent()
{
    const auto& label = Util::XSingleton::Instance().LabelVO;
    if (!label) {
        constexpr double unbounded = std::numeric_limits<double>::infinity();
        return QSizeF(unbounded, unbounded);
    }
    const double across = label->Width * UnitsPerInch;
    const double down = label->Height * UnitsPerInch;
    return label->Layout == QLatin1String("Landscape") ? QSizeF(down, across) : QSizeF(across, down);
}

double XShape::SnapCoordinate(double v, double s, double E)
{
    const double g = v / s;
    double c;
    if (g >= 0) {
        const double i = std::floor(g);
        // Exactly halfway goes to the lower line.
        const double index = g - i > i + 1 - g ? i + 1 : i;
        c = index * s;
        // Inside the label the far edge wins over a grid line that is further away.
        if (E > c && E > v && std::abs(c - v) > std::abs(E - v))
            c = E;
    } else {
        c = v >= -Capture ? 0 : v;
    }
    if (v > E)
        c = v - E < Capture ? E : v;
    else if (c > E)
        c = E;
    return single(c);
}

QPointF XShape::SnapPointToGrid(const QPointF& point, double divisions)
{
    const double s = GridStep(divisions);
    const QSizeF edge = LabelExtent();
    return QPointF(SnapCoordinate(point.x(), s, edge.width()), SnapCoordinate(point.y(), s, edge.height()));
}

QPointF XShape::SnapPointHorizontally(const QPointF& point, double divisions)
{
    return QPointF(SnapCoordinate(point.x(), GridStep(divisions), LabelExtent().width()), point.y());
}

QPointF XShape::SnapPointVertically(const QPointF& point, double divisions)
{
    return QPointF(point.x(), SnapCoordinate(point.y(), GridStep(divisions), LabelExtent().height()));
}

void XShape::SnapToGrid()
{
    const QPointF p(x, y);
    const QPointF q = SnapPointToGrid(p, divisionsPerInch);
    ShiftElements(q - p);
}

void XShape::SnapResizeToGrid()
{
    QPointF handle;
    QPointF (*snap)(const QPointF&, double) = &SnapPointToGrid;
    switch (VexDragState) {
    case HitTopLeft: handle = QPointF(x, y); break;
    case HitTop:
        handle = QPointF(x + width / 2, y);
        snap = &SnapPointVertically;
        break;
    case HitTopRight: handle = QPointF(x + width, y); break;
    case HitRight:
        handle = QPointF(x + width, y + height / 2);
        snap = &SnapPointHorizontally;
        break;
    case HitBottomRight: handle = QPointF(x + width, y + height); break;
    case HitBottom:
        handle = QPointF(x + width / 2, y + height);
        snap = &SnapPointVertically;
        break;
    case HitBottomLeft: handle = QPointF(x, y + height); break;
    case HitLeft:
        handle = QPointF(x, y + height / 2);
        snap = &SnapPointHorizontally;
        break;
    default: return;
    }
    const QPointF snapped = snap(handle, divisionsPerInch);
    RemoveElementAndAdorners();
    ResizeBy(snapped - handle, false);
    AddRebuiltElementAndAdorners();
    anchor = snapped;
    PlaceElementAndAdorners();
}

} // namespace Rad::Iviru::XCanvas
