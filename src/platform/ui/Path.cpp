#include "platform/ui/Path.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace platform::ui {

namespace {

// The scale of one axis of a Fill stretch; an axis without extent keeps its scale.
double axisScale(double from, double to) { return from > 0 && to > 0 ? to / from : 1.0; }

} // namespace

QPainterPath Path::RenderedPath() const
{
    if (!Data)
        return {};
    const QPainterPath source = Data->ToPath();
    if (Stretch != platform::ui::Stretch::Fill || !std::isfinite(Width()) || !std::isfinite(Height()))
        return source;
    const QRectF from = source.boundingRect();
    const double inset = Stroke ? StrokeThickness / 2 : 0.0;
    const QRectF to(inset, inset, std::max(0.0, Width() - 2 * inset), std::max(0.0, Height() - 2 * inset));
    QTransform map;
    map.translate(to.left(), to.top());
    map.scale(axisScale(from.width(), to.width()), axisScale(from.height(), to.height()));
    map.translate(-from.left(), -from.top());
    return map.map(source);
}

QRectF Path::boundingRect() const
{
    const double margin = Stroke ? StrokeThickness / 2 : 0.0;
    return UIElement::boundingRect().united(RenderedPath().boundingRect().adjusted(-margin, -margin, margin, margin));
}

void Path::Render(QPainter& painter) const
{
    const QPainterPath shape = RenderedPath();
    if (shape.isEmpty())
        return;
    const QRectF area = shape.boundingRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (Fill)
        painter.fillPath(shape, Fill->ToQBrush(area));
    if (Stroke && StrokeThickness > 0) {
        QPen pen(Stroke->ToQBrush(area), StrokeThickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        if (StrokeDashArray && !StrokeDashArray->isEmpty()) {
            QList<qreal> pattern(StrokeDashArray->begin(), StrokeDashArray->end());
            // Qt wants an even number of entries; a dash array repeats itself when it has an odd one.
            if (pattern.size() % 2)
                pattern += pattern;
            pen.setDashPattern(pattern);
        }
        painter.strokePath(shape, pen);
    }
    painter.restore();
}

} // namespace platform::ui
