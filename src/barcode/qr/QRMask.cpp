// Data masks and the choice of mask by penalty.

#include "barcode/qr/QR.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace Net::Pellomar::BarcodeFonts2D {

namespace {

template <int Mask> bool maskCondition(int i, int j)
{
    if constexpr (Mask == 0)
        return (i + j) % 2 == 0;
    if constexpr (Mask == 1)
        return i % 2 == 0;
    if constexpr (Mask == 2)
        return j % 3 == 0;
    if constexpr (Mask == 3)
        return (i + j) % 3 == 0;
    if constexpr (Mask == 4)
        return (i / 2 + j / 3) % 2 == 0;
    if constexpr (Mask == 5)
        return (i * j) % 2 + (i * j) % 3 == 0;
    if constexpr (Mask == 6)
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    if constexpr (Mask == 7)
        return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    return false;
}

// Calls visit(mask condition) with the condition of the mask as a function of row and column, so that the
// loops over the modules are compiled once per mask.
template <typename Visit> void withMaskCondition(int mask, Visit visit)
{
    switch (mask) {
    case 0: visit(maskCondition<0>); break;
    case 1: visit(maskCondition<1>); break;
    case 2: visit(maskCondition<2>); break;
    case 3: visit(maskCondition<3>); break;
    case 4: visit(maskCondition<4>); break;
    case 5: visit(maskCondition<5>); break;
    case 6: visit(maskCondition<6>); break;
    case 7: visit(maskCondition<7>); break;
    default: visit(maskCondition<-1>); break;
    }
}

// Lines of modules as bit sets, one bit a module (1 dark), bit j of a line in word j / 64; a symbol is at most
// 177 modules wide, so three words hold a line. Bits past the line's end stay 0. The word count is a template
// argument so that small symbols touch one word per line.
constexpr int kMaxWords = 3;
// Everything is inlined into the one entry below, so that its population-count build covers the whole loop.
#if defined(__GNUC__)
#define TW_INLINE [[gnu::always_inline]] inline
#else
#define TW_INLINE inline
#endif
template <int W> using Line = std::array<quint64, W>;

// Bit p of the result is bit p + k of x (0 < k < 64).
template <int W> TW_INLINE Line<W> shiftDown(const Line<W>& x, int k)
{
    Line<W> out{};
    for (int w = 0; w < W; ++w)
        out[w] = (x[w] >> k) | (w + 1 < W ? x[w + 1] << (64 - k) : 0);
    return out;
}

// Bit p of the result is bit p - 1 of x; bit 0 is 0.
template <int W> TW_INLINE Line<W> shiftUp(const Line<W>& x)
{
    Line<W> out{};
    for (int w = 0; w < W; ++w)
        out[w] = (x[w] << 1) | (w > 0 ? x[w - 1] >> 63 : 0);
    return out;
}

// The first `count` bits set.
template <int W> TW_INLINE Line<W> firstBits(int count)
{
    Line<W> out{};
    for (int w = 0; w < W; ++w) {
        const int bits = std::clamp(count - 64 * w, 0, 64);
        out[w] = bits == 64 ? ~quint64(0) : (quint64(1) << bits) - 1;
    }
    return out;
}

template <int W> TW_INLINE int popcount(const Line<W>& x)
{
    int total = 0;
    for (const quint64 word : x)
        total += std::popcount(word);
    return total;
}

// Bit j set where modules j and j + 1 have one colour (j + 1 inside the line).
template <int W> TW_INLINE Line<W> sameAsNext(const Line<W>& x, const Line<W>& pairs)
{
    const Line<W> next = shiftDown<W>(x, 1);
    Line<W> out{};
    for (int w = 0; w < W; ++w)
        out[w] = ~(x[w] ^ next[w]) & pairs[w];
    return out;
}

// Runs longer than five (a run of L scores L - 2) and finder-like patterns (dark, light, dark, dark, dark, light,
// dark with light or the edge on both sides, 40 each) along one line; `same` is sameAsNext of the line.
template <int W> TW_INLINE int linePenalty(const Line<W>& x, const Line<W>& same)
{
    // Bit j of six: modules j to j + 5 share one colour. A run of L > 5 sets L - 5 such bits, one run start.
    Line<W> six = same;
    for (int k = 1; k <= 4; ++k) {
        const Line<W> shifted = shiftDown<W>(same, k);
        for (int w = 0; w < W; ++w)
            six[w] &= shifted[w];
    }
    const Line<W> before = shiftUp<W>(six);
    Line<W> starts{};
    for (int w = 0; w < W; ++w)
        starts[w] = six[w] & ~before[w];
    int total = popcount<W>(six) + 3 * popcount<W>(starts);

    const Line<W> left = shiftUp<W>(x);
    Line<W> finder{};
    std::array<Line<W>, 8> at; // at[k] bit p = module p + k
    at[0] = x;
    for (int k = 1; k < 8; ++k)
        at[k] = shiftDown<W>(x, k);
    for (int w = 0; w < W; ++w) {
        const quint64 leftLight = ~left[w] | (w == 0 ? quint64(1) : 0); // the edge counts as light
        finder[w] =
            at[0][w] & ~at[1][w] & at[2][w] & at[3][w] & at[4][w] & ~at[5][w] & at[6][w] & ~at[7][w] & leftLight;
    }
    return total + 40 * popcount<W>(finder);
}

// The placed symbol before masking: dark bits and data-module bits (the modules a mask flips), by rows and by
// columns, so that each mask costs a few word operations per line.
struct Planes {
    int n = 0;
    std::vector<Line<kMaxWords>> darkRows, dataRows, darkColumns, dataColumns;

