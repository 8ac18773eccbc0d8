#pragma once
// Helpers for barcode object tests: pictures of an object's element as preview and print draw it, and the
// parts of the element tree the tests look into.

#include "canvas/QRPrintCache.h"
#include "canvas/XBarcode.h"
#include "platform/ui/GlyphRunElement.h"
#include "platform/ui/ModuleMatrixElement.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace barcodetesting {

// The element drawn at dpi on white, with a white margin of `margin` pixels around its box.
inline QImage renderOnWhite(const platform::ui::UIElement& element, double width, double height, int dpi = 300,
                            int margin = 80)
{
    namespace cache = Rad::Iviru::XCanvas::QRPrintCache;
    const QImage drawn = cache::Render(element, cache::PixelSize(width, height, dpi), dpi);
    QImage out(drawn.width() + 2 * margin, drawn.height() + 2 * margin, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(margin, margin, drawn);
    return out;
}

// The glyph-run lines of an element, top to bottom as they were added.
inline std::vector<std::shared_ptr<platform::ui::GlyphRunElement>> linesOf(const platform::ui::UIElement& element)
{
    std::vector<std::shared_ptr<platform::ui::GlyphRunElement>> lines;
    const auto* canvas = dynamic_cast<const platform::ui::Canvas*>(&element);
    if (!canvas)
        return lines;
    for (qsizetype i = 0; i < canvas->Children().Count(); ++i) {
        if (auto line = std::dynamic_pointer_cast<platform::ui::GlyphRunElement>(canvas->Children().at(i)))
            lines.push_back(line);
    }
    return lines;
}

// The module matrix of a QR object's last build; null when it has none.
inline std::shared_ptr<platform::ui::ModuleMatrixElement> matrixOf(const Rad::Iviru::XCanvas::XBarcode& barcode)
{
    const auto canvas = barcode.GetQRCanvas();
    if (!canvas || canvas->Children().Count() == 0)
        return nullptr;
    return std::dynamic_pointer_cast<platform::ui::ModuleMatrixElement>(canvas->Children().at(0));
}

} // namespace barcodetesting
