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

// The set-C path: FNC1, digit pairs, and a lone digit written in set B between CODE B and CODE C. `values`
// takes them by append(int).
template <typename Out> void setCWalk(QStringView elements, Out& values)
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

// The element string and the human text of one text, in buffers sized for it up front, with what the symbol
// needs to know of the element string noted as it is written, so that nothing reads it twice.
class UCC::ElementString {
public:
    ElementString(qsizetype textLength, QChar fnc1) : m_fnc1(fnc1.unicode())
    {
        // An FNC1 before each group, the text's characters at most, and its parentheses in the human text.
        m_elements.resize(textLength + MaxGroups + 1);
        m_human.resize(textLength + 2);
    }

    void fnc1()
    {
        m_elements[m_elementCount++] = m_fnc1;
        m_oddRunEnded = m_oddRunEnded || m_run % 2 == 1;
        m_run = 0;
    }
    void element(QChar c)
    {
        m_elements[m_elementCount++] = c.unicode();
        if (InputFilters::isDigit(c))
            ++m_run;
        else
            m_onlyDigits = false;
        m_control = m_control || c.unicode() < 32;
    }
    void human(QChar c) { m_human[m_humanCount++] = c.unicode(); }
    void both(QChar c)
    {
        element(c);
        human(c);
    }

    QStringView elements() const { return QStringView(m_elements.constData(), m_elementCount); }
    QStringView humanText() const { return QStringView(m_human.constData(), m_humanCount); }
    // What detectAllNumbers says of the element string.
    bool allNumbers(qint32 compliance) const
    {
        return m_onlyDigits && (compliance == 1 || (!m_oddRunEnded && m_run % 2 == 0));
    }
    // Whether it holds control characters, which the set-B walk needs shifted.
    bool hasControl() const { return m_control; }

private:
    char16_t m_fnc1;
    QVarLengthArray<char16_t, 320> m_elements;
    QVarLengthArray<char16_t, 320> m_human;
    qsizetype m_elementCount = 0;
    qsizetype m_humanCount = 0;
    qsizetype m_run = 0; // digits since the last FNC1
    bool m_oddRunEnded = false; // an FNC1 ended an odd run of digits
    bool m_onlyDigits = true;
    bool m_control = false;
};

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
    ElementString out(text.size(), fnc1);
    const bool replaced = replaceInto(text, out);
    humanText = out.humanText().toString();
    return replaced ? out.elements().toString() : QString();
}

bool UCC::replaceInto(QStringView text, ElementString& out) const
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
        out.fnc1();
        for (const QChar c : text)
            out.both(c);
        return true;
    }
    const int count = std::min(found, MaxGroups);
    // "()" makes the whole text meaningless as GS1 data; an AI of marks alone is kept as an empty AI.
    for (int g = 0; g < count; ++g) {
        if (groups[g].close == groups[g].open + 1)
            return false;
    }

    // AIs and data go straight into the element string and the human text, filtered on the way.
    out.fnc1();
    for (int g = 0; g < count; ++g) {
        const Group& group = groups[g];
        const qsizetype dataEnd = g + 1 < found ? groups[g + 1].open : text.size();
        const qsizetype aiStart = out.elements().size();
        out.human(u'(');
        for (const QChar c : text.mid(group.open + 1, group.close - group.open - 1)) {
            if (isAlphanumeric(c))
                out.both(c);
        }
        const bool predefined = hasPredefinedLength(out.elements().mid(aiStart));
        out.human(u')');
        for (const QChar c : text.mid(group.close + 1, dataEnd - group.close - 1)) {
            if (isSet82(c))
                out.both(c);
        }
        if (g + 1 < count && (GS1Compliance != 1 || !predefined))
            out.fnc1();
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
    ElementString out(text.size(), Code128Symbols::glyph(Code128Symbols::Fnc1));
    replaceInto(text, out);
    const QStringView elements = out.elements();
    // At most three values an element (a lone digit in set C, or a shifted control character with the digit
    // runs around it), then start, check and stop.
    QVarLengthArray<char16_t, 960> glyphs(3 * elements.size() + 3);
    if (out.allNumbers(GS1Compliance)) {
        Code128Symbols::GlyphWriter writer(glyphs.data(), Code128Symbols::StartC);
        setCWalk(elements, writer);
        return finish(writer.finish(), out.humanText());
    }
    Code128Symbols::GlyphWriter writer(glyphs.data(), Code128Symbols::StartB);
    if (out.hasControl())
        Code128Symbols::appendSetBWalk(Code128Auto::shifted(elements).view(), writer);
    else
        Code128Symbols::appendSetBWalk(elements, writer);
    return finish(writer.finish(), out.humanText());
}

} // namespace Net::Pellomar::Barcode