    template <typename IsDark, typename IsData>
    Planes(const std::vector<qint8>& codes, int size, IsDark isDark, IsData isData)
        : n(size), darkRows(size_t(size)), dataRows(size_t(size)), darkColumns(size_t(size)), dataColumns(size_t(size))
    {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const qint8 code = codes[size_t(i) * size_t(n) + size_t(j)];
                const quint64 rowBit = quint64(1) << (j % 64);
                const quint64 columnBit = quint64(1) << (i % 64);
                if (isDark(code)) {
                    darkRows[size_t(i)][size_t(j / 64)] |= rowBit;
                    darkColumns[size_t(j)][size_t(i / 64)] |= columnBit;
                }
                if (isData(code)) {
                    dataRows[size_t(i)][size_t(j / 64)] |= rowBit;
                    dataColumns[size_t(j)][size_t(i / 64)] |= columnBit;
                }
            }
        }
    }

    // The penalty with `mask` applied to the data modules; mask -1 leaves them as they are.
    int penalty(int mask) const;
};

// Each mask's condition depends on the row through row mod 12 and on the column through column mod 12, so one
// line of pattern bits per mask and residue serves every row (and, transposed, every column).
struct MaskPatterns {
    std::array<std::array<Line<kMaxWords>, 12>, 8> rows{};
    std::array<std::array<Line<kMaxWords>, 12>, 8> columns{};
};

const MaskPatterns& maskPatterns()
{
    static const MaskPatterns patterns = [] {
        MaskPatterns p;
        for (int mask = 0; mask < 8; ++mask) {
            withMaskCondition(mask, [&](auto condition) {
                for (int r = 0; r < 12; ++r) {
                    for (int k = 0; k < 64 * kMaxWords; ++k) {
                        if (condition(r, k))
                            p.rows[size_t(mask)][size_t(r)][size_t(k / 64)] |= quint64(1) << (k % 64);
                        if (condition(k, r))
                            p.columns[size_t(mask)][size_t(r)][size_t(k / 64)] |= quint64(1) << (k % 64);
                    }
                }
            });
        }
        return p;
    }();
    return patterns;
}

