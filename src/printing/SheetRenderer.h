#pragma once
// Paints an element tree (a sheet, a label) with its own items' painting, as the designer's view does, so that
// screen, preview, printer, PDF and pictures show the same drawing.

#include "platform/ui/UIElement.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace Rad::Iviru::XCanvas {

class SheetRenderer {
public:
    // Paints the region (0, 0, width, height) of the element's own coordinates into `target` of the painter.
    static void Paint(QPainter& painter, platform::ui::UIElement& element, const QSizeF& size, const QRectF& target);
    // The element on opaque white at `pixels`, with `dpi` recorded in the picture.
    static QImage ToImage(platform::ui::UIElement& element, const QSizeF& size, const QSize& pixels, double dpi);
};

} // namespace Rad::Iviru::XCanvas
