// Data masks and the choice of mask by penalty.

#include "barcode/qr/QR.h"

#include "barcode/qr/QRLayout.h"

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

// Lines as W words; the word count is a template argument so that small symbols touch one word per line.
// Everything is inlined into the one entry below, so that its population-count build covers the whole loop.
constexpr int kMaxWords = kModuleLineWords;
constexpr int kMaxSize = 64 * kMaxWords;
#if defined(__GNUC__)
#define TW_INLINE [[gnu::always_inline]] inline
#else
#define TW_INLINE inline
#endif
template <int W> using Line = std::array<quint64, W>;

// Bit p of the result is bit p + 1 of x.
template <int W> TW_INLINE Line<W> shiftDown(const Line<W>& x)
{
    Line<W> out{};
    for (int w = 0; w < W; ++w)
        out[w] = (x[w] >> 1) | (w + 1 < W ? x[w + 1] << 63 : 0);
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

// Runs longer than five (a run of L scores L - 2) and finder-like patterns (dark, light, dark, dark, dark, light,
// dark with light or the edge on both sides, 40 each) along the direction across n parallel lines: lines[k]
// holds module k of every line at once, one line a bit, so each rule is a few word operations per step and
// needs no shifts. With `blocks`, also 2 x 2 blocks of one colour (3 each).
template <int W> TW_INLINE int acrossLines(const Line<W>* lines, int n, bool blocks)
{
    const Line<W> valid = firstBits<W>(n);
    // same[k]: modules k and k + 1 have one colour.
    std::array<Line<W>, kMaxSize> same;
    for (int k = 0; k + 1 < n; ++k)
        for (int w = 0; w < W; ++w)
            same[size_t(k)][w] = ~(lines[k][w] ^ lines[k + 1][w]) & valid[w];

    int total = 0;
    // six: modules k to k + 5 share one colour. A run of L > 5 sets it at L - 5 steps, one of them its start.
    Line<W> previousSix{};
    for (int k = 0; k + 5 < n; ++k) {
        Line<W> six;
        Line<W> starts;
        for (int w = 0; w < W; ++w) {
            six[w] = same[size_t(k)][w] & same[size_t(k + 1)][w] & same[size_t(k + 2)][w] & same[size_t(k + 3)][w]
                     & same[size_t(k + 4)][w];
            starts[w] = six[w] & ~previousSix[w];
        }
        total += popcount<W>(six) + 3 * popcount<W>(starts);
        previousSix = six;
    }

    // Modules past either end count as light.
    for (int k = 0; k + 6 < n; ++k) {
        Line<W> finder;
        for (int w = 0; w < W; ++w) {
            const quint64 before = k > 0 ? lines[k - 1][w] : 0;
            const quint64 after = k + 7 < n ? lines[k + 7][w] : 0;
            finder[w] = lines[k][w] & ~lines[k + 1][w] & lines[k + 2][w] & lines[k + 3][w] & lines[k + 4][w]
                        & ~lines[k + 5][w] & lines[k + 6][w] & ~before & ~after;
        }
        total += 40 * popcount<W>(finder);
    }

    if (blocks) {
        // Equal across in two neighbouring lines, and the two equal along the first.
        for (int k = 0; k + 1 < n; ++k) {
            const Line<W> sameNext = shiftDown<W>(same[size_t(k)]);
            const Line<W> along = shiftDown<W>(lines[k]);
            Line<W> block;
            for (int w = 0; w < W; ++w)
                block[w] = same[size_t(k)][w] & sameNext[w] & ~(lines[k][w] ^ along[w]);
            total += 3 * popcount<W>(block);
        }
    }
    return total;
}

// The placed symbol as lines: dark modules and data modules (those a mask flips), by rows and by columns.
struct Planes {
    int n = 0;
    const QRModuleLine* darkRows;
    const QRModuleLine* darkColumns;
    const QRModuleLine* dataRows;
    const QRModuleLine* dataColumns;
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
    // The masked lines: the dark modules with the data modules under the mask's pattern flipped.
    const auto line = [&](const QRModuleLine& dark, const QRModuleLine& data, const Line<kMaxWords>& pattern) {
        Line<W> out;
        for (int w = 0; w < W; ++w)
            out[size_t(w)] = dark[size_t(w)] ^ (masked ? data[size_t(w)] & pattern[size_t(w)] : 0);
        return out;
    };
    std::array<Line<W>, kMaxSize> rows;
    std::array<Line<W>, kMaxSize> columns;
    int darkCount = 0;
    const size_t patternIndex = masked ? size_t(mask) : 0;
    for (int i = 0; i < n; ++i) {
        const size_t residue = size_t(i % 12);
        rows[size_t(i)] = line(planes.darkRows[i], planes.dataRows[i], patterns.rows[patternIndex][residue]);
        columns[size_t(i)] =
            line(planes.darkColumns[i], planes.dataColumns[i], patterns.columns[patternIndex][residue]);
        darkCount += popcount<W>(rows[size_t(i)]);
    }
    // Across the columns the rules read along the rows, and the other way round.
    const int total = acrossLines<W>(columns.data(), n, true) + acrossLines<W>(rows.data(), n, false);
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

} // namespace

int qrMaskedPenalty(std::span<const QRModuleLine> darkRows, std::span<const QRModuleLine> darkColumns,
                    std::span<const QRModuleLine> dataRows, std::span<const QRModuleLine> dataColumns, int size,
                    int mask)
{
    return penaltyOfPlanes(Planes{size, darkRows.data(), darkColumns.data(), dataRows.data(), dataColumns.data()},
                           mask);
}

void qrApplyMask(std::span<QRModuleLine> rows, std::span<const QRModuleLine> dataRows, int mask)
{
    // The mask's pattern line for the row's residue says which columns it flips.
    const auto& patterns = maskPatterns().rows[size_t(mask)];
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t w = 0; w < size_t(kMaxWords); ++w)
            rows[i][w] ^= dataRows[i][w] & patterns[i % 12][w];
}

