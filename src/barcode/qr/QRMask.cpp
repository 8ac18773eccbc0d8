// Data masks and the choice of mask by penalty.

#include "barcode/qr/QR.h"

#include <cstdlib>

namespace Net::Pellomar::BarcodeFonts2D {

namespace {

template <int Mask>
bool maskCondition(int i, int j)
{
    if constexpr (Mask == 0) return (i + j) % 2 == 0;
    if constexpr (Mask == 1) return i % 2 == 0;
    if constexpr (Mask == 2) return j % 3 == 0;
    if constexpr (Mask == 3) return (i + j) % 3 == 0;
    if constexpr (Mask == 4) return (i / 2 + j / 3) % 2 == 0;
    if constexpr (Mask == 5) return (i * j) % 2 + (i * j) % 3 == 0;
    if constexpr (Mask == 6) return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    if constexpr (Mask == 7) return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    return false;
}

// Calls visit(mask condition) with the condition of the mask as a function of row and column, so that the
// loops over the modules are compiled once per mask.
template <typename Visit>
void withMaskCondition(int mask, Visit visit)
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

// Runs longer than five and finder-like patterns (dark, light, dark, dark, dark, light, dark with light or the
// edge on both sides) along one line of modules (1 dark, 0 light).
int linePenalty(const quint8* line, int n)
{
    int total = 0;
    int run = 0;
    unsigned window = 0; // the last seven modules, the newest lowest: 1011101 is the finder-like pattern
    for (int j = 0; j < n; ++j) {
        // Written without branches: module colours of real symbols are close to random.
        const bool same = j > 0 && line[j] == line[j - 1];
        const int closed = same ? 0 : run;
        total += closed > 5 ? closed - 2 : 0;
        run = same ? run + 1 : 1;
        window = ((window << 1) | line[j]) & 0x7Fu;
        if (j >= 6 && window == 0x5Du && (j == 6 || !line[j - 7]) && (j + 1 >= n || !line[j + 1]))
            total += 40;
    }
    if (run > 5)
        total += run - 2;
    return total;
}

// The total of a matrix given as dark flags, row by row and (transposed) column by column.
int penaltyOfDark(const std::vector<quint8>& rows, const std::vector<quint8>& columns, int n)
{
    int total = 0;
    int darkCount = 0;
    for (int i = 0; i < n; ++i) {
        const quint8* row = rows.data() + size_t(i) * size_t(n);
        total += linePenalty(row, n);
        total += linePenalty(columns.data() + size_t(i) * size_t(n), n);
        for (int j = 0; j < n; ++j)
            darkCount += row[j];
        if (i + 1 < n) {
            const quint8* below = row + n;
            for (int j = 0; j + 1 < n; ++j)
                if (((row[j] ^ row[j + 1]) | (below[j] ^ below[j + 1]) | (row[j] ^ below[j])) == 0)
                    total += 3;
        }
    }
    // The dark share counts only through this balance rule: 45 % to 55 % is free, each further five points 10.
    int d = std::abs(darkCount * 100 / (n * n) - 50);
    if (d > 0 && d % 5 == 0)
        --d;
    return total + 10 * (d / 5);
}

} // namespace

void QR::SetupMap(int mask)
{
    map = xarray;
    withMaskCondition(mask, [this](auto condition) {
        qint8* out = map.data();
        for (int i = 0; i < nrow; ++i) {
            for (int j = 0; j < ncol; ++j, ++out) {
                // Data modules are 0, 1, 6 and 7; flipping the low bit swaps 6 and 7, 0 and 1.
                if ((*out == 0 || *out == 1 || *out == 6 || *out == 7) && condition(i, j))
                    *out = qint8(*out ^ 1);
            }
        }
    });
}

int QR::GetPenalty(int mask)
{
    if (m_lengthExceeded == 1)
        return 0;
    PlaceCodewords();
    // The same as scoring map after SetupMap(mask), without building map: a module's colour is the low bit of
    // its code, and masking flips that bit of data modules.
    const size_t n = size_t(nrow);
    std::vector<quint8> rows(n * n);
    std::vector<quint8> columns(n * n);
    withMaskCondition(mask, [&](auto condition) {
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                const qint8 code = xarray[i * n + j];
                const bool data = code == 0 || code == 1 || code == 6 || code == 7;
                const quint8 dark = quint8((code & 1) ^ (data && condition(int(i), int(j)) ? 1 : 0));
                rows[i * n + j] = dark;
                columns[j * n + i] = dark;
            }
        }
    });
    return penaltyOfDark(rows, columns, nrow);
}

int QR::GetLowestPenalty()
{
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
    if (size <= 0 || modules.size() < size_t(size) * size_t(size))
        return 0;
    const size_t n = size_t(size);
    std::vector<quint8> rows(n * n);
    std::vector<quint8> columns(n * n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            const qint8 code = modules[i * n + j];
            const quint8 dark = (code == 1 || code == 7 || code == 9) ? 1 : 0;
            rows[i * n + j] = dark;
            columns[j * n + i] = dark;
        }
    }
    return penaltyOfDark(rows, columns, size);
}

} // namespace Net::Pellomar::BarcodeFonts2D
