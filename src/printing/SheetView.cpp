/*
 * Paints a sheet scaled into a widget of fixed size with a black line around it. Sheet prefers the
 * source function over the held canvas.
 */
#include "printing/SheetView.h"

#include "platform/ui/RenderTarget.h"

#include <QPainter>

namespace Rad::Iviru::XCanvas {

SheetView::SheetView(std::shared_ptr<SheetCanvas> canvas, QSize size, QWidget* parent)
    : QWidget(parent), m_canvas(std::move(canvas))
{
    setFixedSize(size);
}

SheetView::SheetView(Source source, QSize size, QWidget* parent) : QWidget(parent), m_source(std::move(source))
{
    setFixedSize(size);
}

void SheetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fetched once and held for the whole paint, since a source may hand out a new sheet at each
    // call.
    const std::shared_ptr<SheetCanvas> canvas = Sheet();
    if (canvas)
        platform::ui::RenderElement(painter, *canvas, QRectF(1, 1, width() - 2, height() - 2));
    else
        painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in, the pen covers exactly the outermost pixels.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

} // namespace Rad::Iviru::XCanvas
