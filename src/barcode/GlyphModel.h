#pragma once
// What each glyph of a barcode font draws, so that fonts, encoders and tests share one truth.
//
// The encoders emit glyph strings; the packaged barcode fonts draw them. This model says, for every glyph an
// encoder can emit, which bars and spaces its font must draw on the whole-module grid. The font generator
// writes the fonts from it, and the tests expand glyph strings through it into module patterns that are
// compared with a reference encoder and rendered for a real decoder.

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Net::Pellomar::Barcode {

// One barcode font design; several registered families (bar heights, human-readable variants) share a kind.
enum class BarcodeFontKind {
    Code128,
    Code39,
    Code93,
    Codabar,
    EanUpc,
    Interleaved2of5,
    Industrial2of5,
    Msi,
    Postnet,
    DataBar,
};

// The drawing of one glyph.
//
// `modules` holds one character per module, left to right:
//   '0' light, '1' dark bar of full height,
//   '2' dark bar of reduced height (the short bars of POSTNET),
//   '3' dark bar that reaches down into the human-readable zone (EAN/UPC guard bars),
//   '4' bearer bar: a vertical bar of the bearer frame around ITF-14, no bar of the symbol itself.
// `text` is what the glyph prints as human-readable characters beside or under its bars (the digits that
// EAN/UPC glyphs carry outside or under the bars); empty when it prints none. A glyph may have text and no
// modules (an outside digit).
struct GlyphDrawing {
    QString modules;
    QString text;
};

class GlyphModel {
public:
    using Table = QHash<char16_t, GlyphDrawing>;

    explicit GlyphModel(Table table);

    // The model of one font kind, built once.
    static const GlyphModel& of(BarcodeFontKind kind);

    // The drawing of one glyph, or nullptr when the font has no such glyph.
    const GlyphDrawing* find(QChar glyph) const;

    // Every glyph the font carries, in ascending code order.
    QList<QChar> glyphs() const;

    // The modules a whole glyph string draws, glyph after glyph; nullopt when it holds a glyph the font lacks.
    std::optional<QString> expand(const QString& glyphString) const;

private:
    Table m_table;
};

} // namespace Net::Pellomar::Barcode
