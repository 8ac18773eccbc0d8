/*
 * Encodes 7-bit text as Code 93 glyphs and supplies the element widths that draw them. Each
 * character first becomes one or two glyphs, and the position of a glyph in kGlyphs is both its
 * value in the check sums and its row in the width table. With a check argument of 1, two check
 * glyphs are computed over the translated glyphs, not over the typed text. Encoding builds a
 * readable text alongside the glyph string and hands both to finish.
 */
#include "Code93.h"

#include "barcode/GlyphPatterns.h"
#include "barcode/GlyphTables.h"
#include "barcode/GlyphText.h"
#include "barcode/InputFilters.h"

#include <algorithm>
#include <array>

namespace Net::Pellomar::Barcode {

namespace {

// The glyphs of values 0 to 46: the native characters, then the shifts ($), (%), (/), (+).
constexpr QStringView kGlyphs = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%\u00C1\u00C2\u00C3\u00C4";
// Start and stop are absent from kGlyphs and so have no value.
constexpr char16_t kStart = 197;
constexpr char16_t kStop = 198;
// The shifts have codes of their own, values 43 to 46, so $ % / + in the data can stay single
// glyphs, unlike in Code39ASCII.
constexpr char16_t kShiftDollar = 193;
constexpr char16_t kShiftPercent = 194;
constexpr char16_t kShiftSlash = 195;
constexpr char16_t kShiftPlus = 196;

// The value of each glyph code below 256, -1 for codes that are no glyph.
const std::array<qint8, 256>& glyphValues()
{
    static const std::array<qint8, 256> values = [] {
        std::array<qint8, 256> v;
        v.fill(-1);
        for (qsizetype i = 0; i < kGlyphs.size(); ++i)
            v[kGlyphs[i].unicode()] = qint8(i);
        return v;
    }();
    return values;
}

int valueOf(QChar glyph)
{
    return glyph.unicode() < 256 ? glyphValues()[glyph.unicode()] : -1;
}

// The two check values of a glyph string: weights 1 to 20 and 1 to 15 from the right, the second over the
// string and the first check value.
std::array<int, 2> checkValues(QStringView glyphs)
{
    // For "AB" (values 10 and 11) c is 11 + 2 * 10 = 31 and k is 2 * 11 + 3 * 10 = 52; then (52 +
    // 31) % 47 = 36, so the check glyphs are "V" and "-".
    int c = 0;
    int k = 0;
    int cWeight = 1;
    int kWeight = 2; // the first check value takes weight 1 of the second sum
    for (qsizetype i = glyphs.size() - 1; i >= 0; --i) {
        const int value = std::max(valueOf(glyphs[i]), 0);
        c += cWeight * value;
        k += kWeight * value;
        cWeight = cWeight == 20 ? 1 : cWeight + 1;
        kWeight = kWeight == 15 ? 1 : kWeight + 1;
    }
    c %= 47;
    k = (k + c) % 47;
    return {c, k};
}

} // namespace

QString Code93::filterInput(const QString& text)
{
    return InputFilters::keepAscii(text);
}

namespace {

// Appends the one or two glyphs of a 7-bit character code.
template <typename Text> void appendTranslation(Text& out, int code)
{
    const auto shifted = [&](char16_t shift, int letterOffset) {
        out += QChar(shift);
        out += QChar(static_cast<char16_t>(u'A' + letterOffset));
    };
    if (code < 0 || code > 127)
        return;
    // The order of the tests matters. Characters that stand for themselves are taken out before
    // the wider ranges below, which leaves 33 to 35, 38 to 42 and 44 for "code <= 44", and 91 to
    // 95 for "code <= 95".
    if (code == 0)
        shifted(kShiftPercent, u'U' - u'A');
    else if (code <= 26)
        shifted(kShiftDollar, code - 1);
    else if (code <= 31)
        shifted(kShiftPercent, code - 27);
    else if (code == 32 || code == 36 || code == 37 || code == 43 || (code >= 45 && code <= 57)
             || (code >= 65 && code <= 90))
        out += QChar(static_cast<char16_t>(code));
    else if (code <= 44)
        shifted(kShiftSlash, code - 33);
    else if (code == 58)
        shifted(kShiftSlash, u'Z' - u'A');
    else if (code <= 63)
        shifted(kShiftPercent, code - 59 + 5);
    else if (code == 64)
        shifted(kShiftPercent, u'V' - u'A');
    else if (code <= 95)
        shifted(kShiftPercent, code - 91 + 10);
    else if (code == 96)
        shifted(kShiftPercent, u'W' - u'A');
    else if (code <= 122)
        shifted(kShiftPlus, code - 97);
    else if (code <= 127)
        shifted(kShiftPercent, code - 123 + 15);
}

} // namespace

// Gives an empty string for a code outside 0 to 127.
QString Code93::translate(int code)
{
    QString glyphs;
    appendTranslation(glyphs, code);
    return glyphs;
}

int Code93::getCode93Value(QChar glyph)
{
    return valueOf(glyph);
}

QChar Code93::getCode93Character(int value)
{
    return value >= 0 && value < kGlyphs.size() ? kGlyphs[value] : QChar();
}

// Takes glyphs that are already translated, without start and stop. A raw lower-case letter is no
// glyph and would count as 0.
QString Code93::generateCheckDigit(const QString& glyphs)
{
    const auto [c, k] = checkValues(glyphs);
    const QChar pair[2] = {getCode93Character(c), getCode93Character(k)};
    return QString(pair, 2);
}

QString Code93::mcode(const QString& data, qint32 check)
{
    const qsizetype limit = check == 1 ? 254 : 255;
    GlyphText text;
    text += u'*';
    GlyphText glyphs;
    glyphs += QChar(kStart);
    for (const QChar c : data) {
        // Counts the opening asterisk and the typed characters, not the glyphs, of which one
        // character may need two. The loop thus admits 254 characters with check glyphs and 255
        // without.
        if (text.size() > limit)
            break;
        if (c.unicode() >= 128)
            continue;
        text += c;
        appendTranslation(glyphs, c.unicode());
    }
    if (check == 1) {
        // The start glyph is left out. For "a" the glyphs are the shift (+) and "A", values 46 and
        // 10: c = (10 + 2 * 46) % 47 = 8 and k = (2 * 10 + 3 * 46 + 8) % 47 = 25, which adds "8"
        // and "P".
        const auto [c, k] = checkValues(glyphs.view().mid(1));
        for (const QChar g : {getCode93Character(c), getCode93Character(k)}) {
            glyphs += g;
            // A check value of 43 to 46 is a shift glyph, so the readable text gets its bracketed
            // name instead of its code.
            switch (g.unicode()) {
            case kShiftDollar: text += QLatin1String("($)"); break;
            case kShiftPercent: text += QLatin1String("(%)"); break;
            case kShiftSlash: text += QLatin1String("(/)"); break;
            case kShiftPlus: text += QLatin1String("(+)"); break;
            default: text += g;
            }
        }
    }
    text += u'*';
    glyphs += QChar(kStop);
    return finish(glyphs.view(), text.view());
}

GlyphModel::Table code93Glyphs()
{
    // Three bars and three spaces of each value's character, nine modules in all.
    static constexpr std::array<const char16_t*, 47> kWidths = {
        u"131112", u"111213", u"111312", u"111411", u"121113", u"121212", u"121311", u"111114", u"131211", u"141111",
        u"211113", u"211212", u"211311", u"221112", u"221211", u"231111", u"112113", u"112212", u"112311", u"122112",
        u"132111", u"111123", u"111222", u"111321", u"121122", u"131121", u"212112", u"212211", u"211122", u"211221",
        u"221121", u"222111", u"112122", u"112221", u"122121", u"123111", u"121131", u"311112", u"311211", u"321111",
        u"112131", u"113121", u"211131", u"121221", u"312111", u"311121", u"122211"};
    GlyphModel::Table table;
    // The rows of kWidths must stay in the order of kGlyphs, or glyphs and check values would no
    // longer match their bars.
    for (int v = 0; v < static_cast<int>(kWidths.size()); ++v)
        table.insert(kGlyphs[v].unicode(),
                     GlyphDrawing{GlyphPatterns::fromWidths(kWidths[static_cast<size_t>(v)]), {}});
    const QString startStop = GlyphPatterns::fromWidths(u"111141");
    table.insert(kStart, GlyphDrawing{startStop, {}});
    // The stop character ends with the termination bar.
    table.insert(kStop, GlyphDrawing{startStop + QLatin1Char('1'), {}});
    return table;
}

} // namespace Net::Pellomar::Barcode
