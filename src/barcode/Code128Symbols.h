#pragma once
// Symbol values of Code 128 and how the Code 128 font writes them; shared by the Code 128 encoders and GS1-128.

#include "barcode/GlyphText.h"
#include "barcode/InputFilters.h"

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

// Symbol values written straight as font glyphs, the check sum kept on the way: the start glyph on
// construction, the check and stop glyphs by `finish`. `out` must have room for every glyph.
class GlyphWriter {
public:
    GlyphWriter(char16_t* out, int startValue) : m_begin(out), m_out(out), m_sum(startValue)
    {
        *m_out++ = glyph(startValue).unicode();
    }
    void append(int value)
    {
        *m_out++ = glyph(value).unicode();
        m_sum += ++m_position * value;
    }
    // The whole symbol.
    QStringView finish()
    {
        *m_out++ = glyph(int(m_sum % 103)).unicode();
        *m_out++ = glyph(Stop).unicode();
        return QStringView(m_begin, m_out - m_begin);
    }

private:
    char16_t* m_begin;
    char16_t* m_out;
    qint64 m_sum;
    qint64 m_position = 0;
};

// The values of a text of digit pairs (an even count of digits) in set C.
QList<int> digitPairs(const QString& digits);
template <typename Out> void appendDigitPairs(QStringView digits, Out& out)
{
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
        out.append(digitOf(digits[i]) * 10 + digitOf(digits[i + 1]));
}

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
// `out` takes the values by append(int): Values, or a GlyphWriter.
template <typename Out> void appendSetBWalk(QStringView text, Out& out)
{
    const char16_t shift = glyph(Shift).unicode();
    const char16_t fnc1 = glyph(Fnc1).unicode();
    qsizetype x = 0;
    // The digits counted from x; after a character that starts no set-C run the count from the next one is one
    // less (or must be counted again after a non-digit).
    int rawRun = -1;
    while (x < text.size()) {
        if (rawRun < 0) {
            rawRun = 0;
            while (x + rawRun < text.size() && InputFilters::isDigit(text[x + rawRun]))
                ++rawRun;
        }
        const int run = rawRun > 8 && rawRun % 2 == 1 ? rawRun - 1 : rawRun;
        if (run >= 8) {
            out.append(CodeC);
            appendDigitPairs(text.mid(x, run), out);
            out.append(CodeB);
            x += run;
            rawRun = rawRun - run; // the digit left behind of an odd run, or none
            if (rawRun == 0)
                rawRun = -1;
            continue;
        }
        const char16_t u = text[x].unicode();
        if (u == 31 || u == 127)
            out.append(95);
        else if (u == shift || u == fnc1)
            out.append(valueOfGlyph(text[x]));
        else if (u >= 32 && u <= 126)
            out.append(u - 32);
        // Nothing else reaches the walk: the callers filter to 7-bit text and shift the control characters.
        ++x;
        rawRun = rawRun > 0 ? rawRun - 1 : -1;
    }
}

} // namespace Net::Pellomar::Barcode::Code128Symbols
