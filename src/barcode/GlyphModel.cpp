/*
 * Maps the glyphs of each barcode font to their drawings and expands glyph strings into module
 * strings. The table functions supply the data; of picks the model for a font kind, and expand
 * looks up each glyph through find.
 */
#include "GlyphModel.h"

#include "barcode/GlyphTables.h"

#include <algorithm>

namespace Net::Pellomar::Barcode {

GlyphModel::GlyphModel(Table table) : m_table(std::move(table))
{
}

const GlyphModel& GlyphModel::of(BarcodeFontKind kind)
{
    // Each model is a local static, built at the first request for its kind and kept until the
    // program ends, so the returned reference stays valid. Other kinds share one empty model.
    switch (kind) {
    case BarcodeFontKind::Code128: {
        static const GlyphModel model(code128Glyphs());
        return model;
    }
    case BarcodeFontKind::Code39: {
        static const GlyphModel model(code39Glyphs());
        return model;
    }
    case BarcodeFontKind::Code93: {
        static const GlyphModel model(code93Glyphs());
        return model;
    }
    case BarcodeFontKind::Codabar: {
        static const GlyphModel model(codabarGlyphs());
        return model;
    }
    case BarcodeFontKind::EanUpc: {
        static const GlyphModel model(eanUpcGlyphs());
        return model;
    }
    case BarcodeFontKind::Interleaved2of5: {
        static const GlyphModel model(interleaved2of5Glyphs());
        return model;
    }
    case BarcodeFontKind::Industrial2of5: {
        static const GlyphModel model(industrial2of5Glyphs());
        return model;
    }
    case BarcodeFontKind::Msi: {
        static const GlyphModel model(msiGlyphs());
        return model;
    }
    case BarcodeFontKind::Postnet: {
        static const GlyphModel model(postnetGlyphs());
        return model;
    }
    case BarcodeFontKind::DataBar: {
        static const GlyphModel model(dataBarGlyphs());
        return model;
    }
    default: break;
    }
    static const GlyphModel empty{Table{}};
    return empty;
}

// The pointer leads into this model's own table, so it must not outlive the model; it is null for
// an unknown glyph.
const GlyphDrawing* GlyphModel::find(QChar glyph) const
{
    const auto it = m_table.constFind(glyph.unicode());
    return it == m_table.constEnd() ? nullptr : &it.value();
}

QList<QChar> GlyphModel::glyphs() const
{
    QList<QChar> all;
    all.reserve(m_table.size());
    for (auto it = m_table.constBegin(); it != m_table.constEnd(); ++it)
        all.append(QChar(it.key()));
    std::sort(all.begin(), all.end());
    return all;
}

std::optional<QString> GlyphModel::expand(const QString& glyphString) const
{
    // One unknown glyph discards the whole result, while an empty input gives an empty string, not
    // nullopt. In the EAN/UPC font "[7" becomes "303" followed by "0111011".
    QString modules;
    for (const QChar c : glyphString) {
        const GlyphDrawing* drawing = find(c);
        if (!drawing)
            return std::nullopt;
        modules += drawing->modules;
    }
    return modules;
}

} // namespace Net::Pellomar::Barcode
