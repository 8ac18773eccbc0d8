#pragma once
// What the GS1 DataBar encoders share: the value-to-widths conversion of ISO/IEC 24724, the GTIN
// normalisation of the fixed-length variants, and the width letters the DataBar fonts draw.

#include <QString>

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <span>

namespace Net::Pellomar::Barcode {

// One value group of a DataBar character set, for the odd or the even elements of a symbol character.
struct DataBarWidthGroup {
    int first;    // first value of the group
    int last;     // last value of the group
    int divisor;  // T: splits the value within the group into its odd and even parts
    int modules;  // modules over which these elements spread
    int elements; // number of these elements
    int widest;   // widest width an element may have
    int noNarrow; // 0: at least one element must be one module wide; 1: no such requirement
};

// Checksum weights: entry (r, c) is 3 to the power Cols * r + c, modulo `modulus`.
template <std::size_t Rows, std::size_t Cols>
constexpr std::array<std::array<int, Cols>, Rows> dataBarChecksumWeights(int modulus)
{
    std::array<std::array<int, Cols>, Rows> weights{};
    int power = 1;
    for (auto& row : weights)
        for (int& weight : row) {
            weight = power;
            power = power * 3 % modulus;
        }
    return weights;
}

class DataBarCommon {
public:
    // Binomial coefficient n over r, in the reference routine's order of exact 32-bit divisions.
    static int combins(int n, int r);

    // The element widths of `value` among the patterns of `elements` elements over `n` modules whose widest
    // element is at most `widest` (and, with noNarrow 0, with at least one one-module element).
    static void getGS1widths(int n, qint64 value, int elements, int widest, int noNarrow, std::span<int> widths);

    // Table form: the row of `table` holding `value` selects the pattern set; the value's odd or even part
    // within the group is (value - first) / T when `divide`, else (value - first) % T.
    // A value outside every row leaves `widths` unchanged.
    static void getGS1widths(std::span<const DataBarWidthGroup> table, bool divide, qint64 value,
                             std::span<int> widths);

    // The digits of `text`, order kept.
    static QString filterDigits(const QString& text);

    // `digits` (at least 13) with the GTIN check digit of its first 13 digits appended.
    static QString getMOD10(const QString& digits);

    // The 14-digit GTIN of a data text: digits only, at most 14, fewer left-filled with zeros to 13. The
    // check digit is always computed: scanners recompute it from the 13 digits the symbol carries, so a
    // typed one must not be shown in its place.
    static QString normaliseGtin(const QString& text);

    // One side of a character from its character set: odd 1 takes the odd widths from `oddTable`, else the even
    // widths from `evenTable`; the odd part is the quotient by T when `oddByDivision`, else the remainder.
    static void getGS1widths(std::span<const DataBarWidthGroup> oddTable, std::span<const DataBarWidthGroup> evenTable,
                             bool oddByDivision, int odd, qint64 value, std::span<int> widths)
    {
        if (odd == 1)
            getGS1widths(oddTable, oddByDivision, value, widths);
        else
            getGS1widths(evenTable, !oddByDivision, value, widths);
    }

    // Width pattern (digits 1 to 9, starting with a space) to width letters: a-i for spaces, A-I for bars.
    static QString widthLetters(const QString& pattern);

    // Appends widths as digits to a width pattern.
    static void appendWidths(QString& pattern, std::span<const int> widths);

    // Appends a symbol character: odd 1, even 1, odd 2, even 2, ... or, reversed, from its last element back.
    static void appendCharacter(QString& pattern, std::span<const int> odd, std::span<const int> even, bool reversed);
};

// What the three encoders share as objects: the human text of the last encoding and the width routines.
class DataBarEncoder {
public:
    QString getHumanText() const { return humanText; }
    static int combins(int n, int r) { return DataBarCommon::combins(n, r); }
    void getGS1widths(int n, qint64 value, int elements, int widest, int noNarrow, std::span<int> widths) const
    {
        DataBarCommon::getGS1widths(n, value, elements, widest, noNarrow, widths);
    }

protected:
    QString humanText;
};

} // namespace Net::Pellomar::Barcode
