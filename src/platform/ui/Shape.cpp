/*
 * Builds each outline from the element's box or points and derives both bounds and painting from
 * that one path. The half stroke ties them together: it shrinks rectangles and ellipses, widens
 * the bounds and decides whether a stroke is drawn. Copying a drawing takes the shared fields
 * first, then a rectangle's radii.
 */
#include "platform/ui/Shape.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace platform::ui {

namespace {

// The box shrunk by half the stroke on every side, so that a stroke along its edge stays inside the box.
QRectF insetBox(const QSizeF& size, double inset)
{
    const double width = std::max(0.0, size.width() - 2 * inset);
    const double height = std::max(0.0, size.height() - 2 * inset);
    return QRectF(inset, inset, width, height);
}

} // namespace

double Shape::HalfStroke() const
{
    const double thickness = StrokeThickness;
    // A missing brush or a zero, negative or non-finite thickness counts as no stroke: nothing is
    // inset, and Render does not reach StrokePen, which needs the brush.
    return Stroke && std::isfinite(thickness) && thickness > 0 ? thickness / 2 : 0.0;
}

bool Shape::takeShapeOf(const UIElement& other)
{
    const UIElement& self = *this;
    // Compares dynamic types, so that a caller can cast `other` to its own class once this returns
    // true.
    if (typeid(self) != typeid(other))
        return false;
    const auto& from = static_cast<const Shape&>(other);
    // Comes before the fields change, because the unannounced setters below do not notify the
    // element.
    InvalidateVisual();
    Fill.SetUnannounced(from.Fill);
    Stroke.SetUnannounced(from.Stroke);
    StrokeThickness.SetUnannounced(from.StrokeThickness);
    StrokeDashArray.SetUnannounced(from.StrokeDashArray);
    takeBoxOf(from);
    return true;
}

QRectF Shape::boundingRect() const
{
    const double margin = HalfStroke() * 10; // room for miter points
    return UIElement::boundingRect().united(RenderedPath().boundingRect().adjusted(-margin, -margin, margin, margin));
}

QPen Shape::StrokePen(const QRectF& area) const
{
    QPen pen(Stroke.Get()->ToQBrush(area), StrokeThickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (StrokeDashArray && !StrokeDashArray->isEmpty()) {
        QList<qreal> pattern;
        // Entries count in stroke thicknesses: 4, 2, 1 at thickness 2 is doubled to 4, 2, 1, 4, 2,
        // 1 and draws 8 units, skips 4, draws 2, skips 8, and so on.
        for (const double length : *StrokeDashArray)
            pattern.append(std::isfinite(length) && length > 0 ? length : 0.0);
        // Qt wants an even number of entries; a dash array repeats itself when it has an odd one.
        if (pattern.size() % 2)
            pattern += pattern;
        // An all-zero pattern would draw nothing forever; it draws a continuous stroke instead.
        if (std::any_of(pattern.begin(), pattern.end(), [](qreal length) { return length > 0; }))
            pen.setDashPattern(pattern);
    }
    return pen;
}

void Shape::Render(QPainter& painter) const
{
    const QPainterPath shape = RenderedPath();
    if (shape.isEmpty())
        return;
    const QRectF area = shape.boundingRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Filled first, since the stroke is centred on the outline and covers its inner half.
    if (Fill)
        painter.fillPath(shape, Fill.Get()->ToQBrush(area));
    if (HalfStroke() > 0)
        painter.strokePath(shape, StrokePen(area));
    painter.restore();
}

bool Rectangle::TakeDrawingOf(const UIElement& other)
{
    if (!takeShapeOf(other))
        return false;
    const auto& from = static_cast<const Rectangle&>(other);
    RadiusX.SetUnannounced(from.RadiusX);
    RadiusY.SetUnannounced(from.RadiusY);
    return true;
}

QPainterPath Rectangle::RenderedPath() const
{
    const double inset = HalfStroke();
    const QRectF box = insetBox(RenderSize(), inset);
    QPainterPath path;
    // In a 100 by 40 box with thickness 4 the inset box is 96 by 36, so radii of 30 become 30 and
    // 18.
    const double rx = RadiusX, ry = RadiusY;
    if (rx > 0 && ry > 0 && std::isfinite(rx) && std::isfinite(ry))
        path.addRoundedRect(box, std::min(rx, box.width() / 2), std::min(ry, box.height() / 2));
    else
        path.addRect(box);
    return path;
}

QPainterPath Ellipse::RenderedPath() const
{
    QPainterPath path;
    path.addEllipse(insetBox(RenderSize(), HalfStroke()));
    return path;
}

QPainterPath Line::RenderedPath() const
{
    // The points are used without inset and may lie outside the box; boundingRect takes them in.
    QPainterPath path(QPointF(X1, Y1));
    path.lineTo(QPointF(X2, Y2));
    return path;
}

} // namespace platform::ui
