#include "UPC.h"

#include "barcode/GlyphText.h"

#include "barcode/CheckDigits.h"
#include "barcode/EanUpcGlyphs.h"
#include "barcode/InputFilters.h"

#include <array>
#include <initializer_list>

namespace Net::Pellomar::Barcode {

namespace {

// Sets of the six UPC-E digits by check digit, number system 0 (number system 1 takes the complements).
constexpr std::array<const char*, 10> UPCEPARITYMAP
    = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA", "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};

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
    humanText = QStringView(digits.data(), 12).toString();
    return glyphs.toString();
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

QString UPCE::expand(const QString& text)
{
    const QString six = EanUpcGlyphs::normalise(text, 6);
    const auto d = [&](int i) { return six[i - 1].unicode(); }; // d(1) to d(6)
    const char16_t o = u'0';
    std::array<char16_t, 11> a{};
    switch (digitOf(six[5])) {
    case 0:
    case 1:
    case 2: a = {o, d(1), d(2), d(6), o, o, o, o, d(3), d(4), d(5)}; break;
    case 3: a = {o, d(1), d(2), d(3), o, o, o, o, o, d(4), d(5)}; break;
    case 4: a = {o, d(1), d(2), d(3), d(4), o, o, o, o, o, d(5)}; break;
    default: a = {o, d(1), d(2), d(3), d(4), d(5), o, o, o, o, d(6)}; break;
    }
    return QString(reinterpret_cast<const QChar*>(a.data()), static_cast<qsizetype>(a.size()));
}

QString UPCE::compress(const QString& text)
{
    const QString expansion = EanUpcGlyphs::normalise(text, 11);
    const auto a = [&](int i) { return expansion[i].unicode(); };
    const auto digits = [](std::initializer_list<char16_t> list) {
        return QString(reinterpret_cast<const QChar*>(list.begin()), static_cast<qsizetype>(list.size()));
    };
    const int product = QStringView(expansion).mid(6, 5).toInt();
    const QStringView a345 = QStringView(expansion).mid(3, 3);
    if ((a345 == u"000" || a345 == u"100" || a345 == u"200") && product <= 999)
        return digits({a(1), a(2), a(8), a(9), a(10), a(3)});
    if (a(4) == u'0' && a(5) == u'0' && product <= 99) return digits({a(1), a(2), a(3), a(9), a(10), u'3'});
    if (a(5) == u'0' && product <= 9) return digits({a(1), a(2), a(3), a(4), a(10), u'4'});
    return digits({a(1), a(2), a(3), a(4), a(5), a(10)});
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

    const QString expansion = expand(QString(reinterpret_cast<const QChar*>(six.data()), 6));
    const int check = CheckDigits::mod10Weighted31(expansion);
    const QString canonical = compress(expansion);
    const char* parity = UPCEPARITYMAP[static_cast<size_t>(check)];

    GlyphText glyphs;
    if (extended == 1) glyphs += outside(0);
    glyphs += UpceStartGuard;
    for (int i = 0; i < 6; ++i)
        glyphs += inSet(parity[i], digitOf(canonical[i]));
    glyphs += UpceEndGuard;
    if (extended == 1) glyphs += outside(check);
    GlyphText human;
    human += u'0';
    human += canonical;
    human += char16_t(u'0' + check);
    humanText = human.toString();
    return glyphs.toString();
}

} // namespace Net::Pellomar::Barcode
