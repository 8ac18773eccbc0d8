#pragma once
// Helpers for barcode object tests: pictures of an object's element as preview and print draw it, and the
// parts of the element tree the tests look into.

#include "canvas/QRPrintCache.h"
#include "canvas/XBarcode.h"
#include "platform/ui/GlyphRunElement.h"
#include "platform/ui/ModuleMatrixElement.h"
#include "platform/ui/TextBlock.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace barcodetesting {

// The element drawn at dpi on white, with a white margin of `margin` pixels around its box.
inline QImage renderOnWhite(platform::ui::UIElement& element, double width, double height, int dpi = 300,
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

// One line of an element: the barcode's glyph line or a line of text.
struct Line {
    QString text;
    double left, top, width, height;
    std::shared_ptr<platform::ui::GlyphRunElement> glyphs; // null for a text line
};

// The lines of an element, in the order they were added (top to bottom).
inline std::vector<Line> linesOf(const platform::ui::UIElement& element)
{
    std::vector<Line> lines;
    const auto* canvas = dynamic_cast<const platform::ui::Canvas*>(&element);
    if (!canvas)
        return lines;
    for (qsizetype i = 0; i < canvas->Children().Count(); ++i) {
        const auto& child = canvas->Children().at(i);
        const Line place{{}, child->CanvasLeft(), child->CanvasTop(), child->Width(), child->Height(), nullptr};
        if (auto glyphs = std::dynamic_pointer_cast<platform::ui::GlyphRunElement>(child)) {
            lines.push_back(place);
            lines.back().text = glyphs->Text();
            lines.back().glyphs = glyphs;
        } else if (auto text = std::dynamic_pointer_cast<platform::ui::TextBlock>(child)) {
            lines.push_back(place);
            lines.back().text = text->Text;
        }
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
