/*
 * Draws a glyph string into a grey image and reads a row of pixels back as 1 and 0. The `left`
 * returned with the picture is the starting column that sampleModules needs, and a row above
 * `baselineY` crosses the bars.
 */
#include "support/GlyphRendering.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>

namespace testsupport {

RenderedGlyphs renderGlyphString(const QRawFont& font, const QString& glyphs, int margin)
{
    // Glyphs are placed at a size of one pixel per font unit, where every advance is exact, and the painter
    // scales down to the requested size: placing them at a fractional size would round each advance.
    QRawFont large = font;
    const double unitsPerEm = font.unitsPerEm();
    // With 1000 units per em and a 20 pixel font the scale is 0.02, so an advance of 500 units
    // becomes 10 pixels.
    const double scale = font.pixelSize() / unitsPerEm;
    large.setPixelSize(unitsPerEm);
    const QList<quint32> indexes = large.glyphIndexesForString(glyphs);
    const QList<QPointF> advances = large.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    QList<QPointF> positions;
    double x = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(x, 0));
        x += advance.x();
    }
    // Only the total width turns into pixels; the positions stay in font units because the painter
    // scales them.
    x *= scale;
    RenderedGlyphs out;
    out.left = margin;
    out.width = x;
    out.baselineY = margin + std::ceil(font.ascent());
    const int width = static_cast<int>(std::ceil(x)) + 2 * margin;
    const int height = static_cast<int>(std::ceil(font.ascent() + font.descent())) + 2 * margin;
    out.image = QImage(width, height, QImage::Format_Grayscale8);
    out.image.fill(255);
    QGlyphRun run;
    run.setRawFont(large);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    QPainter painter(&out.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    // Moving before scaling keeps the margin and baseline in pixels.
    painter.translate(out.left, out.baselineY);
    painter.scale(scale, scale);
    painter.drawGlyphRun(QPointF(0, 0), run);
    return out;
}

QString sampleModules(const QImage& image, double left, double modulePx, int count, double y)
{
    QString modules;
    const int row = static_cast<int>(std::floor(y));
    for (int i = 0; i < count; ++i) {
        // Reads the middle of each module, away from blurred edges: from left 40 with 3 pixel
        // modules, module 2 is read at 47.5, column 47.
        const int column = static_cast<int>(std::floor(left + (i + 0.5) * modulePx));
        // Points outside the image count as light.
        const bool dark = row >= 0 && row < image.height() && column >= 0 && column < image.width()
                          && qGray(image.pixel(column, row)) < 128;
        modules.append(dark ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return modules;
}

} // namespace testsupport
