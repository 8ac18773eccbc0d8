#pragma once
// What the GS1 DataBar encoders share: the value-to-widths conversion of ISO/IEC 24724, the GTIN
// normalisation of the fixed-length variants, and the width letters the DataBar fonts draw.

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace Net::Pellomar::Barcode {

// One value group of a DataBar character set, for the odd or the even elements of a symbol character.
struct DataBarWidthGroup {
    int first; // first value of the group
    int last; // last value of the group
    int divisor; // T: splits the value within the group into its odd and even parts
    int modules; // modules over which these elements spread
    int elements; // number of these elements
    int widest; // widest width an element may have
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
    static std::array<char16_t, 14> gtinDigits(QStringView text);
    // "(01)" and the GTIN, as the fixed-length symbols show it.
    static QString shownGtin(const std::array<char16_t, 14>& gtin);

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
};

// Both sides of one symbol character of four elements each.
struct DataBarCharacterWidths {
    std::array<int, 4> odd{};
    std::array<int, 4> even{};
};

// The widths of every value of a character set whose sides have four elements, worked out on first use (a few
// thousand values) and then looked up. A value outside the set has no widths (all zero), as the width routine
// leaves them.
template <const auto& OddTable, const auto& EvenTable, bool OddByDivision>
const DataBarCharacterWidths& dataBarCharacterWidths(qint64 value)
{
    static const std::vector<DataBarCharacterWidths> kTable = [] {
        std::vector<DataBarCharacterWidths> table(size_t(OddTable.back().last + 1));
        for (size_t v = 0; v < table.size(); ++v) {
            DataBarCommon::getGS1widths(OddTable, EvenTable, OddByDivision, 1, qint64(v), table[v].odd);
            DataBarCommon::getGS1widths(OddTable, EvenTable, OddByDivision, 0, qint64(v), table[v].even);
        }
        return table;
    }();
    static const DataBarCharacterWidths kNone;
    return value >= 0 && value < qint64(kTable.size()) ? kTable[size_t(value)] : kNone;
}

// One side's widths of every value of a character set too large to list whole: per value group, the patterns
// of every part the group's values take, worked out when the group is first used and then looked up. A value
// outside the set has no widths (all zero).
template <const auto& Table, bool Divide, size_t Elements>
const std::array<int, Elements>& dataBarSideWidths(qint64 value)
{
    using Patterns = std::vector<std::array<int, Elements>>;
    static std::array<std::once_flag, Table.size()> filled;
    static std::array<Patterns, Table.size()> groups;
    static const std::array<int, Elements> kNone{};
    for (size_t g = 0; g < Table.size(); ++g) {
        const DataBarWidthGroup& group = Table[g];
        if (value < group.first || value > group.last)
            continue;
        std::call_once(filled[g], [&group, &patterns = groups[g]] {
            const qint64 span = qint64(group.last) - group.first + 1;
            const qint64 parts =
                Divide ? (span + group.divisor - 1) / group.divisor : std::min<qint64>(span, group.divisor);
            patterns.resize(static_cast<size_t>(parts));
            for (qint64 part = 0; part < parts; ++part)
                DataBarCommon::getGS1widths(group.modules, part, group.elements, group.widest, group.noNarrow,
                                            patterns[size_t(part)]);
        });
        const qint64 offset = value - group.first;
        return groups[g][size_t(Divide ? offset / group.divisor : offset % group.divisor)];
    }
    return kNone;
}

// A width pattern written straight as width letters: a to i for spaces, A to I for bars, starting with a space,
// so that no digit pattern has to be converted afterwards.
class DataBarPattern {
public:
    // Room for the widest symbol: 22 segments of 8 elements, 11 finders of 5 and the guards.
    static constexpr int kCapacity = 320;

    void add(int width)
    {
        if (m_size < kCapacity)
            m_letters[size_t(m_size)] = char16_t(((m_size & 1) == 0 ? u'a' : u'A') + width - 1);
        ++m_size;
    }
    void add(std::span<const int> widths)
    {
        if (m_size + int(widths.size()) > kCapacity) {
            for (const int w : widths)
                add(w);
            return;
        }
        // Elements alternate between the two letter cases, starting with the one of the next position.
        const char16_t first = char16_t(((m_size & 1) == 0 ? u'a' : u'A') - 1);
        const char16_t second = char16_t(((m_size & 1) == 0 ? u'A' : u'a') - 1);
        char16_t* out = m_letters.data() + m_size;
        for (size_t k = 0; k < widths.size(); ++k)
            out[k] = char16_t((k % 2 == 0 ? first : second) + widths[k]);
        m_size += int(widths.size());
    }
    // Widths written as digits.
    void add(QLatin1String digits)
    {
        for (const char c : digits)
            add(c - '0');
    }
    // A symbol character: odd 1, even 1, odd 2, even 2, ... or, reversed, from its last element back.
    void addCharacter(const std::array<int, 4>& odd, const std::array<int, 4>& even, bool reversed)
    {
        if (m_size + 8 > kCapacity) {
            addCharacter(std::span<const int>(odd), std::span<const int>(even), reversed);
            return;
        }
        // Odd and even elements alternate, so each side keeps one letter case throughout.
        const char16_t first = char16_t(((m_size & 1) == 0 ? u'a' : u'A') - 1);
        const char16_t second = char16_t(((m_size & 1) == 0 ? u'A' : u'a') - 1);
        char16_t* out = m_letters.data() + m_size;
        if (reversed) {
            for (size_t k = 0; k < 4; ++k) {
                out[2 * k] = char16_t(first + even[3 - k]);
                out[2 * k + 1] = char16_t(second + odd[3 - k]);
            }
        } else {
            for (size_t k = 0; k < 4; ++k) {
                out[2 * k] = char16_t(first + odd[k]);
                out[2 * k + 1] = char16_t(second + even[k]);
            }
        }
        m_size += 8;
    }
    void addCharacter(std::span<const int> odd, std::span<const int> even, bool reversed)
    {
        const size_t count = std::min(odd.size(), even.size());
        if (m_size + 2 * int(count) <= kCapacity) {
            // Odd and even elements alternate, so each side keeps one letter case throughout.
            const char16_t first = char16_t(((m_size & 1) == 0 ? u'a' : u'A') - 1);
            const char16_t second = char16_t(((m_size & 1) == 0 ? u'A' : u'a') - 1);
            char16_t* out = m_letters.data() + m_size;
            for (size_t k = 0; k < count; ++k) {
                const size_t j = reversed ? count - 1 - k : k;
                out[2 * k] = char16_t(first + (reversed ? even[j] : odd[j]));
                out[2 * k + 1] = char16_t(second + (reversed ? odd[j] : even[j]));
            }
            m_size += 2 * int(count);
            return;
        }
        for (size_t k = 0; k < count; ++k) {
            const size_t j = reversed ? count - 1 - k : k;
            add(reversed ? even[j] : odd[j]);
            add(reversed ? odd[j] : even[j]);
        }
    }
    QString toString() const
    {
        return QString(reinterpret_cast<const QChar*>(m_letters.data()), std::min(m_size, kCapacity));
    }

private:
    std::array<char16_t, kCapacity> m_letters;
    int m_size = 0;
};

// A bit string, most significant bit first, held in words: what the Expanded encodation builds before it is cut
// into 12-bit data characters. Bits past the capacity are counted but not kept; no symbol comes near it.
class DataBarBits {
public:
    static constexpr int kCapacity = 4096;

    // The low `count` bits of `value` (0 to 63 of them; the two's complement's for negative values).
    void append(qint64 value, int count)
    {
        if (count <= 0)
            return;
        const quint64 bits = quint64(value) & (count >= 64 ? ~quint64(0) : (quint64(1) << count) - 1);
        if (m_size + count <= kCapacity) {
            const int word = m_size / 64;
            const int taken = m_size % 64;
            const int shift = 64 - taken - count;
            // Words are written as the string reaches them, so that nothing has to be zeroed up front.
            const quint64 kept = taken == 0 ? 0 : m_words[size_t(word)];
            if (shift >= 0) {
                m_words[size_t(word)] = kept | bits << shift;
            } else {
                m_words[size_t(word)] = kept | bits >> -shift;
                m_words[size_t(word + 1)] = bits << (64 + shift);
            }
        }
        m_size += count;
    }
    // Bits written as '0' and '1'.
    void append(const char* text)
    {
        for (; *text; ++text)
            append(*text == '1' ? 1 : 0, 1);
    }
    void append(const DataBarBits& other)
    {
        for (int i = 0; i < other.m_size; i += 32) {
            const int count = std::min(32, other.m_size - i);
            append(other.value(i, count), count);
        }
    }

    int size() const { return m_size; }
    bool at(int i) const
    {
        return i >= 0 && i < std::min(m_size, kCapacity) && ((m_words[size_t(i / 64)] >> (63 - i % 64)) & 1) != 0;
    }
    void set(int i, bool bit)
    {
        if (i < 0 || i >= std::min(m_size, kCapacity))
            return;
        const quint64 mask = quint64(1) << (63 - i % 64);
        m_words[size_t(i / 64)] = bit ? m_words[size_t(i / 64)] | mask : m_words[size_t(i / 64)] & ~mask;
    }
    // `count` bits from `first` as a number.
    qint64 value(int first, int count) const
    {
        if (first >= 0 && count > 0 && count <= 32 && first + count <= std::min(m_size, kCapacity)) {
            const int word = first / 64;
            const int offset = first % 64;
            quint64 high = m_words[size_t(word)] << offset;
            if (offset > 0 && offset + count > 64)
                high |= m_words[size_t(word + 1)] >> (64 - offset);
            return qint64(high >> (64 - count));
        }
        qint64 v = 0;
        for (int i = first; i < first + count; ++i)
            v = v * 2 + (at(i) ? 1 : 0);
        return v;
    }
    void clear() { m_size = 0; }

private:
    // Only the words the string has reached hold bits; the rest is not read.
    std::array<quint64, kCapacity / 64> m_words;
    int m_size = 0;
};

// What the three encoders share as objects: the human text of the last encoding and the width routines.
class DataBarEncoder {
public:
    QString getHumanText() const { return humanText; }
    // The human text of the last encoding, handed over without a copy.
    QString takeHumanText() { return std::move(humanText); }
    static int combins(int n, int r) { return DataBarCommon::combins(n, r); }
    void getGS1widths(int n, qint64 value, int elements, int widest, int noNarrow, std::span<int> widths) const
    {
        DataBarCommon::getGS1widths(n, value, elements, widest, noNarrow, widths);
    }

protected:
    QString humanText;
};

} // namespace Net::Pellomar::Barcode
