#include "UPC.h"

#include "barcode/GlyphText.h"

#include "barcode/CheckDigits.h"
#include "barcode/EanUpcGlyphs.h"
#include "barcode/InputFilters.h"

#include <algorithm>
#include <array>

namespace Net::Pellomar::Barcode {

namespace {

// Sets of the six UPC-E digits by check digit, number system 0 (number system 1 takes the complements).
constexpr std::array<const char*, 10> UPCEPARITYMAP = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                       "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};

} // namespace

// UPC-A

QString UPCA::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString UPCA::generateCheckDigit(const QString& elevenDigits)
{
    return CheckDigits::mod10Weighted31Text(elevenDigits);
}

QString UPCA::unicodeSubstitute(const QString& text)
{
    QString out = text;
    out.replace(QChar(0x009E), QChar(0x017E));
    out.replace(QChar(0x009F), QChar(0x0178));
    return out;
}

QString UPCA::mcode(const QString& data, qint32 extended)
{
    using namespace EanUpcGlyphs;
    std::array<char16_t, 12> digits;
    normaliseTo(data, 11, digits.data());
    digits[11] = char16_t(u'0' + CheckDigits::mod10Weighted31(QStringView(digits.data(), 11)));
    const auto digit = [&](int i) { return int(digits[size_t(i)] - u'0'); };

    GlyphText glyphs;
    if (extended == 1) {
        // upcaFirstInside already writes codes 158 and 159 as the characters unicodeSubstitute would.
        glyphs += outside(digit(0));
        glyphs += NormalGuardLeft;
        glyphs += upcaFirstInside(digit(0));
        for (int i = 1; i < 6; ++i)
            glyphs += setA(digit(i));
        glyphs += CentreGuard;
        for (int i = 6; i < 11; ++i)
            glyphs += setC(digit(i));
        glyphs += upcaCheckInside(digit(11));
        glyphs += NormalGuardRight;
        glyphs += outside(digit(11));
    } else {
        glyphs += NormalGuardLeft;
        for (int i = 0; i < 6; ++i)
            glyphs += setA(digit(i));
        glyphs += CentreGuard;
        for (int i = 6; i < 12; ++i)
            glyphs += setC(digit(i));
        glyphs += NormalGuardRight;
    }
    return finish(glyphs.view(), QStringView(digits.data(), 12));
}

// UPC-E

QString UPCE::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString UPCE::generateCheckDigit(const QString& expansion)
{
    return CheckDigits::mod10Weighted31Text(expansion);
}

namespace {

// Digits as values 0 to 9, so that the symbol's arithmetic needs no conversions.
using SixDigits = std::array<quint8, 6>;
using ElevenDigits = std::array<quint8, 11>;

// The UPC-A number system 0 expansion of six UPC-E digits.
ElevenDigits expanded(const SixDigits& six)
{
    const auto d = [&](int i) { return six[size_t(i - 1)]; }; // d(1) to d(6)
    switch (six[5]) {
    case 0:
    case 1:
    case 2: return {0, d(1), d(2), d(6), 0, 0, 0, 0, d(3), d(4), d(5)};
    case 3: return {0, d(1), d(2), d(3), 0, 0, 0, 0, 0, d(4), d(5)};
    case 4: return {0, d(1), d(2), d(3), d(4), 0, 0, 0, 0, 0, d(5)};
    default: return {0, d(1), d(2), d(3), d(4), d(5), 0, 0, 0, 0, d(6)};
    }
}

// The six UPC-E digits of an eleven-digit number system 0 number, the shortest form its zeros allow.
SixDigits compressed(const ElevenDigits& a)
{
    const int product = (((a[6] * 10 + a[7]) * 10 + a[8]) * 10 + a[9]) * 10 + a[10];
    if (a[3] <= 2 && a[4] == 0 && a[5] == 0 && product <= 999)
        return {a[1], a[2], a[8], a[9], a[10], a[3]};
    if (a[4] == 0 && a[5] == 0 && product <= 99)
        return {a[1], a[2], a[3], a[9], a[10], 3};
    if (a[5] == 0 && product <= 9)
        return {a[1], a[2], a[3], a[4], a[10], 4};
    return {a[1], a[2], a[3], a[4], a[5], a[10]};
}

// The modulo-10 check digit of the expansion: weight 3 on the rightmost digit, then 1, 3, 1 ... leftwards.
int checkDigitOf(const ElevenDigits& e)
{
    const int threes = e[0] + e[2] + e[4] + e[6] + e[8] + e[10];
    const int ones = e[1] + e[3] + e[5] + e[7] + e[9];
    return (10 - (3 * threes + ones) % 10) % 10;
}

// The digits of a text normalised to N digits, as values.
template <size_t N> std::array<quint8, N> digitsOf(const QString& text)
{
    std::array<char16_t, N> chars;
    EanUpcGlyphs::normaliseTo(text, int(N), chars.data());
    std::array<quint8, N> digits;
    for (size_t i = 0; i < N; ++i)
        digits[i] = quint8(chars[i] - u'0');
    return digits;
}

template <size_t N> QString textOf(const std::array<quint8, N>& digits)
{
    QString text(static_cast<qsizetype>(N), Qt::Uninitialized);
    for (size_t i = 0; i < N; ++i)
        text[qsizetype(i)] = QChar(char16_t(u'0' + digits[i]));
    return text;
}

} // namespace

QString UPCE::expand(const QString& text)
{
    return textOf(expanded(digitsOf<6>(text)));
}

QString UPCE::compress(const QString& text)
{
    return textOf(compressed(digitsOf<11>(text)));
}

QString UPCE::mcode(const QString& data, qint32 extended)
{
    using namespace EanUpcGlyphs;
    // "0", six digits and a check digit is how UPC-E numbers are usually written; its six are in the middle.
    std::array<quint8, 8> typed;
    int count = 0;
    bool moreThanEight = false;
    for (const QChar c : data) {
        const unsigned digit = unsigned(c.unicode()) - unsigned(u'0');
        if (digit > 9)
            continue;
        if (count == 8) {
            moreThanEight = true;
            break;
        }
        typed[size_t(count++)] = quint8(digit);
    }
    const bool fullForm = !moreThanEight && count == 8 && typed[0] == 0;
    SixDigits six;
    if (fullForm) {
        std::copy(typed.begin() + 1, typed.begin() + 7, six.begin());
    } else {
        // The first six digits typed, right-aligned behind zeros.
        const int pad = 6 - std::min(count, 6);
        for (int i = 0; i < 6; ++i)
            six[size_t(i)] = i < pad ? 0 : typed[size_t(i - pad)];
    }

    const ElevenDigits expansion = expanded(six);
    const int check = checkDigitOf(expansion);
    const SixDigits canonical = compressed(expansion);
    const char* parity = UPCEPARITYMAP[static_cast<size_t>(check)];

    std::array<char16_t, 10> glyphs;
    size_t length = 0;
    if (extended == 1)
        glyphs[length++] = outside(0).unicode();
    glyphs[length++] = UpceStartGuard.unicode();
    for (size_t i = 0; i < 6; ++i)
        glyphs[length++] = inSet(parity[i], canonical[i]).unicode();
    glyphs[length++] = UpceEndGuard.unicode();
    if (extended == 1)
        glyphs[length++] = outside(check).unicode();
    std::array<char16_t, 8> human;
    human[0] = u'0';
    for (size_t i = 0; i < 6; ++i)
        human[i + 1] = char16_t(u'0' + canonical[i]);
    human[7] = char16_t(u'0' + check);
    return finish(QStringView(glyphs.data(), qsizetype(length)), QStringView(human.data(), 8));
}

} // namespace Net::Pellomar::Barcode
