/*
 * Encodes the two- and five-digit add-ons, which carry no check digit among their bars. Instead, a
 * number computed from the digits picks a parity pattern, and addOn writes each digit from the set
 * that pattern names.
 */
#include "EANAddOn.h"

#include "barcode/GlyphText.h"

#include "barcode/EanUpcGlyphs.h"
#include "barcode/InputFilters.h"

#include <array>

namespace Net::Pellomar::Barcode {

namespace {

constexpr std::array<const char*, 4> EXT2PARITYMAP = {"AA", "AB", "BA", "BB"};
constexpr std::array<const char*, 10> EXT5PARITYMAP = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                       "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

// The parity string needs one letter for each digit; delineators go between digits, not after the
// last.
void addOn(QStringView digits, const char* parity, GlyphText& glyphs)
{
    using namespace EanUpcGlyphs;
    glyphs += AddOnGuard;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0)
            glyphs += AddOnDelineator;
        glyphs += inSet(parity[i], digitOf(digits[i]));
    }
}

} // namespace

QString EXT2::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

QString EXT2::mcode(const QString& data)
{
    std::array<char16_t, 2> digits;
    EanUpcGlyphs::normaliseTo(data, 2, digits.data());
    const QStringView view(digits.data(), 2);
    GlyphText glyphs;
    // For "53", 53 % 4 = 1 selects "AB", which gives the glyphs "<5+r".
    addOn(view, EXT2PARITYMAP[static_cast<size_t>(((digits[0] - u'0') * 10 + (digits[1] - u'0')) % 4)], glyphs);
    return finish(glyphs.view(), view);
}

QString EXT5::filterInput(const QString& text)
{
    return InputFilters::keepDigits(text);
}

int EXT5::checksum(const QString& text)
{
    const QString d = EanUpcGlyphs::normalise(text, 5);
    const auto v = [&](int i) { return digitOf(d[i]); };
    return (3 * (v(0) + v(2) + v(4)) + 9 * (v(1) + v(3))) % 10;
}

QString EXT5::mcode(const QString& data)
{
    std::array<char16_t, 5> digits;
    EanUpcGlyphs::normaliseTo(data, 5, digits.data());
    const QStringView view(digits.data(), 5);
    const auto v = [&](int i) { return int(digits[size_t(i)] - u'0'); };
    GlyphText glyphs;
    // The same formula as in checksum, so both must change together. For "12345" it is 3 * 9 + 9 *
    // 6 = 81, and 81 % 10 = 1 selects "BABAA".
    addOn(view, EXT5PARITYMAP[static_cast<size_t>((3 * (v(0) + v(2) + v(4)) + 9 * (v(1) + v(3))) % 10)], glyphs);
    return finish(glyphs.view(), view);
}

} // namespace Net::Pellomar::Barcode
