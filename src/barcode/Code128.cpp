/*
 * Builds Code 128 symbols from raw text in four variants that share one pipeline. Each mcode
 * filters and caps its input, maps the characters to symbol values, and lets Code128Symbols add
 * the start, check and stop glyphs. The readable text is made from the filtered input, not from
 * the glyphs. The static helpers expose single steps of the same work and do no filtering
 * themselves, so their input must already fit the code set.
 */
#include "Code128.h"

#include "barcode/Code128Symbols.h"
#include "barcode/GlyphText.h"
#include "barcode/InputFilters.h"
#include "barcode/Substitute.h"

namespace Net::Pellomar::Barcode {

namespace {

// Limit on the characters taken from the data, before SHIFT or code set changes add further
// symbols.
constexpr qsizetype kMaxLength = 254;

// Control codes 0 to 31 map to 64 to 95 and codes 32 to 95 map to 0 to 63: a tab (9) gives 73, "A"
// (65) gives 33. Text outside 0 to 95 is not caught here.
QList<int> setAValues(const QString& text)
{
    QList<int> values;
    values.reserve(text.size());
    for (const QChar c : text)
        values.append(c.unicode() < 32 ? c.unicode() + 64 : c.unicode() - 32);
    return values;
}

// Codes 32 to 127 map to 0 to 95, so DEL gets 95; a control character would give a negative value.
QList<int> setBValues(const QString& text)
{
    QList<int> values;
    values.reserve(text.size());
    for (const QChar c : text)
        values.append(c.unicode() - 32);
    return values;
}

// The symbol of `values`, returned, and `text` with its control characters named, into `human`: one
// allocation for both.
QString symbolTexts(int startValue, const Code128Symbols::Values& values, QStringView text, QString& human)
{
    GlyphText glyphs;
    Code128Symbols::appendSymbol(glyphs, startValue, values);
    GlyphText shown;
    Substitute::appendSubstituted(shown, text);
    QString encoded;
    assignSharedTexts(glyphs.view(), shown.view(), encoded, human);
    return encoded;
}

// Serves the generateCheckDigit helpers; mcode does not need it, since appendSymbol works out the
// check value itself.
QString checkGlyph(int startValue, const QList<int>& values)
{
    return QString(Code128Symbols::glyph(Code128Symbols::checkValue(startValue, values)));
}

} // namespace

GlyphText Code128Auto::shifted(QStringView text)
{
    GlyphText out;
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            out += Code128Symbols::glyph(Code128Symbols::Shift);
            // The set-A value is the code plus 64 and its glyph lies 32 higher, hence 96: a tab
            // becomes "i" (105), value 73. Code 31 becomes 127, which the set-B walk turns into
            // value 95.
            out += QChar(static_cast<char16_t>(c.unicode() + 96));
        } else {
            out += c;
        }
    }
    return out;
}

// Set A

QString Code128A::filterInput(const QString& text)
{
    return InputFilters::keepRange(text, 0, 95);
}

QString Code128A::generateCheckDigit(const QString& text)
{
    return checkGlyph(Code128Symbols::StartA, setAValues(text));
}

QString Code128A::mcode(const QString& data)
{
    GlyphText kept;
    const QStringView text = keptRange(data, 0, 95, kMaxLength, kept);
    Code128Symbols::Values values;
    for (const QChar c : text)
        values.append(c.unicode() < 32 ? c.unicode() + 64 : c.unicode() - 32);
    return symbolTexts(Code128Symbols::StartA, values, text, humanText);
}

// Set B

QString Code128B::filterInput(const QString& text)
{
    return InputFilters::keepRange(text, 32, 127);
}

QString Code128B::generateCheckDigit(const QString& text)
{
    return checkGlyph(Code128Symbols::StartB, setBValues(text));
}

QString Code128B::mcode(const QString& data)
{
    GlyphText kept;
    const QStringView text = keptRange(data, 32, 127, kMaxLength, kept);
    Code128Symbols::Values values;
    for (const QChar c : text)
        values.append(c.unicode() - 32);
    return symbolTexts(Code128Symbols::StartB, values, text, humanText);
}

// Set C

QString Code128C::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString Code128C::generateCheckDigit(const QString& digits)
{
    return checkGlyph(Code128Symbols::StartC, Code128Symbols::digitPairs(digits));
}

QString Code128C::mcode(const QString& data)
{
    GlyphText digits;
    digits += u'0'; // room for the zero that makes the count even
    appendDigits(digits, data, kMaxLength - 1);
    // Drops the reserved zero when the digits are already even: "12" is held as "012" and yields
    // "12", while "123" is held as "0123" and stays whole. Without digits this leaves an empty
    // text and a symbol of start, check and stop.
    const QStringView even = digits.view().mid(digits.size() % 2 == 0 ? 0 : 1);
    Code128Symbols::Values values;
    Code128Symbols::appendDigitPairs(even, values);
    GlyphText glyphs;
    Code128Symbols::appendSymbol(glyphs, Code128Symbols::StartC, values);
    return finish(glyphs.view(), even);
}

// Automatic B/C

QString Code128Auto::filterInput(const QString& text)
{
    return InputFilters::keepAscii(text);
}

// Empty text counts as all numbers, which matches the choice mcode makes.
bool Code128Auto::detectAllNumbers(const QString& text)
{
    if (text.size() % 2 == 1)
        return false;
    for (const QChar c : text) {
        if (!InputFilters::isDigit(c))
            return false;
    }
    return true;
}

QString Code128Auto::addShift(const QString& text)
{
    return shifted(text).toString();
}

// Gives the data glyphs only, without start, check or stop. The text must have been through
// addShift, because the walk skips most raw control characters.
QString Code128Auto::getAutoSwitchingAB(const QString& shifted)
{
    QString glyphs;
    for (const int v : Code128Symbols::setBWalk(shifted))
        glyphs += Code128Symbols::glyph(v);
    return glyphs;
}

QString Code128Auto::generateCheckDigitAB(const QString& shifted)
{
    return checkGlyph(Code128Symbols::StartB, Code128Symbols::setBWalk(shifted));
}

QString Code128Auto::generateCheckDigitC(const QString& digits)
{
    return Code128C::generateCheckDigit(digits);
}

QString Code128Auto::mcode(const QString& data)
{
    GlyphText kept;
    const QStringView text = keptRange(data, 0, 127, kMaxLength, kept);
    Code128Symbols::Values values;
    // An odd count rules out pure set C: "123456789" takes the set-B path, where the first eight
    // digits still go out as pairs and the 9 follows in set B.
    bool allNumbers = text.size() % 2 == 0;
    for (qsizetype i = 0; allNumbers && i < text.size(); ++i)
        allNumbers = InputFilters::isDigit(text.at(i));
    if (allNumbers) {
        Code128Symbols::appendDigitPairs(text, values);
        return symbolTexts(Code128Symbols::StartC, values, text, humanText);
    }
    if (Code128Symbols::needsShift(text))
        Code128Symbols::appendSetBWalk(shifted(text).view(), values);
    else
        Code128Symbols::appendSetBWalk(text, values);
    // Passes the unshifted text, so that the readable line names control characters instead of
    // showing SHIFT glyphs.
    return symbolTexts(Code128Symbols::StartB, values, text, humanText);
}

} // namespace Net::Pellomar::Barcode
