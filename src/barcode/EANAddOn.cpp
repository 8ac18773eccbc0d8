#include "EANAddOn.h"

#include "barcode/EanUpcGlyphs.h"
#include "barcode/InputFilters.h"

#include <array>

namespace Net::Pellomar::Barcode {

namespace {

constexpr std::array<const char*, 4> EXT2PARITYMAP = {"AA", "AB", "BA", "BB"};
constexpr std::array<const char*, 10> EXT5PARITYMAP
    = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

QString addOn(const QString& digits, const char* parity)
{
    using namespace EanUpcGlyphs;
    QString glyphs(AddOnGuard);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0) glyphs += AddOnDelineator;
        glyphs += inSet(parity[i], digits[i].digitValue());
    }
    return glyphs;
}

} // namespace

QString EXT2::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString EXT2::mcode(const QString& data)
{
    const QString digits = EanUpcGlyphs::normalise(data, 2);
    humanText = digits;
    return addOn(digits, EXT2PARITYMAP[static_cast<size_t>(digits.toInt() % 4)]);
}

QString EXT5::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

int EXT5::checksum(const QString& text)
{
    const QString d = EanUpcGlyphs::normalise(text, 5);
    const auto v = [&](int i) { return d[i].digitValue(); };
    return (3 * (v(0) + v(2) + v(4)) + 9 * (v(1) + v(3))) % 10;
}

QString EXT5::mcode(const QString& data)
{
    const QString digits = EanUpcGlyphs::normalise(data, 5);
    humanText = digits;
    return addOn(digits, EXT5PARITYMAP[static_cast<size_t>(checksum(digits))]);
}

} // namespace Net::Pellomar::Barcode
