#include "platform/ui/GlyphRunElement.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform::ui {

std::shared_ptr<GlyphRunElement> GlyphRunElement::FromGlyphString(const QRawFont& font, const QString& glyphs,
                                                                  double pixelSize)
{
    auto element = std::make_shared<GlyphRunElement>();
    element->m_text = glyphs;
    if (!font.isValid() || !(pixelSize > 0) || !std::isfinite(pixelSize)) {
        element->SetLine(0, 0, 0);
        return element;
    }
    // At one pixel per font unit every advance is a whole number; a fractional pixel size would round each.
    QRawFont large = font;
    const double unitsPerEm = font.unitsPerEm() > 0 ? font.unitsPerEm() : 1024.0;
    large.setPixelSize(unitsPerEm);
    const double scale = pixelSize / unitsPerEm;
    const QList<quint32> indexes = large.glyphIndexesForString(glyphs);
    const QList<QPointF> advances = large.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    QList<QPointF> positions;
    positions.reserve(indexes.size());
    const double ascent = large.ascent();
    double x = 0;
    for (const QPointF& advance : advances) {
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

std::shared_ptr<GlyphRunElement> GlyphRunElement::FromText(QFont font, const QString& text, double pixelSize)
{
    auto element = std::make_shared<GlyphRunElement>();
    element->m_text = text;
    if (!(pixelSize > 0) || !std::isfinite(pixelSize) || pixelSize > 1e5) {
        element->SetLine(0, 0, 0);
        return element;
    }
    // Fonts take whole pixel sizes: the line is laid out at a multiple of the size and drawn scaled down.
    constexpr double oversampling = 16;
    const int layoutSize = std::max(1, int(std::lround(pixelSize * oversampling)));
    const double scale = pixelSize / layoutSize;
    font.setPixelSize(layoutSize);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (!line.isValid()) {
        const QFontMetricsF metrics(font);
        element->SetLine(metrics.ascent() * scale, metrics.descent() * scale, 0);
        return element;
    }
    for (const QGlyphRun& run : layout.glyphRuns())
        element->m_runs.append({run, scale});
    element->SetLine(line.ascent() * scale, line.descent() * scale, line.naturalTextWidth() * scale);
    return element;
}

void GlyphRunElement::SetLine(double ascent, double descent, double advance)
{
    m_ascent = ascent;
    m_descent = descent;
    m_advance = advance;
    SetWidth(advance);
    SetHeight(ascent + descent);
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
    painter.setPen(QPen(Foreground->ToQBrush(boundingRect()), 0));
    for (const PlacedRun& placed : m_runs) {
        painter.save();
        painter.scale(placed.scale, placed.scale);
        painter.drawGlyphRun(QPointF(0, 0), placed.run);
        painter.restore();
    }
    painter.restore();
}

} // namespace platform::ui
