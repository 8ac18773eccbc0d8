/*
 * Gives a canvas a fixed size, a background fill and a clip at its own edges.
 */
#include "printing/SheetCanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace Rad::Iviru::XCanvas {

SheetCanvas::SheetCanvas(double width, double height)
{
    SetWidth(width);
    SetHeight(height);
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
}

// The clip flag set in the constructor cuts children along this shape.
QPainterPath SheetCanvas::shape() const
{
    QPainterPath clip;
    clip.addRect(boundingRect());
    return clip;
}

void SheetCanvas::Render(QPainter& painter) const
{
    if (!Background)
        return;
    const QRectF area = boundingRect();
    painter.fillRect(area, Background->ToQBrush(area));
}

} // namespace Rad::Iviru::XCanvas
