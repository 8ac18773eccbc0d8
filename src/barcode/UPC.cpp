#include "UPC.h"

#include "barcode/GlyphText.h"

#include "barcode/CheckDigits.h"
#include "barcode/EanUpcGlyphs.h"
#include "barcode/InputFilters.h"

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

// The UPC-A number system 0 expansion of six UPC-E digits.
std::array<char16_t, 11> expanded(const std::array<char16_t, 6>& six)
{
    const auto d = [&](int i) { return six[size_t(i - 1)]; }; // d(1) to d(6)
    const char16_t o = u'0';
    switch (six[5] - u'0') {
    case 0:
    case 1:
    case 2: return {o, d(1), d(2), d(6), o, o, o, o, d(3), d(4), d(5)};
    case 3: return {o, d(1), d(2), d(3), o, o, o, o, o, d(4), d(5)};
    case 4: return {o, d(1), d(2), d(3), d(4), o, o, o, o, o, d(5)};
    default: return {o, d(1), d(2), d(3), d(4), d(5), o, o, o, o, d(6)};
    }
}

// The six UPC-E digits of an eleven-digit number system 0 number, the shortest form its zeros allow.
std::array<char16_t, 6> compressed(const std::array<char16_t, 11>& expansion)
{
    const auto a = [&](int i) { return expansion[size_t(i)]; };
    int product = 0;
    for (int i = 6; i < 11; ++i)
        product = product * 10 + (a(i) - u'0');
    const bool a345 = (a(3) == u'0' || a(3) == u'1' || a(3) == u'2') && a(4) == u'0' && a(5) == u'0';
    if (a345 && product <= 999)
        return {a(1), a(2), a(8), a(9), a(10), a(3)};
    if (a(4) == u'0' && a(5) == u'0' && product <= 99)
        return {a(1), a(2), a(3), a(9), a(10), u'3'};
    if (a(5) == u'0' && product <= 9)
        return {a(1), a(2), a(3), a(4), a(10), u'4'};
    return {a(1), a(2), a(3), a(4), a(5), a(10)};
}

template <size_t N> QString textOf(const std::array<char16_t, N>& digits)
{
    return QString(reinterpret_cast<const QChar*>(digits.data()), qsizetype(N));
}

} // namespace

QString UPCE::expand(const QString& text)
{
    std::array<char16_t, 6> six;
    EanUpcGlyphs::normaliseTo(text, 6, six.data());
    return textOf(expanded(six));
}

QString UPCE::compress(const QString& text)
{
    std::array<char16_t, 11> expansion;
    EanUpcGlyphs::normaliseTo(text, 11, expansion.data());
    return textOf(compressed(expansion));
}

QString UPCE::mcode(const QString& data, qint32 extended)
{
    using namespace EanUpcGlyphs;
    // "0", six digits and a check digit is how UPC-E numbers are usually written; its six are in the middle.
    std::array<char16_t, 8> typed;
    int count = 0;
    bool moreThanEight = false;
    for (const QChar c : data) {
        if (!InputFilters::isDigit(c))
            continue;
        if (count == 8) {
            moreThanEight = true;
            break;
        }
        typed[size_t(count++)] = c.unicode();
    }
    const bool fullForm = !moreThanEight && count == 8 && typed[0] == u'0';
    std::array<char16_t, 6> six;
    if (fullForm)
        std::copy(typed.begin() + 1, typed.begin() + 7, six.begin());
    else
        normaliseTo(QStringView(typed.data(), count), 6, six.data());

    const std::array<char16_t, 11> expansion = expanded(six);
    const int check = CheckDigits::mod10Weighted31(QStringView(expansion.data(), 11));
    const std::array<char16_t, 6> canonical = compressed(expansion);
    const char* parity = UPCEPARITYMAP[static_cast<size_t>(check)];

    GlyphText glyphs;
    if (extended == 1)
        glyphs += outside(0);
    glyphs += UpceStartGuard;
    for (int i = 0; i < 6; ++i)
        glyphs += inSet(parity[i], canonical[size_t(i)] - u'0');
    glyphs += UpceEndGuard;
    if (extended == 1)
        glyphs += outside(check);
    GlyphText human;
    human += u'0';
    human += QStringView(canonical.data(), 6);
    human += char16_t(u'0' + check);
    return finish(glyphs.view(), human.view());
}

} // namespace Net::Pellomar::Barcode
