/*
 * Builds the glyph strings of EAN-13 and EAN-8 and derives ISBN and ISSN texts from EAN-13 data.
 * Input is first reduced to a fixed count of digits, zero-filled on the left, and the check digit
 * is then computed from those. A check digit typed as the 13th or 8th digit is therefore ignored
 * and worked out anew.
 */
#include "EAN.h"

#include "barcode/GlyphText.h"

#include "barcode/CheckDigits.h"
#include "barcode/EanUpcGlyphs.h"
#include "barcode/InputFilters.h"

#include <array>

namespace Net::Pellomar::Barcode {

namespace {

// Sets of digits 2 to 7 of an EAN-13, chosen by its first digit.
constexpr std::array<const char*, 10> EAN13PARITYMAP = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                        "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// The modulo-11 check character of ISBN-10 and ISSN: weights from `topWeight` down to 2, 10 written as "X".
QChar mod11Check(QStringView digits, int topWeight)
{
    // topWeight must be one more than the number of digits for the last weight to be 2. A sum of
    // 130 leaves 9 and gives 11 - 9 = 2; the outer modulo turns the 11 of a zero remainder into 0.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digitOf(digits[i]) * (topWeight - static_cast<int>(i));
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? QLatin1Char('X') : QChar(static_cast<char16_t>(u'0' + check));
}

} // namespace

QString EAN13::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString EAN13::generateCheckDigit(const QString& twelveDigits)
{
    return CheckDigits::mod10Weighted31Text(twelveDigits);
}

QString EAN13::mcode(const QString& data, qint32 extended)
{
    using namespace EanUpcGlyphs;
    std::array<char16_t, 13> digits;
    normaliseTo(data, 12, digits.data());
    digits[12] = char16_t(u'0' + CheckDigits::mod10Weighted31(QStringView(digits.data(), 12)));
    const auto digit = [&](int i) { return int(digits[size_t(i)] - u'0'); };
    // The first digit gets no bars of its own; it is carried by the choice of sets. For data
    // starting 978, row 9 is "ABBABA", so 7 is written from set A as "7" and 8 from set B as "w".
    const char* parity = EAN13PARITYMAP[static_cast<size_t>(digit(0))];

    GlyphText glyphs;
    if (extended == 1)
        glyphs += outside(digit(0));
    glyphs += NormalGuardLeft;
    for (int i = 1; i <= 6; ++i)
        glyphs += inSet(parity[i - 1], digit(i));
    glyphs += CentreGuard;
    for (int i = 7; i <= 12; ++i)
        glyphs += setC(digit(i));
    glyphs += NormalGuardRight;
    return finish(glyphs.view(), QStringView(digits.data(), 13));
}

QString EAN13::GetISBN(const QString& data)
{
    // Short input is filled with zeros on the left before the prefix test, so "978" alone becomes
    // "000000000978" and yields an empty result.
    const QString twelve = EanUpcGlyphs::normalise(data, 12);
    if (!twelve.startsWith(QLatin1String("978")))
        return QString();
    const QString nine = twelve.mid(3, 9);
    return QStringLiteral("ISBN ") + nine + mod11Check(nine, 10);
}

QString EAN13::GetISBN13(const QString& data)
{
    const QString twelve = EanUpcGlyphs::normalise(data, 12);
    if (!twelve.startsWith(QLatin1String("978")) && !twelve.startsWith(QLatin1String("979")))
        return QString();
    return QStringLiteral("ISBN ") + twelve + generateCheckDigit(twelve);
}

QString EAN13::GetISSN(const QString& data)
{
    const QString twelve = EanUpcGlyphs::normalise(data, 12);
    if (!twelve.startsWith(QLatin1String("977")))
        return QString();
    // Only the seven digits after the prefix belong to the ISSN; the last two of the twelve are
    // not used.
    const QString seven = twelve.mid(3, 7);
    return QStringLiteral("ISSN ") + seven + mod11Check(seven, 8);
}

QString EAN8::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString EAN8::generateCheckDigit(const QString& sevenDigits)
{
    return CheckDigits::mod10Weighted31Text(sevenDigits);
}

QString EAN8::mcode(const QString& data)
{
    using namespace EanUpcGlyphs;
    std::array<char16_t, 8> digits;
    normaliseTo(data, 7, digits.data());
    digits[7] = char16_t(u'0' + CheckDigits::mod10Weighted31(QStringView(digits.data(), 7)));
    const auto digit = [&](int i) { return int(digits[size_t(i)] - u'0'); };
    // The left half uses set A throughout, so no parity pattern is needed here.
    GlyphText glyphs;
    glyphs += NormalGuardLeft;
    for (int i = 0; i < 4; ++i)
        glyphs += setA(digit(i));
    glyphs += CentreGuard;
    for (int i = 4; i < 8; ++i)
        glyphs += setC(digit(i));
    glyphs += NormalGuardRight;
    return finish(glyphs.view(), QStringView(digits.data(), 8));
}

} // namespace Net::Pellomar::Barcode
