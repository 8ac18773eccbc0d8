#pragma once
// GS1 DataBar Limited: a GTIN starting with 0 or 1 in two 26-module data characters around an 18-module check
// pattern, 46 elements over 74 modules.

#include "DataBarCommon.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <span>

namespace Net::Pellomar::Barcode {

class GS1DatabarLimited : public DataBarEncoder {
public:
    // The glyph string (46 width letters), or empty when the GTIN is above the Limited range; sets the human
    // text in both cases.
    QString encode(const QString& data);
    QString mcode(const QString& data);

    QString filterInput(const QString& text) const { return DataBarCommon::filterDigits(text); }
    QString getMOD10(const QString& digits) const { return DataBarCommon::getMOD10(digits); }

    // Table form: odd 1 for the odd elements, 0 for the even ones; modules 26.
    void getGS1widths(int odd, qint64 value, int modules, std::span<int> widths) const;
    using DataBarEncoder::getGS1widths;

    // The largest value of the 13 GTIN digits Limited can carry.
    static constexpr qint64 kMaximumValue = 1999999999999;

    // The Limited character set (values 0 to 2013570); column 3 holds T_even.
    static constexpr std::array<DataBarWidthGroup, 7> WIDTH26_7_1{{
        {0, 183063, 28, 17, 7, 6, 1},
        {183064, 820063, 728, 13, 7, 5, 1},
        {820064, 1000775, 6454, 9, 7, 3, 1},
        {1000776, 1491020, 203, 15, 7, 5, 1},
        {1491021, 1979844, 2408, 11, 7, 4, 1},
        {1979845, 1996938, 1, 19, 7, 8, 1},
        {1996939, 2013570, 16632, 7, 7, 1, 1},
    }};
    static constexpr std::array<DataBarWidthGroup, 7> WIDTH26_7_0{{
        {0, 183063, 28, 9, 7, 3, 0},
        {183064, 820063, 728, 13, 7, 4, 0},
        {820064, 1000775, 6454, 17, 7, 6, 0},
        {1000776, 1491020, 203, 11, 7, 4, 0},
        {1491021, 1979844, 2408, 15, 7, 5, 0},
        {1979845, 1996938, 1, 7, 7, 1, 0},
        {1996939, 2013570, 16632, 19, 7, 8, 0},
    }};
    // Row 0: weights of the left character, row 1 of the right, in the order odd 1, even 1, ..., odd 7, even 7.
    static constexpr std::array<std::array<int, 14>, 2> CHECKSUMLIMITED = dataBarChecksumWeights<2, 14>(89);
    // The 14 element widths of the check pattern for checksum values 0 to 88.
    static const std::array<QLatin1String, 89> GS1DATABARLIMITEDFINDERS;
};

} // namespace Net::Pellomar::Barcode
