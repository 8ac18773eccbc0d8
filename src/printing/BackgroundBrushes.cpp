/*
 * Turns a background's gradient or picture into a QBrush fitted to the area being filled. Geometry
 * is worked out from the area on each call, so one brush object serves areas of different sizes,
 * and Opacity is worked into the colours or pixels themselves.
 */
#include "printing/BackgroundBrushes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace Rad::Iviru::XCanvas {

namespace {

QColor faded(QColor color, double opacity)
{
    // Scales the colour's own alpha: 0.5 at opacity 0.5 gives 0.25.
    color.setAlphaF(float(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QPointF at(const QRectF& area, const QPointF& relative)
{
    return {area.left() + relative.x() * area.width(), area.top() + relative.y() * area.height()};
}

} // namespace

QBrush RelativeGradientBrush::ToQBrush(const QRectF& area) const
{
    QLinearGradient gradient(at(area, StartPoint), at(area, EndPoint));
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(std::clamp(StartOffset, 0.0, 1.0), faded(StartColor, Opacity));
    gradient.setColorAt(std::clamp(StopOffset, 0.0, 1.0), faded(StopColor, Opacity));
    return QBrush(gradient);
}

QBrush StretchedImageBrush::ToQBrush(const QRectF& area) const
{
    // Also keeps the divisions below from meeting a picture of zero width or height.
    if (!Source || Source->isNull() || area.isEmpty())
        return QBrush(Qt::NoBrush);
    QImage picture = Source->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (Opacity < 1.0) {
        QImage faint(picture.size(), QImage::Format_ARGB32_Premultiplied);
        faint.fill(Qt::transparent);
        QPainter painter(&faint);
        painter.setOpacity(std::clamp(Opacity, 0.0, 1.0));
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = faint;
    }
    QBrush brush(picture);
    QTransform stretch;
    stretch.translate(area.left(), area.top());
    // A texture brush repeats from the origin, so one copy is moved and scaled to cover the area:
    // 50 pixels over a width of 200 scale by 4.
    stretch.scale(area.width() / picture.width(), area.height() / picture.height());
    brush.setTransform(stretch);
    return brush;
}

} // namespace Rad::Iviru::XCanvas
