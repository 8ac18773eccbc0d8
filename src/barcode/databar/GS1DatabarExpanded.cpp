#include "GS1DatabarExpanded.h"

#include "barcode/GlyphText.h"

#include <algorithm>
#include <cstring>

namespace Net::Pellomar::Barcode {

namespace {

// FNC1 separates a variable-length element string from the next one. The input filter admits no such
// character, so it cannot be confused with data.
constexpr QChar kFnc1(char16_t(0x1D));

// ISO/IEC 646 codes 232 to 252, in code order; { and } take the places of ( and ).
const QString kIso646Specials = QStringLiteral("!\"%&'{}*+,-./:;<=>?_ ");
// Alphanumeric codes 58 to 62 ("111010" to "111110").
const QString kAlphaSpecials = QStringLiteral("*,-./");
const QString kFilterSpecials = QStringLiteral("!\"%&'()*+,-./:;<=>?_{} ");

const QString kDateAIs[] = {QStringLiteral("(11)"), QStringLiteral("(13)"), QStringLiteral("(15)"),
                            QStringLiteral("(17)")};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNumeric(QChar c)
{
    return isDigit(c) || c == kFnc1;
}

int digitValue(QChar c)
{
    return c == kFnc1 ? 10 : c.unicode() - u'0';
}

bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// A character's code in one encodation: its value and bit count; no bits where the encodation has no code.
struct Code {
    int value = 0;
    int bits = 0;
};

Code alphanumericCode(QChar c)
{
    if (isDigit(c))
        return {c.unicode() - u'0' + 5, 5};
    if (c == kFnc1)
        return {0b01111, 5};
    if (isUpper(c))
        return {c.unicode() - u'A' + 32, 6};
    const qsizetype special = kAlphaSpecials.indexOf(c);
    if (special >= 0)
        return {int(58 + special), 6};
    return {};
}

Code ISO646Code(QChar c)
{
    if (isDigit(c) || c == kFnc1)
        return alphanumericCode(c);
    if (isUpper(c))
        return {c.unicode() - u'A' + 64, 7};
    if (isLower(c))
        return {c.unicode() - u'a' + 90, 7};
    const qsizetype special = kIso646Specials.indexOf(c);
    if (special >= 0)
        return {int(232 + special), 8};
    return {};
}

void append(DataBarBits& bits, Code code)
{
    bits.append(code.value, code.bits);
}

// Element strings whose AI starts with these two digits have a predefined length, so the next AI needs no
// FNC1 in front of it.
bool hasPredefinedLength(const QString& aiText)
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

// Digits only, cut or left-filled with zeros to `length`.
QString fixedDigits(const QString& text, int length)
{
    QString out(length, QLatin1Char('0'));
    int found = 0;
    for (const QChar c : text) {
        if (found == length)
            break;
        if (isDigit(c))
            out[found++] = c;
    }
    // Right-align what was found behind the zeros.
    const int pad = length - found;
    for (int i = found - 1; i >= 0 && pad > 0; --i)
        out[i + pad] = out[i];
    for (int i = 0; i < pad; ++i)
        out[i] = QLatin1Char('0');
    return out;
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

} // namespace

QString GS1DatabarExpanded::filterInput(const QString& text) const
{
    static const std::array<bool, 128> kKept = [] {
        std::array<bool, 128> kept{};
        for (char16_t u = 0; u < 128; ++u)
            kept[u] = isDigit(QChar(u)) || isUpper(QChar(u)) || isLower(QChar(u)) || kFilterSpecials.contains(QChar(u));
        return kept;
    }();
    QString kept(text.size(), Qt::Uninitialized);
    QChar* out = kept.data();
    for (const QChar c : text)
        if (c.unicode() < 128 && kKept[c.unicode()])
            *out++ = c;
    kept.truncate(out - kept.constData());
    return kept;
}

int GS1DatabarExpanded::matchAI(const QString& ai, const QString& pattern)
{
    for (qsizetype i = 0; i < ai.size(); ++i) {
        if (i >= pattern.size())
            return 0;
        if (pattern[i] != QLatin1Char('x') && pattern[i] != ai[i])
            return 0;
    }
    return 1;
}

void GS1DatabarExpanded::SetAt(QString& text, int position, QChar c)
{
    if (position >= 0 && position < text.size())
        text[position] = c;
}

bool GS1DatabarExpanded::findPatternData(const QString& text)
{
    for (int k = 0; k < kMaximumAIs; ++k) {
        patterns[static_cast<size_t>(k)].clear();
        patData[static_cast<size_t>(k)].clear();
    }
    patternCounter = 0;
    qsizetype open = text.indexOf(QLatin1Char('('));
    while (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char(')'), open);
        if (close < 0 || patternCounter == kMaximumAIs)
            return false;
        const qsizetype next = text.indexOf(QLatin1Char('('), close + 1);
        patterns[static_cast<size_t>(patternCounter)] = text.mid(open, close - open + 1);
        patData[static_cast<size_t>(patternCounter)] = text.mid(close + 1, next < 0 ? -1 : next - close - 1);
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
    const QString text = filterInput(data).left(kMaximumInput);
    const QString human = encodationMethod(text);
    if (m_failed || !errorMsg.isEmpty())
        return {};
    humanText = human;
    return buildSymbol();
}

QString GS1DatabarExpanded::encodationMethod(const QString& text)
{
    m_numData = 0;
    m_numSegments = 0;
    encodationResult.clear();
    compactionResult.clear();
    if (!findPatternData(text)) {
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

    QString human;
    if (gtinFirst) {
        const QString gtin = expandedGtin();
        DataBarBits fixed;
        fixed.append(digitValue(gtin[0]), 4);
        gtinBits(gtin, fixed);
        if (!variableLengthEncodation("1", fixed, generalPurposeText(1)))
            return {};
        GlyphText shown;
        shown += QLatin1String("(01)");
        shown += shownGtin();
        for (int k = 1; k < patternCounter; ++k) {
            shown += patterns[static_cast<size_t>(k)];
            shown += patData[static_cast<size_t>(k)];
        }
        human = shown.toString();
    } else {
        if (!variableLengthEncodation("00", DataBarBits(), generalPurposeText(0)))
            return {};
        GlyphText shown;
        for (int k = 0; k < patternCounter; ++k) {
            shown += patterns[static_cast<size_t>(k)];
            shown += patData[static_cast<size_t>(k)];
        }
        human = shown.toString();
    }
    return human;
}

std::optional<QString> GS1DatabarExpanded::compressedEncodation()
{
    const QString& second = patterns[1];
    if (patternCounter == 2) {
        if (second == QLatin1String("(3103)"))
            return fixedWeightEncodation("0100", 32767, 0);
        if (second == QLatin1String("(3202)"))
            return fixedWeightEncodation("0101", 9999, 0);
        if (second == QLatin1String("(3203)"))
            return fixedWeightEncodation("0101", 22767, 10000);
        if (matchAI(second, QStringLiteral("(392x)")))
            return priceEncodation(false);
        if (matchAI(second, QStringLiteral("(393x)")))
            return priceEncodation(true);
        return std::nullopt;
    }
    const auto date = std::find(std::begin(kDateAIs), std::end(kDateAIs), patterns[2]);
    const bool netWeight = matchAI(second, QStringLiteral("(310x)"));
    const bool grossWeight = !netWeight && matchAI(second, QStringLiteral("(320x)"));
    if (date == std::end(kDateAIs) || !(netWeight || grossWeight))
        return std::nullopt;
    return fixLength8Encodation(int(date - std::begin(kDateAIs)) * 2 + grossWeight);
}

QString GS1DatabarExpanded::expandedGtin() const
{
    return fixedDigits(patData[0], 14);
}

QString GS1DatabarExpanded::shownGtin() const
{
    return shownGtin(expandedGtin());
}

QString GS1DatabarExpanded::shownGtin(QString gtin)
{
    // Scanners compute the check digit from the 13 digits the symbol carries; show that one.
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += (gtin[i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    gtin[13] = QChar(u'0' + (10 - sum % 10) % 10);
    return gtin;
}

void GS1DatabarExpanded::gtinBits(const QString& gtin, DataBarBits& bits) const
{
    // Digits 2 to 13 in four groups of three, ten bits each.
    for (int group = 0; group < 4; ++group) {
        int value = 0;
        for (int k = 0; k < 3; ++k)
            value = value * 10 + digitValue(gtin[1 + 3 * group + k]);
        bits.append(value, 10);
    }
}

std::optional<QString> GS1DatabarExpanded::fixedWeightEncodation(const char* methodField, int limit, int offset)
{
    const QString gtin = expandedGtin();
    const QString weight = fixedDigits(patData[1], 6);
    // Data these methods cannot hold goes to the general method.
    const int weightValue = numberOf(weight);
    if (gtin[0] != QLatin1Char('9') || weightValue > limit)
        return std::nullopt;
    encodationResult.clear();
    encodationResult.append(linkageFlag == 1, 1);
    encodationResult.append(methodField);
    gtinBits(gtin, encodationResult);
    encodationResult.append(weightValue + offset, 15);
    fillDataCharacters(encodationResult);
    return QStringLiteral("(01)") + shownGtin(gtin) + patterns[1] + weight;
}

std::optional<QString> GS1DatabarExpanded::fixLength8Encodation(int dateAndWeightKind)
{
    const QChar decimals = patterns[1].size() >= 5 ? patterns[1][4] : QChar();
    if (!isDigit(decimals)) {
        m_failed = true;
        return std::nullopt;
    }
    const QString gtin = expandedGtin();
    const QString weight = fixedDigits(patData[1], 6);
    const QString date = fixedDigits(patData[2], 6);
    const int year = numberOf(QStringView(date).left(2));
    const int month = numberOf(QStringView(date).mid(2, 2));
    const int day = numberOf(QStringView(date).mid(4, 2));
    const int weightValue = numberOf(weight);
    // Day 00 stands for an unknown day; a month outside 01 to 12 has no place in the date field.
    if (gtin[0] != QLatin1Char('9') || weightValue > 99999 || month < 1 || month > 12 || day > 31)
        return std::nullopt;
    encodationResult.clear();
    encodationResult.append(linkageFlag == 1, 1);
    encodationResult.append("0111");
    encodationResult.append(dateAndWeightKind, 3);
    gtinBits(gtin, encodationResult);
    encodationResult.append(digitValue(decimals) * 100000 + weightValue, 20);
    encodationResult.append((year * 12 + month - 1) * 32 + day, 16);
    fillDataCharacters(encodationResult);
    return QStringLiteral("(01)") + shownGtin(gtin) + patterns[1] + weight + patterns[2] + date;
}

std::optional<QString> GS1DatabarExpanded::priceEncodation(bool withCurrency)
{
    const QChar decimals = patterns[1].size() >= 5 ? patterns[1][4] : QChar();
    if (!isDigit(decimals)) {
        errorMsg = QStringLiteral("The decimal point digit must be from 0 to 3.");
        return std::nullopt;
    }
    const QString price = onlyNumeric(patData[1]).left(withCurrency ? 18 : 15);
    if (price.isEmpty()) {
        errorMsg = QStringLiteral("The price digits cannot be empty.");
        return std::nullopt;
    }
    if (withCurrency && price.size() < 3) {
        m_failed = true;
        return std::nullopt;
    }
    const QString gtin = expandedGtin();
    if (gtin[0] != QLatin1Char('9') || digitValue(decimals) > 3)
        return std::nullopt;
    DataBarBits fixed;
    gtinBits(gtin, fixed);
    fixed.append(digitValue(decimals), 2);
    if (withCurrency)
        fixed.append(numberOf(QStringView(price).left(3)), 10);
    if (!variableLengthEncodation(withCurrency ? "01101" : "01100", fixed, withCurrency ? price.mid(3) : price))
        return std::nullopt;
    return QStringLiteral("(01)") + shownGtin(gtin) + patterns[1] + price;
}

QString GS1DatabarExpanded::generalPurposeText(int firstElement) const
{
    GlyphText text;
    for (int k = firstElement; k < patternCounter; ++k) {
        const QString& ai = patterns[static_cast<size_t>(k)];
        text += QStringView(ai).mid(1, ai.size() - 2);
        text += patData[static_cast<size_t>(k)];
        if (k + 1 < patternCounter && !hasPredefinedLength(ai))
            text += kFnc1;
    }
    return text.toString();
}

bool GS1DatabarExpanded::variableLengthEncodation(const char* methodField, const DataBarBits& fixedBits,
                                                  const QString& generalPurpose)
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

void GS1DatabarExpanded::dataCompaction(const QString& text)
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

bool GS1DatabarExpanded::NextTwoNumeric(const QString& text, int position) const
{
    if (position + 1 >= text.size())
        return false;
    const QChar first = text[position];
    const QChar second = text[position + 1];
    return isNumeric(first) && isNumeric(second) && !(first == kFnc1 && second == kFnc1);
}

void GS1DatabarExpanded::numericEncodation(const QString& text)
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

void GS1DatabarExpanded::alphaEncodation(const QString& text)
{
    const QChar c = text[m_x];
    const Code code = alphanumericCode(c);
    if (code.bits == 0) {
        state = State::ISO646;
        compactionResult.append("00100");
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

bool GS1DatabarExpanded::besideFnc1(QChar encoded, const QString& text)
{
    // FNC1 returns to numeric encodation by itself, so no latch is written before or after one.
    if (encoded == kFnc1) {
        state = State::Numeric;
        return true;
    }
    return m_x < text.size() && text[m_x] == kFnc1;
}

// Leaving ISO/IEC 646 encodation pays only when no character that needs it comes back within the next ten.
bool GS1DatabarExpanded::isoNotNeededSoon(const QString& text) const
{
    const qsizetype end = std::min<qsizetype>(text.size(), m_x + 10);
    for (qsizetype i = m_x; i < end; ++i)
        if (alphanumericCode(text[i]).bits == 0)
            return false;
    return true;
}

// The next four characters are numeric.
bool GS1DatabarExpanded::ISOSwitchToNumeric(const QString& text) const
{
    return isoNotNeededSoon(text) && NextTwoNumeric(text, m_x) && NextTwoNumeric(text, m_x + 2);
}

// The next five characters have alphanumeric codes.
bool GS1DatabarExpanded::ISOSwitchToAlpha(const QString& text) const
{
    return text.size() - m_x >= 5 && isoNotNeededSoon(text);
}

void GS1DatabarExpanded::ISO646Encodation(const QString& text)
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
        compactionResult.append("00100");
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
    const auto& sequence = FINDERPATTERN[static_cast<size_t>(getFinderPatternIndex(m_numSegments))];
    const int finders = getNumFinder(m_numSegments);
    // Finder A1 is 0, A2 1, B1 2 ... F2 11, from its two-character name.
    const auto finderIndex = [&sequence](int position) {
        const char* name = sequence[static_cast<size_t>(position)];
        if (name == nullptr || name[0] < 'A' || name[0] > 'F' || (name[1] != '1' && name[1] != '2'))
            return 0;
        return (name[0] - 'A') * 2 + (name[1] - '1');
    };
    static const std::array<const std::array<int, 5>*, 12> kFinders = {&A1, &A2, &B1, &B2, &C1, &C2,
                                                                       &D1, &D2, &E1, &E2, &F1, &F2};

    std::array<Widths, kMaximumDataCharacters> odd{};
    std::array<Widths, kMaximumDataCharacters> even{};
    qint64 sum = 0;
    for (int i = 0; i < m_numData; ++i) {
        const size_t row = static_cast<size_t>(i);
        getGS1widths(1, m_datachar[row], 17, odd[row]);
        getGS1widths(0, m_datachar[row], 17, even[row]);
        // The weights belong to the finder beside the character and the side it stands on: the left side of
        // finder f takes weight row 2f - 1, its right side row 2f.
        const int weightRow = i == 0       ? 2 * finderIndex(0)
                              : i % 2 == 1 ? 2 * finderIndex((i + 1) / 2) - 1
                                           : 2 * finderIndex(i / 2);
        const auto& weights = CHECKSUMEXPANDED[static_cast<size_t>(std::max(weightRow, 0))];
        for (size_t j = 0; j < 4; ++j)
            sum += odd[row][j] * weights[2 * j] + even[row][j] * weights[2 * j + 1];
    }
    const qint64 check = static_cast<qint64>(m_numSegments - 4) * 211 + sum % 211;
    Widths checkOdd{};
    Widths checkEven{};
    getGS1widths(1, check, 17, checkOdd);
    getGS1widths(0, check, 17, checkEven);

    DataBarPattern pattern;
    pattern.add(1);
    pattern.add(1);
    pattern.addCharacter(checkOdd, checkEven, false);
    for (int p = 0; p < finders; ++p) {
        pattern.add(*kFinders[static_cast<size_t>(finderIndex(p))]);
        // Each finder stands between a character read right to left and one read left to right.
        for (int i = 2 * p; i <= 2 * p + 1 && i < m_numData; ++i)
            pattern.addCharacter(odd[static_cast<size_t>(i)], even[static_cast<size_t>(i)], i == 2 * p);
    }
    pattern.add(1);
    pattern.add(1);
    return pattern.toString();
}

} // namespace Net::Pellomar::Barcode
