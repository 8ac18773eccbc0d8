#include "GS1DatabarExpanded.h"

#include "barcode/GlyphText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Net::Pellomar::Barcode {

namespace {

// FNC1 separates a variable-length element string from the next one. The input filter admits no such
// character, so it cannot be confused with data.
constexpr QChar kFnc1(char16_t(0x1D));

// ISO/IEC 646 codes 232 to 252, in code order; { and } take the places of ( and ).
constexpr std::u16string_view kIso646Specials = u"!\"%&'{}*+,-./:;<=>?_ ";
// Alphanumeric codes 58 to 62 ("111010" to "111110").
constexpr std::u16string_view kAlphaSpecials = u"*,-./";
constexpr std::u16string_view kFilterSpecials = u"!\"%&'()*+,-./:;<=>?_{} ";

constexpr QStringView kDateAIs[] = {u"(11)", u"(13)", u"(15)", u"(17)"};

constexpr bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

constexpr bool isNumeric(QChar c)
{
    return isDigit(c) || c == kFnc1;
}

constexpr int digitValue(QChar c)
{
    return c == kFnc1 ? 10 : c.unicode() - u'0';
}

constexpr bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

constexpr bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// A character's code in one encodation: its value and bit count; no bits where the encodation has no code.
struct Code {
    int value = 0;
    int bits = 0;
};

constexpr Code alphanumericCodeOf(char16_t u)
{
    const QChar c(u);
    if (isDigit(c))
        return {u - u'0' + 5, 5};
    if (c == kFnc1)
        return {0b01111, 5};
    if (isUpper(c))
        return {u - u'A' + 32, 6};
    const size_t special = kAlphaSpecials.find(u);
    if (special != std::u16string_view::npos)
        return {int(58 + special), 6};
    return {};
}

constexpr Code ISO646CodeOf(char16_t u)
{
    const QChar c(u);
    if (isDigit(c) || c == kFnc1)
        return alphanumericCodeOf(u);
    if (isUpper(c))
        return {u - u'A' + 64, 7};
    if (isLower(c))
        return {u - u'a' + 90, 7};
    const size_t special = kIso646Specials.find(u);
    if (special != std::u16string_view::npos)
        return {int(232 + special), 8};
    return {};
}

// Both encodations' codes of the 7-bit characters, looked up rather than worked out per character.
template <Code (*CodeOf)(char16_t)> constexpr std::array<Code, 128> codeTable()
{
    std::array<Code, 128> table{};
    for (char16_t u = 0; u < 128; ++u)
        table[u] = CodeOf(u);
    return table;
}
constexpr std::array<Code, 128> kAlphanumericCodes = codeTable<alphanumericCodeOf>();
constexpr std::array<Code, 128> kISO646Codes = codeTable<ISO646CodeOf>();

Code alphanumericCode(QChar c)
{
    return c.unicode() < 128 ? kAlphanumericCodes[c.unicode()] : Code{};
}

Code ISO646Code(QChar c)
{
    return c.unicode() < 128 ? kISO646Codes[c.unicode()] : Code{};
}

void append(DataBarBits& bits, Code code)
{
    bits.append(code.value, code.bits);
}

// Element strings whose AI starts with these two digits have a predefined length, so the next AI needs no
// FNC1 in front of it.
bool hasPredefinedLength(QStringView aiText)
{
    if (aiText.size() < 3 || !isDigit(aiText[1]) || !isDigit(aiText[2]))
        return false;
    const int lead = digitValue(aiText[1]) * 10 + digitValue(aiText[2]);
    return lead <= 4 || (lead >= 11 && lead <= 20) || lead == 23 || (lead >= 31 && lead <= 36) || lead == 41;
}

// The number a run of ASCII digits spells (fixedDigits gives nothing else).
int numberOf(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// Digits only, cut or left-filled with zeros to `Length`.
template <size_t Length> std::array<char16_t, Length> fixedDigits(QStringView text)
{
    std::array<char16_t, Length> out;
    size_t found = 0;
    for (const QChar c : text) {
        if (found == Length)
            break;
        if (isDigit(c))
            out[found++] = c.unicode();
    }
    // Right-align what was found behind the zeros.
    const size_t pad = Length - found;
    for (size_t i = found; i-- > 0 && pad > 0;)
        out[i + pad] = out[i];
    for (size_t i = 0; i < pad; ++i)
        out[i] = u'0';
    return out;
}

template <size_t Length> QStringView viewOf(const std::array<char16_t, Length>& digits)
{
    return QStringView(digits.data(), qsizetype(Length));
}

// `pattern` with x standing for any character; the whole of `ai` must be matched.
bool matches(QStringView ai, QStringView pattern)
{
    for (qsizetype i = 0; i < ai.size(); ++i) {
        if (i >= pattern.size())
            return false;
        if (pattern[i] != QLatin1Char('x') && pattern[i] != ai[i])
            return false;
    }
    return true;
}

// A symbol looks up two dozen characters' widths: the whole set is worked out once.
const DataBarCharacterWidths& characterWidths(qint64 value)
{
    return dataBarCharacterWidths<GS1DatabarExpanded::WIDTH17_4_1, GS1DatabarExpanded::WIDTH17_4_0, true>(value);
}

const std::array<int, 5>* finderByName(const QString& name)
{
    static const std::pair<QString, const std::array<int, 5>*> kFinders[] = {
        {QStringLiteral("A1"), &GS1DatabarExpanded::A1}, {QStringLiteral("A2"), &GS1DatabarExpanded::A2},
        {QStringLiteral("B1"), &GS1DatabarExpanded::B1}, {QStringLiteral("B2"), &GS1DatabarExpanded::B2},
        {QStringLiteral("C1"), &GS1DatabarExpanded::C1}, {QStringLiteral("C2"), &GS1DatabarExpanded::C2},
        {QStringLiteral("D1"), &GS1DatabarExpanded::D1}, {QStringLiteral("D2"), &GS1DatabarExpanded::D2},
        {QStringLiteral("E1"), &GS1DatabarExpanded::E1}, {QStringLiteral("E2"), &GS1DatabarExpanded::E2},
        {QStringLiteral("F1"), &GS1DatabarExpanded::F1}, {QStringLiteral("F2"), &GS1DatabarExpanded::F2},
    };
    for (const auto& [finder, widths] : kFinders)
        if (finder == name)
            return widths;
    return nullptr;
}

constexpr std::array<bool, 128> kKeptInInput = [] {
    std::array<bool, 128> kept{};
    for (char16_t u = 0; u < 128; ++u)
        kept[u] = isDigit(QChar(u)) || isUpper(QChar(u)) || isLower(QChar(u))
                  || kFilterSpecials.find(u) != std::u16string_view::npos;
    return kept;
}();

bool keptInInput(QChar c)
{
    return c.unicode() < 128 && kKeptInInput[c.unicode()];
}

} // namespace

QString GS1DatabarExpanded::filterInput(const QString& text) const
{
    QString kept(text.size(), Qt::Uninitialized);
    QChar* out = kept.data();
    for (const QChar c : text)
        if (keptInInput(c))
            *out++ = c;
    kept.truncate(out - kept.constData());
    return kept;
}

int GS1DatabarExpanded::matchAI(const QString& ai, const QString& pattern)
{
    return matches(ai, pattern) ? 1 : 0;
}

void GS1DatabarExpanded::SetAt(QString& text, int position, QChar c)
{
    if (position >= 0 && position < text.size())
        text[position] = c;
}

bool GS1DatabarExpanded::findPatternData(const QString& text)
{
    m_text = text;
    return parseElements(m_text);
}

bool GS1DatabarExpanded::parseElements(QStringView text)
{
    patternCounter = 0;
    qsizetype open = indexOfChar(text, u'(', 0);
    while (open >= 0) {
        const qsizetype close = indexOfChar(text, u')', open);
        if (close < 0 || patternCounter == kMaximumAIs)
            return false;
        const qsizetype next = indexOfChar(text, u'(', close + 1);
        patterns[static_cast<size_t>(patternCounter)] = text.mid(open, close - open + 1);
        patData[static_cast<size_t>(patternCounter)] =
            next < 0 ? text.mid(close + 1) : text.mid(close + 1, next - close - 1);
        ++patternCounter;
        open = next;
    }
    return true;
}

QString GS1DatabarExpanded::encode(const QString& data, int linkageFlag)
{
    return mcode(data, linkageFlag);
}

QString GS1DatabarExpanded::mcode(const QString& data, int linkage)
{
    linkageFlag = linkage;
    errorMsg.clear();
    humanText.clear();
    m_failed = false;
    // The filtered text stays on the stack: the element strings are read as views into it.
    GlyphText text;
    for (const QChar c : data) {
        if (text.size() == kMaximumInput)
            break;
        if (keptInInput(c))
            text += c;
    }
    QString human = encodationMethodOf(text.view());
    if (m_failed || !errorMsg.isEmpty())
        return {};
    humanText = std::move(human);
    return buildSymbol();
}

QString GS1DatabarExpanded::encodationMethod(const QString& text)
{
    m_text = text;
    return encodationMethodOf(m_text);
}

QString GS1DatabarExpanded::encodationMethodOf(QStringView text)
{
    m_numData = 0;
    m_numSegments = 0;
    encodationResult.clear();
    compactionResult.clear();
    if (!parseElements(text)) {
        m_failed = true;
        return {};
    }
    if (patternCounter == 0) {
        errorMsg = QStringLiteral("No Application Identifier specified.");
        return {};
    }

    const bool gtinFirst = patterns[0] == QLatin1String("(01)");
    if (gtinFirst && (patternCounter == 2 || patternCounter == 3)) {
        // No AI has more than four digits; a longer one cannot take a compressed method.
        if (patterns[1].size() > 6) {
            m_failed = true;
            return {};
        }
        const std::optional<QString> human = compressedEncodation();
        if (m_failed || !errorMsg.isEmpty())
            return {};
        if (human)
            return *human;
    }

    GlyphText generalPurpose;
    generalPurposeText(gtinFirst ? 1 : 0, generalPurpose);
    GlyphText shown;
    if (gtinFirst) {
        const Gtin gtin = expandedGtin();
        DataBarBits fixed;
        fixed.append(gtin[0] - u'0', 4);
        gtinBits(gtin, fixed);
        if (!variableLengthEncodation("1", fixed, generalPurpose.view()))
            return {};
        shown += QLatin1String("(01)");
        shown += viewOf(shownGtin(gtin));
    } else if (!variableLengthEncodation("00", DataBarBits(), generalPurpose.view())) {
        return {};
    }
    for (int k = gtinFirst ? 1 : 0; k < patternCounter; ++k) {
        shown += patterns[static_cast<size_t>(k)];
        shown += patData[static_cast<size_t>(k)];
    }
    return shown.toString();
}

std::optional<QString> GS1DatabarExpanded::compressedEncodation()
{
    const QStringView second = patterns[1];
    if (patternCounter == 2) {
        if (second == QLatin1String("(3103)"))
            return fixedWeightEncodation("0100", 32767, 0);
        if (second == QLatin1String("(3202)"))
            return fixedWeightEncodation("0101", 9999, 0);
        if (second == QLatin1String("(3203)"))
            return fixedWeightEncodation("0101", 22767, 10000);
        if (matches(second, u"(392x)"))
            return priceEncodation(false);
        if (matches(second, u"(393x)"))
            return priceEncodation(true);
        return std::nullopt;
    }
    const auto date = std::find(std::begin(kDateAIs), std::end(kDateAIs), patterns[2]);
    const bool netWeight = matches(second, u"(310x)");
    const bool grossWeight = !netWeight && matches(second, u"(320x)");
    if (date == std::end(kDateAIs) || !(netWeight || grossWeight))
        return std::nullopt;
    return fixLength8Encodation(int(date - std::begin(kDateAIs)) * 2 + grossWeight);
}

GS1DatabarExpanded::Gtin GS1DatabarExpanded::expandedGtin() const
{
    return fixedDigits<14>(patData[0]);
}

GS1DatabarExpanded::Gtin GS1DatabarExpanded::shownGtin(Gtin gtin)
{
    // Scanners compute the check digit from the 13 digits the symbol carries; show that one.
    int sum = 0;
    for (size_t i = 0; i < 13; ++i)
        sum += (gtin[i] - u'0') * (i % 2 == 0 ? 3 : 1);
    gtin[13] = char16_t(u'0' + (10 - sum % 10) % 10);
    return gtin;
}

void GS1DatabarExpanded::gtinBits(const Gtin& gtin, DataBarBits& bits) const
{
    // Digits 2 to 13 in four groups of three, ten bits each.
    for (size_t group = 0; group < 4; ++group) {
        int value = 0;
        for (size_t k = 0; k < 3; ++k)
            value = value * 10 + (gtin[1 + 3 * group + k] - u'0');
        bits.append(value, 10);
    }
}

std::optional<QString> GS1DatabarExpanded::fixedWeightEncodation(const char* methodField, int limit, int offset)
{
    const Gtin gtin = expandedGtin();
    const auto weight = fixedDigits<6>(patData[1]);
    // Data these methods cannot hold goes to the general method.
    const int weightValue = numberOf(viewOf(weight));
    if (gtin[0] != u'9' || weightValue > limit)
        return std::nullopt;
    encodationResult.clear();
    encodationResult.append(linkageFlag == 1, 1);
    encodationResult.append(methodField);
    gtinBits(gtin, encodationResult);
    encodationResult.append(weightValue + offset, 15);
    fillDataCharacters(encodationResult);
    GlyphText shown;
    shown += QLatin1String("(01)");
    shown += viewOf(shownGtin(gtin));
    shown += patterns[1];
    shown += viewOf(weight);
    return shown.toString();
}

std::optional<QString> GS1DatabarExpanded::fixLength8Encodation(int dateAndWeightKind)
{
    const QChar decimals = patterns[1].size() >= 5 ? patterns[1][4] : QChar();
    if (!isDigit(decimals)) {
        m_failed = true;
        return std::nullopt;
    }
    const Gtin gtin = expandedGtin();
    const auto weight = fixedDigits<6>(patData[1]);
    const auto date = fixedDigits<6>(patData[2]);
    const int year = numberOf(viewOf(date).left(2));
    const int month = numberOf(viewOf(date).mid(2, 2));
    const int day = numberOf(viewOf(date).mid(4, 2));
    const int weightValue = numberOf(viewOf(weight));
    // Day 00 stands for an unknown day; a month outside 01 to 12 has no place in the date field.
    if (gtin[0] != u'9' || weightValue > 99999 || month < 1 || month > 12 || day > 31)
        return std::nullopt;
    encodationResult.clear();
    encodationResult.append(linkageFlag == 1, 1);
    encodationResult.append("0111");
    encodationResult.append(dateAndWeightKind, 3);
    gtinBits(gtin, encodationResult);
    encodationResult.append(digitValue(decimals) * 100000 + weightValue, 20);
    encodationResult.append((year * 12 + month - 1) * 32 + day, 16);
    fillDataCharacters(encodationResult);
    GlyphText shown;
    shown += QLatin1String("(01)");
    shown += viewOf(shownGtin(gtin));
    shown += patterns[1];
    shown += viewOf(weight);
    shown += patterns[2];
    shown += viewOf(date);
    return shown.toString();
}

std::optional<QString> GS1DatabarExpanded::priceEncodation(bool withCurrency)
{
    const QChar decimals = patterns[1].size() >= 5 ? patterns[1][4] : QChar();
    if (!isDigit(decimals)) {
        errorMsg = QStringLiteral("The decimal point digit must be from 0 to 3.");
        return std::nullopt;
    }
    GlyphText digits;
    appendDigits(digits, patData[1], withCurrency ? 18 : 15);
    const QStringView price = digits.view();
    if (price.isEmpty()) {
        errorMsg = QStringLiteral("The price digits cannot be empty.");
        return std::nullopt;
    }
    if (withCurrency && price.size() < 3) {
        m_failed = true;
        return std::nullopt;
    }
    const Gtin gtin = expandedGtin();
    if (gtin[0] != u'9' || digitValue(decimals) > 3)
        return std::nullopt;
    DataBarBits fixed;
    gtinBits(gtin, fixed);
    fixed.append(digitValue(decimals), 2);
    if (withCurrency)
        fixed.append(numberOf(QStringView(price).left(3)), 10);
    if (!variableLengthEncodation(withCurrency ? "01101" : "01100", fixed, withCurrency ? price.mid(3) : price))
        return std::nullopt;
    GlyphText shown;
    shown += QLatin1String("(01)");
    shown += viewOf(shownGtin(gtin));
    shown += patterns[1];
    shown += price;
    return shown.toString();
}

void GS1DatabarExpanded::generalPurposeText(int firstElement, GlyphText& text) const
{
    for (int k = firstElement; k < patternCounter; ++k) {
        const QStringView ai = patterns[static_cast<size_t>(k)];
        text += ai.mid(1, ai.size() - 2);
        text += patData[static_cast<size_t>(k)];
        if (k + 1 < patternCounter && !hasPredefinedLength(ai))
            text += kFnc1;
    }
}

bool GS1DatabarExpanded::variableLengthEncodation(const char* methodField, const DataBarBits& fixedBits,
                                                  QStringView generalPurpose)
{
    // The two bits after the method field tell the symbol's length; they are set once it is known.
    const int lengthField = 1 + static_cast<int>(std::strlen(methodField));
    encodationResult.clear();
    encodationResult.append(linkageFlag == 1, 1);
    encodationResult.append(methodField);
    encodationResult.append(0, 2);
    encodationResult.append(fixedBits);
    dataCompaction(generalPurpose);
    if (!errorMsg.isEmpty())
        return false;
    DataBarBits bits = encodationResult;
    bits.append(compactionResult);
    if (bits.size() > 12 * kMaximumDataCharacters) {
        errorMsg = QStringLiteral("There are too many characters in the data to be encoded.");
        return false;
    }
    const int segments = bits.size() / 12 + 1;
    bits.set(lengthField, segments % 2 == 1);
    bits.set(lengthField + 1, segments > 14);
    fillDataCharacters(bits);
    return true;
}

void GS1DatabarExpanded::fillDataCharacters(const DataBarBits& bits)
{
    m_numData = bits.size() / 12;
    m_numSegments = m_numData + 1;
    for (int i = 0; i < m_numData; ++i)
        m_datachar[static_cast<size_t>(i)] = bits.value(12 * i, 12);
}

void GS1DatabarExpanded::dataCompaction(QStringView text)
{
    compactionResult.clear();
    // ( and ) have no code in any state: ( always opens an AI, and data writes { } in their place.
    for (const QChar c : text) {
        if (ISO646Code(c).bits == 0) {
            errorMsg = QStringLiteral("The data cannot hold ( or ); write { and } in their place.");
            return;
        }
    }
    m_x = 0;
    state = State::Numeric;
    while (m_x < text.size()) {
        switch (state) {
        case State::Numeric: numericEncodation(text); break;
        case State::Alpha: alphaEncodation(text); break;
        case State::ISO646: ISO646Encodation(text); break;
        }
    }
    pad(encodationResult.size() + compactionResult.size());
}

bool GS1DatabarExpanded::NextTwoNumeric(QStringView text, int position) const
{
    if (position + 1 >= text.size())
        return false;
    const QChar first = text[position];
    const QChar second = text[position + 1];
    return isNumeric(first) && isNumeric(second) && !(first == kFnc1 && second == kFnc1);
}

void GS1DatabarExpanded::numericEncodation(QStringView text)
{
    DataBarBits& bits = compactionResult;
    while (NextTwoNumeric(text, m_x)) {
        bits.append(11 * digitValue(text[m_x]) + digitValue(text[m_x + 1]) + 8, 7);
        m_x += 2;
    }
    if (m_x >= text.size())
        return;
    if (text.size() - m_x >= 2 || !isDigit(text[m_x])) {
        bits.append(0, 4);
        state = State::Alpha;
        return;
    }
    // One final digit: alone in 4 bits when that fills the symbol, else paired with FNC1. Decoders read the
    // short form only where fewer than 7 bits are left, so the free bits count up to the symbol's end,
    // which for a short text is the smallest symbol.
    const int used = encodationResult.size() + compactionResult.size();
    const int free = std::max(12 - used % 12, kMinimumDataCharacters * 12 - used);
    if (free >= 4 && free <= 6)
        bits.append(digitValue(text[m_x]) + 1, 4);
    else
        bits.append(11 * digitValue(text[m_x]) + 18, 7);
    ++m_x;
}

void GS1DatabarExpanded::alphaEncodation(QStringView text)
{
    const QChar c = text[m_x];
    const Code code = alphanumericCode(c);
    if (code.bits == 0) {
        state = State::ISO646;
        compactionResult.append(0b00100, 5);
        return;
    }
    ++m_x;
    append(compactionResult, code);
    if (besideFnc1(c, text))
        return;
    // Numeric encodation pays for its latch when six numerics follow, or when the text ends in at least four.
    const int remaining = static_cast<int>(text.size()) - m_x;
    bool numericFollows =
        remaining >= 6 && NextTwoNumeric(text, m_x) && NextTwoNumeric(text, m_x + 2) && NextTwoNumeric(text, m_x + 4);
    if (!numericFollows && remaining >= 4)
        numericFollows = std::all_of(text.begin() + m_x, text.end(), isNumeric);
    if (numericFollows) {
        state = State::Numeric;
        compactionResult.append(0, 3);
    }
}

bool GS1DatabarExpanded::besideFnc1(QChar encoded, QStringView text)
{
    // FNC1 returns to numeric encodation by itself, so no latch is written before or after one.
    if (encoded == kFnc1) {
        state = State::Numeric;
        return true;
    }
    return m_x < text.size() && text[m_x] == kFnc1;
}

// Leaving ISO/IEC 646 encodation pays only when no character that needs it comes back within the next ten.
bool GS1DatabarExpanded::isoNotNeededSoon(QStringView text) const
{
    const qsizetype end = std::min<qsizetype>(text.size(), m_x + 10);
    for (qsizetype i = m_x; i < end; ++i)
        if (alphanumericCode(text[i]).bits == 0)
            return false;
    return true;
}

// The next four characters are numeric.
bool GS1DatabarExpanded::ISOSwitchToNumeric(QStringView text) const
{
    return isoNotNeededSoon(text) && NextTwoNumeric(text, m_x) && NextTwoNumeric(text, m_x + 2);
}

// The next five characters have alphanumeric codes.
bool GS1DatabarExpanded::ISOSwitchToAlpha(QStringView text) const
{
    return text.size() - m_x >= 5 && isoNotNeededSoon(text);
}

void GS1DatabarExpanded::ISO646Encodation(QStringView text)
{
    const QChar c = text[m_x];
    append(compactionResult, ISO646Code(c));
    ++m_x;
    if (besideFnc1(c, text))
        return;
    if (ISOSwitchToNumeric(text)) {
        state = State::Numeric;
        compactionResult.append(0, 3);
    } else if (ISOSwitchToAlpha(text)) {
        state = State::Alpha;
        compactionResult.append(0b00100, 5);
    }
}

void GS1DatabarExpanded::pad(int length)
{
    // Whole symbol characters, and at least the three data characters of the smallest symbol: "0000" where
    // numeric encodation is left, then alphanumeric latches "00100", cut to the bits needed.
    const int needed = std::max((12 - length % 12) % 12, kMinimumDataCharacters * 12 - length);
    int written = 0;
    const auto put = [&](int value, int count) {
        for (int i = count - 1; i >= 0 && written < needed; --i, ++written)
            compactionResult.append((value >> i) & 1, 1);
    };
    if (state == State::Numeric)
        put(0, 4);
    while (written < needed)
        put(0b00100, 5);
}

int GS1DatabarExpanded::getFinderPatternIndex(int numSegments)
{
    if (numSegments == 4)
        return 0;
    if (numSegments >= 5 && numSegments <= 22)
        return (numSegments - 3) / 2;
    return 0;
}

int GS1DatabarExpanded::getNumFinder(int numSegments)
{
    if (numSegments >= 4 && numSegments <= 22)
        return (numSegments + 1) / 2;
    return 0;
}

const std::array<int, 5>& GS1DatabarExpanded::getFinderPatterns(const QString& name)
{
    const std::array<int, 5>* widths = finderByName(name);
    return widths ? *widths : A1;
}

const std::array<int, 8>& GS1DatabarExpanded::getCheckSumWeights(const QString& name)
{
    // "A1 Right", "A2 Left", "A2 Right", "B1 Left" ... "F2 Right" take the successive weight arrays: finder f
    // (A1 = 0, A2 = 1, B1 = 2, ...) has its left side at 2f - 1 and its right side at 2f.
    const bool left = name.size() == 7 && name.endsWith(QLatin1String(" Left"));
    const bool right = name.size() == 8 && name.endsWith(QLatin1String(" Right"));
    if ((left || right) && name[0] >= QLatin1Char('A') && name[0] <= QLatin1Char('F')
        && (name[1] == QLatin1Char('1') || name[1] == QLatin1Char('2'))) {
        const int finder = (name[0].unicode() - u'A') * 2 + (name[1].unicode() - u'1');
        const int index = right ? 2 * finder : 2 * finder - 1;
        if (index >= 0)
            return CHECKSUMEXPANDED[static_cast<size_t>(index)];
    }
    return CHECKSUMEXPANDED[0];
}

void GS1DatabarExpanded::getGS1widths(int odd, qint64 value, int modules, std::span<int> widths) const
{
    if (modules == 17)
        DataBarCommon::getGS1widths(WIDTH17_4_1, WIDTH17_4_0, true, odd, value, widths);
}

QString GS1DatabarExpanded::buildSymbol()
{
    using Widths = std::array<int, 4>;
    const int finders = getNumFinder(m_numSegments);
    // Finder A1 is 0, A2 1, B1 2 ... F2 11, from its two-character name.
    static constexpr auto kFinderIndexes = [] {
        std::array<std::array<int, 11>, FINDERPATTERN.size()> indexes{};
        for (size_t row = 0; row < FINDERPATTERN.size(); ++row)
            for (size_t position = 0; position < 11; ++position) {
                const char* name = FINDERPATTERN[row][position];
                const bool known =
                    name != nullptr && name[0] >= 'A' && name[0] <= 'F' && (name[1] == '1' || name[1] == '2');
                indexes[row][position] = known ? (name[0] - 'A') * 2 + (name[1] - '1') : 0;
            }
        return indexes;
    }();
    const auto& sequenceIndexes = kFinderIndexes[static_cast<size_t>(getFinderPatternIndex(m_numSegments))];
    const auto finderIndex = [&sequenceIndexes](int position) {
        return sequenceIndexes[static_cast<size_t>(position)];
    };
    static const std::array<const std::array<int, 5>*, 12> kFinders = {&A1, &A2, &B1, &B2, &C1, &C2,
                                                                       &D1, &D2, &E1, &E2, &F1, &F2};

    // Set for the characters in use only: zeroing both arrays cost more than the rest of the loop.
    std::array<const Widths*, kMaximumDataCharacters> odd;
    std::array<const Widths*, kMaximumDataCharacters> even;
    qint64 sum = 0;
    for (int i = 0; i < m_numData; ++i) {
        const size_t row = static_cast<size_t>(i);
        const DataBarCharacterWidths& widths = characterWidths(m_datachar[row]);
        odd[row] = &widths.odd;
        even[row] = &widths.even;
        // The weights belong to the finder beside the character and the side it stands on: the left side of
        // finder f takes weight row 2f - 1, its right side row 2f.
        const int weightRow = i == 0       ? 2 * finderIndex(0)
                              : i % 2 == 1 ? 2 * finderIndex((i + 1) / 2) - 1
                                           : 2 * finderIndex(i / 2);
        const auto& weights = CHECKSUMEXPANDED[static_cast<size_t>(std::max(weightRow, 0))];
        for (size_t j = 0; j < 4; ++j)
            sum += (*odd[row])[j] * weights[2 * j] + (*even[row])[j] * weights[2 * j + 1];
    }
    const qint64 check = static_cast<qint64>(m_numSegments - 4) * 211 + sum % 211;
    const DataBarCharacterWidths& checkWidths = characterWidths(check);

    DataBarPattern pattern;
    pattern.add(1);
    pattern.add(1);
    pattern.addCharacter(checkWidths.odd, checkWidths.even, false);
    for (int p = 0; p < finders; ++p) {
        pattern.add(*kFinders[static_cast<size_t>(finderIndex(p))]);
        // Each finder stands between a character read right to left and one read left to right.
        for (int i = 2 * p; i <= 2 * p + 1 && i < m_numData; ++i)
            pattern.addCharacter(*odd[static_cast<size_t>(i)], *even[static_cast<size_t>(i)], i == 2 * p);
    }
    pattern.add(1);
    pattern.add(1);
    return pattern.toString();
}

} // namespace Net::Pellomar::Barcode
