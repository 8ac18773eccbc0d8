/*
 * Builds the glyph table for width letters, lower case as light modules and upper case as dark
 * ones.
 */
#include "barcode/GlyphTables.h"

namespace Net::Pellomar::Barcode {

GlyphModel::Table dataBarGlyphs()
{
    GlyphModel::Table table;
    for (int width = 1; width <= 9; ++width) {
        // Width 3 maps c to 000 and, below, C to 111.
        table.insert(static_cast<char16_t>(u'a' + width - 1), GlyphDrawing{QString(width, QLatin1Char('0')), {}});
        table.insert(static_cast<char16_t>(u'A' + width - 1), GlyphDrawing{QString(width, QLatin1Char('1')), {}});
    }
    return table;
}

} // namespace Net::Pellomar::Barcode
