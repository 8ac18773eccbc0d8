#include "UCC.h"

#include "barcode/GlyphText.h"

#include "barcode/Code128.h"
#include "barcode/Code128Symbols.h"
#include "barcode/InputFilters.h"

#include <algorithm>
#include <string_view>

namespace Net::Pellomar::Barcode {

namespace {

constexpr qsizetype kMaxLength = 254;

constexpr bool isAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// GS1 character set 82: letters, digits and 20 marks; what element data may carry.
constexpr std::array<bool, 128> kSet82 = [] {
    std::array<bool, 128> set{};
    for (char16_t u = 0; u < 128; ++u)
        set[u] = isAlphanumeric(QChar(u));
    for (const char16_t mark : std::u16string_view(u"!\"%&'()*+,-./:;<=>?_"))
        set[mark] = true;
    return set;
}();

bool isSet82(QChar c)
{
    return c.unicode() < 128 && kSet82[c.unicode()];
}

// The set-C path: FNC1, digit pairs, and a lone digit written in set B between CODE B and CODE C.
void setCWalk(QStringView elements, Code128Symbols::Values& values)
{
    const QChar fnc1 = Code128Symbols::glyph(Code128Symbols::Fnc1);
    qsizetype x = 0;
    while (x < elements.size()) {
        if (elements[x] == fnc1) {
            values.append(Code128Symbols::Fnc1);
            ++x;
        } else if (x + 1 < elements.size() && InputFilters::isDigit(elements[x + 1])) {
            values.append(digitOf(elements[x]) * 10 + digitOf(elements[x + 1]));
            x += 2;
        } else {
            values.append(Code128Symbols::CodeB);
            values.append(elements[x].unicode() - 32);
            values.append(Code128Symbols::CodeC);
            ++x;
        }
    }
}

struct Group {
    qsizetype open;
    qsizetype close;
};

} // namespace

QString UCC::filterInput(const QString& text)
{
    return InputFilters::keepAscii(text);
}

bool UCC::hasPredefinedLength(QStringView ai)
{
    // The AIs whose first two digits are 00-04, 11-20, 31-36 or 41 have element strings of a length every
    // scanner knows.
    if (ai.size() < 2 || !InputFilters::isDigit(ai[0]) || !InputFilters::isDigit(ai[1]))
        return false;
    const int lead = digitOf(ai[0]) * 10 + digitOf(ai[1]);
    return lead <= 4 || (lead >= 11 && lead <= 20) || (lead >= 31 && lead <= 36) || lead == 41;
}

QString UCC::replace(QStringView text, QChar fnc1)
{
    GlyphText elements;
    GlyphText human;
    const bool replaced = replaceInto(text, fnc1, elements, human);
    humanText = human.toString();
    return replaced ? elements.toString() : QString();
}

bool UCC::replaceInto(QStringView text, QChar fnc1, GlyphText& elements, GlyphText& human)
{
    Group groups[MaxGroups + 1];
    int found = 0;
    qsizetype scan = 0;
    // One group past the bound is looked for only to end the last kept group's data where it begins.
    while (found <= MaxGroups) {
        const qsizetype open = indexOfChar(text, u'(', scan);
        if (open < 0)
            break;
        const qsizetype close = indexOfChar(text, u')', open + 1);
        if (close < 0)
            break;
        groups[found++] = Group{open, close};
        scan = close + 1;
    }
    if (found == 0) {
        human += text;
        elements += fnc1;
        elements += text;
        return true;
    }
    const int count = std::min(found, MaxGroups);
    // "()" makes the whole text meaningless as GS1 data; an AI of marks alone is kept as an empty AI.
    for (int g = 0; g < count; ++g) {
        if (groups[g].close == groups[g].open + 1)
            return false;
    }

    // AIs and data go straight into the element string and the human text, filtered on the way.
    elements += fnc1;
    for (int g = 0; g < count; ++g) {
        const Group& group = groups[g];
        const qsizetype dataEnd = g + 1 < found ? groups[g + 1].open : text.size();
        const qsizetype aiStart = elements.size();
        human += u'(';
        for (const QChar c : text.mid(group.open + 1, group.close - group.open - 1)) {
            if (isAlphanumeric(c)) {
                elements += c;
                human += c;
            }
        }
        const bool predefined = hasPredefinedLength(elements.view().mid(aiStart));
        human += u')';
        for (const QChar c : text.mid(group.close + 1, dataEnd - group.close - 1)) {
            if (isSet82(c)) {
                elements += c;
                human += c;
            }
        }
        if (g + 1 < count && (GS1Compliance != 1 || !predefined))
            elements += fnc1;
    }
    return true;
}

bool UCC::detectAllNumbers(QStringView elements) const
{
    const QChar fnc1 = Code128Symbols::glyph(Code128Symbols::Fnc1);
    qsizetype run = 0;
    for (const QChar c : elements) {
        if (c == fnc1) {
            if (GS1Compliance != 1 && run % 2 == 1)
                return false;
            run = 0;
        } else if (InputFilters::isDigit(c)) {
            ++run;
        } else {
            return false;
        }
    }
    return GS1Compliance == 1 || run % 2 == 0;
}

QString UCC::generateCheckDigitC(const QString& elements)
{
    Code128Symbols::Values values;
    setCWalk(elements, values);
    return QString(Code128Symbols::glyph(Code128Symbols::checkValue(Code128Symbols::StartC, values)));
}

QString UCC::generateCheckDigitAB(const QString& elements)
{
    return Code128Auto::generateCheckDigitAB(Code128Auto::addShift(elements));
}

QString UCC::mcode(const QString& data)
{
    GlyphText kept;
    const QStringView text = keptRange(data, 0, 127, kMaxLength, kept);
    GlyphText elements;
    GlyphText human;
    replaceInto(text, Code128Symbols::glyph(Code128Symbols::Fnc1), elements, human);
    Code128Symbols::Values values;
    GlyphText glyphs;
    if (detectAllNumbers(elements.view())) {
        setCWalk(elements.view(), values);
        Code128Symbols::appendSymbol(glyphs, Code128Symbols::StartC, values);
    } else {
        if (Code128Symbols::needsShift(elements.view()))
            Code128Symbols::appendSetBWalk(Code128Auto::shifted(elements.view()).view(), values);
        else
            Code128Symbols::appendSetBWalk(elements.view(), values);
        Code128Symbols::appendSymbol(glyphs, Code128Symbols::StartB, values);
    }
    return finish(glyphs.view(), human.view());
}

} // namespace Net::Pellomar::Barcode