// The total of the planes with a mask applied, lines of W words. Built for processors with a population-count
// instruction too, chosen at load time.
template <int W> TW_INLINE int maskedPenalty(const Planes& planes, int mask)
{
    const int n = planes.n;
    const bool masked = mask >= 0 && mask < 8;
    const MaskPatterns& patterns = maskPatterns();
    const Line<W> pairs = firstBits<W>(n - 1);
    const auto line = [&](const std::vector<Line<kMaxWords>>& dark, const std::vector<Line<kMaxWords>>& data,
                          const std::array<std::array<Line<kMaxWords>, 12>, 8>& pattern, int i) {
        Line<W> out;
        for (int w = 0; w < W; ++w) {
            const quint64 flip =
                masked ? data[size_t(i)][size_t(w)] & pattern[size_t(mask)][size_t(i % 12)][size_t(w)] : 0;
            out[size_t(w)] = dark[size_t(i)][size_t(w)] ^ flip;
        }
        // Pattern bits past the line's end must not reach the rules.
        const Line<W> valid = firstBits<W>(n);
        for (int w = 0; w < W; ++w)
            out[size_t(w)] &= valid[size_t(w)];
        return out;
    };
    int total = 0;
    int darkCount = 0;
    Line<W> previous{};
    Line<W> previousSame{};
    for (int i = 0; i < n; ++i) {
        const Line<W> row = line(planes.darkRows, planes.dataRows, patterns.rows, i);
        const Line<W> rowSame = sameAsNext<W>(row, pairs);
        total += linePenalty<W>(row, rowSame);
        const Line<W> column = line(planes.darkColumns, planes.dataColumns, patterns.columns, i);
        total += linePenalty<W>(column, sameAsNext<W>(column, pairs));
        darkCount += popcount<W>(row);
        if (i > 0) {
            // 2 x 2 blocks of one colour: equal neighbours in both rows and the rows equal at j.
            Line<W> blocks{};
            for (int w = 0; w < W; ++w)
                blocks[size_t(w)] =
                    previousSame[size_t(w)] & rowSame[size_t(w)] & ~(previous[size_t(w)] ^ row[size_t(w)]);
            total += 3 * popcount<W>(blocks);
        }
        previous = row;
        previousSame = rowSame;
    }
    // The dark share counts only through this balance rule: 45 % to 55 % is free, each further five points 10.
    int d = std::abs(darkCount * 100 / (n * n) - 50);
    if (d > 0 && d % 5 == 0)
        --d;
    return total + 10 * (d / 5);
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("popcnt", "default")))
#endif
int penaltyOfPlanes(const Planes& planes, int mask)
{
    if (planes.n <= 64)
        return maskedPenalty<1>(planes, mask);
    if (planes.n <= 128)
        return maskedPenalty<2>(planes, mask);
    return maskedPenalty<3>(planes, mask);
}

int Planes::penalty(int mask) const
{
    return penaltyOfPlanes(*this, mask);
}

constexpr auto lowBitDark = [](qint8 code) { return (code & 1) != 0; };
constexpr auto dataModule = [](qint8 code) { return code == 0 || code == 1 || code == 6 || code == 7; };
constexpr auto darkCode = [](qint8 code) { return code == 1 || code == 7 || code == 9; };
constexpr auto noData = [](qint8) { return false; };

} // namespace

void QR::SetupMap(int mask)
{
    map = xarray;
    if (mask < 0 || mask >= 8 || ncol > 64 * kMaxWords)
        return;
    // The mask's pattern line for the row's residue says which columns it flips.
    const auto& rows = maskPatterns().rows[size_t(mask)];
    qint8* out = map.data();
    for (int i = 0; i < nrow; ++i) {
        const Line<kMaxWords>& flips = rows[size_t(i % 12)];
        for (int j = 0; j < ncol; ++j, ++out) {
            // Data modules are 0, 1, 6 and 7; flipping the low bit swaps 6 and 7, 0 and 1.
            if (dataModule(*out) && ((flips[size_t(j / 64)] >> (j % 64)) & 1) != 0)
                *out = qint8(*out ^ 1);
        }
    }
}

int QR::GetPenalty(int mask)
{
    if (m_lengthExceeded == 1)
        return 0;
    PlaceCodewords();
    // The same as scoring map after SetupMap(mask), without building map: a module's colour is the low bit of
    // its code, and masking flips that bit of data modules.
    return Planes(xarray, nrow, lowBitDark, dataModule).penalty(mask);
}

int QR::GetLowestPenalty()
{
    if (m_lengthExceeded == 1)
        return 0;
    PlaceCodewords();
    const Planes planes(xarray, nrow, lowBitDark, dataModule);
    int best = 0;
    int bestTotal = planes.penalty(0);
    for (int mask = 1; mask < 8; ++mask) {
        const int total = planes.penalty(mask);
        if (total < bestTotal) {
            best = mask;
            bestTotal = total;
        }
    }
    return best;
}

int QR::PenaltyOf(const std::vector<qint8>& modules, int size)
{
    if (size <= 0 || size > 64 * kMaxWords || modules.size() < size_t(size) * size_t(size))
        return 0;
    return Planes(modules, size, darkCode, noData).penalty(-1);
}

} // namespace Net::Pellomar::BarcodeFonts2D
