#include "Code128.h"

#include "barcode/Code128Symbols.h"
#include "barcode/InputFilters.h"
#include "barcode/Substitute.h"

namespace Net::Pellomar::Barcode {

namespace {

constexpr qsizetype kMaxLength = 254;

QList<int> setAValues(const QString& text)
{
    QList<int> values;
    values.reserve(text.size());
    for (const QChar c : text)
        values.append(c.unicode() < 32 ? c.unicode() + 64 : c.unicode() - 32);
    return values;
}

QList<int> setBValues(const QString& text)
{
    QList<int> values;
    values.reserve(text.size());
    for (const QChar c : text)
        values.append(c.unicode() - 32);
    return values;
}

QString checkGlyph(int startValue, const QList<int>& values)
{
    return QString(Code128Symbols::glyph(Code128Symbols::checkValue(startValue, values)));
}

} // namespace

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
    const QString text = filterInput(data).left(kMaxLength);
    humanText = Substitute::SubstitueCharacters(text);
    return Code128Symbols::symbol(Code128Symbols::StartA, setAValues(text));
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
    const QString text = filterInput(data).left(kMaxLength);
    humanText = Substitute::SubstitueCharacters(text);
    return Code128Symbols::symbol(Code128Symbols::StartB, setBValues(text));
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
    QString digits = filterInput(data).left(kMaxLength - 1);
    if (digits.size() % 2 == 1) digits.prepend(QLatin1Char('0'));
    humanText = digits;
    return Code128Symbols::symbol(Code128Symbols::StartC, Code128Symbols::digitPairs(digits));
}

// Automatic B/C

QString Code128Auto::filterInput(const QString& text)
{
    return InputFilters::keepAscii(text);
}

bool Code128Auto::detectAllNumbers(const QString& text)
{
    if (text.size() % 2 == 1) return false;
    for (const QChar c : text) {
        if (!InputFilters::isDigit(c)) return false;
    }
    return true;
}

QString Code128Auto::addShift(const QString& text)
{
    QString shifted;
    shifted.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            shifted += Code128Symbols::glyph(Code128Symbols::Shift);
            shifted += QChar(static_cast<char16_t>(c.unicode() + 96));
        } else {
            shifted += c;
        }
    }
    return shifted;
}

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
    const QString text = filterInput(data).left(kMaxLength);
    humanText = Substitute::SubstitueCharacters(text);
    if (detectAllNumbers(text)) return Code128Symbols::symbol(Code128Symbols::StartC, Code128Symbols::digitPairs(text));
    return Code128Symbols::symbol(Code128Symbols::StartB, Code128Symbols::setBWalk(addShift(text)));
}

} // namespace Net::Pellomar::Barcode
