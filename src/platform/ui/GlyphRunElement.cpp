/*
 * Lays out a glyph string once in font units and stores the run with the factor that brings it to
 * the wanted pixel size. Render applies that factor through the painter, so the positions
 * themselves are never rescaled. SetLine derives the element's box from the same metrics.
 */
#include "platform/ui/GlyphRunElement.h"

#include <QPainter>

#include <cmath>

namespace platform::ui {

std::shared_ptr<GlyphRunElement> GlyphRunElement::FromGlyphString(const QRawFont& font, const QString& glyphs,
                                                                  double pixelSize)
{
    auto element = std::make_shared<GlyphRunElement>();
    element->m_text = glyphs;
    // The element keeps its text but gets no run, so Render draws nothing.
    if (!font.isValid() || !(pixelSize > 0) || !std::isfinite(pixelSize)) {
        element->SetLine(0, 0, 0);
        return element;
    }
    // At one pixel per font unit every advance is a whole number; a fractional pixel size would round each.
    QRawFont large = font;
    const double unitsPerEm = font.unitsPerEm() > 0 ? font.unitsPerEm() : 1024.0;
    large.setPixelSize(unitsPerEm);
    // With 2048 units per em and a pixel size of 16 this is 1/128, so an advance of 1024 units
    // becomes 8.
    const double scale = pixelSize / unitsPerEm;
    const QList<quint32> indexes = large.glyphIndexesForString(glyphs);
    const QList<QPointF> advances = large.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    QList<QPointF> positions;
    positions.reserve(indexes.size());
    const double ascent = large.ascent();
    double x = 0;
    for (const QPointF& advance : advances) {
        // Glyph positions lie on the baseline; placing it at the ascent puts the top of the line
        // at y = 0.
        positions.append(QPointF(x, ascent));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(large);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    element->m_runs.append({run, scale});
    element->SetLine(ascent * scale, large.descent() * scale, x * scale);
    return element;
}

void GlyphRunElement::SetLine(double ascent, double descent, double advance)
{
    m_ascent = ascent;
    m_descent = descent;
    m_advance = advance;
    SetWidth(advance * m_xScale);
    SetHeight(ascent + descent);
}

void GlyphRunElement::SetHorizontalScale(double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    m_xScale = scale;
    // Computed from the unscaled advance, so repeated calls replace the scale and do not multiply
    // up.
    SetWidth(m_advance * m_xScale);
}

QList<quint32> GlyphRunElement::GlyphIndexes() const
{
    QList<quint32> all;
    for (const PlacedRun& placed : m_runs)
        all += placed.run.glyphIndexes();
    return all;
}

void GlyphRunElement::Render(QPainter& painter) const
{
    if (m_runs.isEmpty() || !Foreground)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Glyph runs are painted with the pen, hence the brush goes in there.
    painter.setPen(QPen(Foreground->ToQBrush(boundingRect()), 0));
    for (const PlacedRun& placed : m_runs) {
        painter.save();
        // The horizontal scale acts on x alone; the inner save and restore keep one run's scale
        // from reaching the next.
        painter.scale(placed.scale * m_xScale, placed.scale);
        painter.drawGlyphRun(QPointF(0, 0), placed.run);
        painter.restore();
    }
    painter.restore();
}

} // namespace platform::ui
