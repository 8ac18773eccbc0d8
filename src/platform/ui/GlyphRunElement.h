#pragma once
// A glyph string of a barcode font drawn by glyph index at computed positions, so that no glyph is dropped by
// text shaping and every bar edge lands where the font puts it. The element's box is the line box: the advance
// of the glyphs wide, ascent plus descent high, baseline at the ascent.

#include "platform/ui/Brush.h"
#include "platform/ui/UIElement.h"

#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>

namespace platform::ui {

class GlyphRunElement : public UIElement {
public:
    // The glyphs of `glyphs`, one per character through the font's character map, at `pixelSize`. Glyphs are
    // placed in font units and scaled as a whole, so their advances add up exactly at any size. A font that is
    // not valid gives an empty line.
    static std::shared_ptr<GlyphRunElement> FromGlyphString(const QRawFont& font, const QString& glyphs,
                                                            double pixelSize);

    std::shared_ptr<Brush> Foreground;

    // Narrows (or widens) the line across only, its height kept: a barcode's modules made narrower to fit.
    void SetHorizontalScale(double scale);
    double HorizontalScale() const { return m_xScale; }

    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double Advance() const { return m_advance; }
    // The glyph string the line was made from.
    const QString& Text() const { return m_text; }
    // The glyph indexes drawn, in order, over all runs.
    QList<quint32> GlyphIndexes() const;

protected:
    void Render(QPainter& painter) const override;
    QSizeF MeasureOverride(const QSizeF&) const override { return QSizeF(m_advance * m_xScale, m_ascent + m_descent); }

private:
    struct PlacedRun {
        QGlyphRun run;
        double scale = 1.0; // from the run's own units to the element's
    };
    void SetLine(double ascent, double descent, double advance);

    QList<PlacedRun> m_runs;
    QString m_text;
    double m_ascent = 0;
    double m_descent = 0;
    double m_advance = 0;
    double m_xScale = 1.0;
};

} // namespace platform::ui
