#pragma once
// Symbol values of Code 128 and how the Code 128 font writes them; shared by the Code 128 encoders and GS1-128.

#include "barcode/GlyphText.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <span>

namespace Net::Pellomar::Barcode::Code128Symbols {

constexpr int Shift = 98;
constexpr int CodeC = 99;
constexpr int CodeB = 100;
constexpr int Fnc1 = 102;
constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;
constexpr int Stop = 106;

// The font's glyph of a symbol value: values 0 to 94 are codes 32 to 126, 95 to 106 are codes 227 to 238.
constexpr QChar glyph(int value)
{
    return QChar(static_cast<char16_t>(value <= 94 ? value + 32 : value + 132));
}

// A glyph back to its value; -1 for a character that is no Code 128 glyph.
constexpr int valueOfGlyph(QChar glyph)
{
    const char16_t u = glyph.unicode();
    if (u >= 32 && u <= 126)
        return u - 32;
    if (u >= 227 && u <= 238)
        return u - 132;
    return -1;
}

// Symbol values of one symbol under construction; long enough for the longest text without a heap block.
using Values = QVarLengthArray<int, 320>;

// The modulo-103 check value over the data symbols written after a start character.
int checkValue(int startValue, const QList<int>& values);
int checkValue(int startValue, std::span<const int> values);

// The whole symbol: start, the data symbols, the check character, stop.
QString symbol(int startValue, const QList<int>& values);
QString symbol(int startValue, std::span<const int> values);
inline QString symbol(int startValue, const Values& values)
{
    return symbol(startValue, std::span<const int>(values.constData(), size_t(values.size())));
}

// The same, appended to `glyphs`.
void appendSymbol(GlyphText& glyphs, int startValue, std::span<const int> values);
inline void appendSymbol(GlyphText& glyphs, int startValue, const Values& values)
{
    appendSymbol(glyphs, startValue, std::span<const int>(values.constData(), size_t(values.size())));
}

// The values of a text of digit pairs (an even count of digits) in set C.
QList<int> digitPairs(const QString& digits);
void appendDigitPairs(QStringView digits, Values& out);

// The count of consecutive digits from `from`; a count over 8 that is odd is counted one less, so that the
// set-C run it starts leaves its last digit behind.
int digitRunFrom(const QString& text, qsizetype from);
int digitRunFrom(QStringView text, qsizetype from);

// Whether a text holds control characters, which the set-B walk needs shifted first.
bool needsShift(QStringView text);

// The set-B walk: runs of 8 or more digits in set C (CODE C, the pairs, CODE B), every other character by
// its set-B value. The text holds control characters already rewritten as SHIFT plus their set-A glyph and
// may hold the FNC1 glyph.
QList<int> setBWalk(const QString& text);
void appendSetBWalk(QStringView text, Values& out);

} // namespace Net::Pellomar::Barcode::Code128Symbols