void QR::SetupMap(int mask, std::vector<QRModuleLine>& rows) const
{
    if (mask >= 0 && mask < 8)
        qrApplyMask(rows, m_layout->dataRows, mask);
}

int QR::GetPenalty(int mask)
{
    if (m_lengthExceeded == 1)
        return 0;
    PlaceCodewords();
    return qrMaskedPenalty(m_darkRows, m_darkColumns, m_layout->dataRows, m_layout->dataColumns, nrow, mask);
}

int QR::GetLowestPenalty()
{
    if (m_lengthExceeded == 1)
        return 0;
    PlaceCodewords();
    int best = 0;
    int bestTotal = GetPenalty(0);
    for (int mask = 1; mask < 8; ++mask) {
        const int total = GetPenalty(mask);
        if (total < bestTotal) {
            best = mask;
            bestTotal = total;
        }
    }
    return best;
}

int QR::PenaltyOf(const std::vector<qint8>& modules, int size)
{
    if (size <= 0 || size > kMaxSize || modules.size() < size_t(size) * size_t(size))
        return 0;
    // Dark are 1, 7 and 9; nothing is masked.
    const size_t n = size_t(size);
    std::vector<QRModuleLine> rows(n);
    std::vector<QRModuleLine> columns(n);
    const std::vector<QRModuleLine> none(n);
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            const qint8 code = modules[size_t(i) * size_t(size) + size_t(j)];
            if (code == 1 || code == 7 || code == 9) {
                rows[size_t(i)][size_t(j / 64)] |= quint64(1) << (j % 64);
                columns[size_t(j)][size_t(i / 64)] |= quint64(1) << (i % 64);
            }
        }
    }
    return qrMaskedPenalty(rows, columns, none, none, size, -1);
}

} // namespace Net::Pellomar::BarcodeFonts2D
