#pragma once
// GS1 DataBar Omnidirectional (and Truncated, the same glyph string in a shorter font): a GTIN in four
// data characters and two finder patterns, 46 elements over 96 modules.

#include "DataBarCommon.h"

#include <QString>

#include <array>
#include <span>

namespace Net::Pellomar::Barcode {

class GS1Databar14 : public DataBarEncoder {
public:
    // The glyph string (46 width letters); sets the human text. linkageFlag 1 marks a composite component.
    QString encode(const QString& data, int linkageFlag);
    QString mcode(const QString& data, int linkageFlag);

    QString filterInput(const QString& text) const { return DataBarCommon::filterDigits(text); }
    QString getMOD10(const QString& digits) const { return DataBarCommon::getMOD10(digits); }

    // Table form: odd 1 for the odd elements, 0 for the even ones; modules 16 (outside) or 15 (inside).
    void getGS1widths(int odd, qint64 value, int modules, std::span<int> widths) const;
    using DataBarEncoder::getGS1widths;

    // The glyph string as a two-row stacked symbol: 25 column-pair codes over top, separator and bottom row.
    QString convertToStacked(const QString& glyphString) const;
    // The glyph string as a stacked omnidirectional symbol: 50 column codes over five rows.
    QString convertToStackedOmni(const QString& glyphString) const;

    // Outside characters (16 modules, values 0 to 2840); column 3 holds T_even.
    static constexpr std::array<DataBarWidthGroup, 5> WIDTH16_4_1{{
        {0, 160, 1, 12, 4, 8, 1},
        {161, 960, 10, 10, 4, 6, 1},
        {961, 2014, 34, 8, 4, 4, 1},
        {2015, 2714, 70, 6, 4, 3, 1},
        {2715, 2840, 126, 4, 4, 1, 1},
    }};
    static constexpr std::array<DataBarWidthGroup, 5> WIDTH16_4_0{{
        {0, 160, 1, 4, 4, 1, 0},
        {161, 960, 10, 6, 4, 3, 0},
        {961, 2014, 34, 8, 4, 5, 0},
        {2015, 2714, 70, 10, 4, 6, 0},
        {2715, 2840, 126, 12, 4, 8, 0},
    }};
    // Inside characters (15 modules, values 0 to 1596); column 3 holds T_odd.
    static constexpr std::array<DataBarWidthGroup, 4> WIDTH15_4_1{{
        {0, 335, 4, 5, 4, 2, 0},
        {336, 1035, 20, 7, 4, 4, 0},
        {1036, 1515, 48, 9, 4, 6, 0},
        {1516, 1596, 81, 11, 4, 8, 0},
    }};
    static constexpr std::array<DataBarWidthGroup, 4> WIDTH15_4_0{{
        {0, 335, 4, 10, 4, 7, 1},
        {336, 1035, 20, 8, 4, 5, 1},
        {1036, 1515, 48, 6, 4, 3, 1},
        {1516, 1596, 81, 4, 4, 1, 1},
    }};
    // Row r: weights of data character r + 1, in the order odd 1, even 1, ..., odd 4, even 4.
    static constexpr std::array<std::array<int, 8>, 4> CHECKSUM = dataBarChecksumWeights<4, 8>(79);
    // The five element widths of finder values 0 to 8.
    static constexpr std::array<std::array<int, 5>, 9> GS1DATABAR14FINDERS{{
        {3, 8, 2, 1, 1},
        {3, 5, 5, 1, 1},
        {3, 3, 7, 1, 1},
        {3, 1, 9, 1, 1},
        {2, 7, 4, 1, 1},
        {2, 5, 6, 1, 1},
        {2, 3, 8, 1, 1},
        {1, 5, 7, 1, 1},
        {1, 3, 9, 1, 1},
    }};
};

} // namespace Net::Pellomar::Barcode
