#pragma once
// Draws barcode glyph strings in the generated fonts, as the designer does, and reads the modules back
// from the picture.

#include <QImage>
#include <QRawFont>
#include <QString>

namespace testsupport {

struct RenderedGlyphs {
    QImage image;
    double baselineY = 0; // pixel row of the font's baseline
    double left = 0; // pixel column where the first glyph starts
    double width = 0; // advance of the whole string, in pixels
};

// Draws `glyphs` with `font` (no hinting, glyphs at their exact advances), with a white margin of
// `margin` pixels around them.
RenderedGlyphs renderGlyphString(const QRawFont& font, const QString& glyphs, int margin = 40);

// Samples `count` modules of `modulePx` pixels along row `y` from `left`: '1' dark, '0' light.
QString sampleModules(const QImage& image, double left, double modulePx, int count, double y);

} // namespace testsupport
