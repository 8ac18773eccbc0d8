/*
 * Assembles Code 128 symbols from numeric values and supplies the bar patterns of the font that
 * displays them. Encoders first turn text into values with the pair or set-B functions, then
 * appendSymbol frames those values and adds the check character. Both the symbol strings and the
 * font table go through glyph(), which keeps the characters written and the shapes drawn in step.
 * The QList overloads are thin wrappers around the span and view versions.
 */
#include "Code128Symbols.h"

#include "barcode/GlyphText.h"

#include "barcode/GlyphPatterns.h"
#include "barcode/GlyphTables.h"
#include "barcode/InputFilters.h"

#include <array>

namespace Net::Pellomar::Barcode {

namespace Code128Symbols {

// The start value counts once and the data values are weighted 1, 2, 3 and so on. For "A" in set B
// that is 104 + 1 * 33 = 137, and 137 % 103 = 34, written as the glyph "B".
int checkValue(int startValue, std::span<const int> values)
{
    qint64 sum = startValue;
    for (size_t i = 0; i < values.size(); ++i)
        sum += qint64(i + 1) * values[i];
    return static_cast<int>(sum % 103);
}

int checkValue(int startValue, const QList<int>& values)
{
    return checkValue(startValue, std::span<const int>(values.constData(), size_t(values.size())));
}

QString symbol(int startValue, std::span<const int> values)
{
    GlyphText glyphs;
    appendSymbol(glyphs, startValue, values);
    return glyphs.toString();
}

// `values` must hold the data symbols alone: start, check and stop are added here, and including
// one of them would shift the weights or falsify the sum.
void appendSymbol(GlyphText& glyphs, int startValue, std::span<const int> values)
{
    glyphs += glyph(startValue);
    for (const int v : values)
        glyphs += glyph(v);
    glyphs += glyph(checkValue(startValue, values));
    glyphs += glyph(Stop);
}

QString symbol(int startValue, const QList<int>& values)
{
    return symbol(startValue, std::span<const int>(values.constData(), size_t(values.size())));
}

// A last digit without a partner is dropped, so "123" gives only 12; callers have to even out the
// count first.
QList<int> digitPairs(const QString& digits)
{
    Values values;
    appendDigitPairs(digits, values);
    return QList<int>(values.begin(), values.end());
}

int digitRunFrom(QStringView text, qsizetype from)
{
    int count = 0;
    while (from + count < text.size() && InputFilters::isDigit(text[from + count]))
        ++count;
    // Runs of up to 8 are reported as they are, so 7 stays 7, while 9 becomes 8 and 11 becomes 10.
    // Pairs need an even count.
    if (count > 8 && count % 2 == 1)
        --count;
    return count;
}

int digitRunFrom(const QString& text, qsizetype from)
{
    return digitRunFrom(QStringView(text), from);
}

// DEL does not count, as set B has its own value for it (95).
bool needsShift(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() < 32)
            return true;
    return false;
}

QList<int> setBWalk(const QString& text)
{
    Values values;
    appendSetBWalk(text, values);
    return QList<int>(values.begin(), values.end());
}

} // namespace Code128Symbols

// The position in the width list is the symbol value, so entries must not be reordered. Widths
// alternate bar and space, starting with a bar; the stop has seven elements where the others have
// six.
GlyphModel::Table code128Glyphs()
{
    // Bar and space widths of the 107 symbol characters, by value; the stop carries its final bar.
    static constexpr std::array<const char16_t*, 107> kWidths = {
        u"212222", u"222122", u"222221", u"121223", u"121322", u"131222", u"122213", u"122312", u"132212", u"221213",
        u"221312", u"231212", u"112232", u"122132", u"122231", u"113222", u"123122", u"123221", u"223211", u"221132",
        u"221231", u"213212", u"223112", u"312131", u"311222", u"321122", u"321221", u"312212", u"322112", u"322211",
        u"212123", u"212321", u"232121", u"111323", u"131123", u"131321", u"112313", u"132113", u"132311", u"211313",
        u"231113", u"231311", u"112133", u"112331", u"132131", u"113123", u"113321", u"133121", u"313121", u"211331",
        u"231131", u"213113", u"213311", u"213131", u"311123", u"311321", u"331121", u"312113", u"312311", u"332111",
        u"314111", u"221411", u"431111", u"111224", u"111422", u"121124", u"121421", u"141122", u"141221", u"112214",
        u"112412", u"122114", u"122411", u"142112", u"142211", u"241211", u"221114", u"413111", u"241112", u"134111",
        u"111242", u"121142", u"121241", u"114212", u"124112", u"124211", u"411212", u"421112", u"421211", u"212141",
        u"214121", u"412121", u"111143", u"111341", u"131141", u"114113", u"114311", u"411113", u"411311", u"113141",
        u"114131", u"311141", u"411131", u"211412", u"211214", u"211232", u"2331112"};
    GlyphModel::Table table;
    for (int v = 0; v < static_cast<int>(kWidths.size()); ++v) {
        const QChar g = Code128Symbols::glyph(v);
        // Human-readable families print the set-B reading of the printable glyphs.
        const QString text = v <= 94 ? QString(g) : QString();
        // Keyed by the glyph's character code. Values from 95 up get an empty text, because their
        // codes (227 to 238) are only places in the font and not characters to read.
        table.insert(g.unicode(), GlyphDrawing{GlyphPatterns::fromWidths(kWidths[static_cast<size_t>(v)]), text});
    }
    return table;
}

} // namespace Net::Pellomar::Barcode
