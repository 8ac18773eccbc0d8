// Mask penalty rules and the choice of mask.
#include "barcode/qr/QR.h"
#include "barcode/qr/QRLayout.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <array>

using Net::Pellomar::BarcodeFonts2D::QR;
using Net::Pellomar::BarcodeFonts2D::QRModuleLine;

namespace {

// The structural rules read literally, module by module: runs scored at their first module, finder-like
// patterns with a light module or the edge on both sides, 2 x 2 blocks. No balance rule.
int structuralPenalty(const std::vector<qint8>& codes, int n)
{
    const auto dark = [&](int r, int c) {
        const qint8 v = codes[size_t(r * n + c)];
        return v == 1 || v == 7 || v == 9;
    };
    const auto light = [&](int r, int c) { return !dark(r, c); };
    int total = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i == 0 || dark(i - 1, j) != dark(i, j)) {
                int len = 0;
                while (i + len < n && dark(i + len, j) == dark(i, j))
                    ++len;
                if (len > 5)
                    total += len - 2;
            }
            if (j == 0 || dark(i, j - 1) != dark(i, j)) {
                int len = 0;
                while (j + len < n && dark(i, j + len) == dark(i, j))
                    ++len;
                if (len > 5)
                    total += len - 2;
            }
            static constexpr bool finder[7] = {true, false, true, true, true, false, true};
            bool horizontal = j < n - 6 && (j == 0 || light(i, j - 1)) && (j + 7 >= n || light(i, j + 7));
            bool vertical = i < n - 6 && (i == 0 || light(i - 1, j)) && (i + 7 >= n || light(i + 7, j));
            for (int k = 0; k < 7; ++k) {
                horizontal = horizontal && dark(i, j + k) == finder[k];
                vertical = vertical && dark(i + k, j) == finder[k];
            }
            total += 40 * (int(horizontal) + int(vertical));
            if (i < n - 1 && j < n - 1 && dark(i, j) == dark(i + 1, j) && dark(i, j) == dark(i, j + 1)
                && dark(i, j) == dark(i + 1, j + 1))
                total += 3;
        }
    }
    return total;
}

} // namespace

TEST(QrMask, PenaltyTotalsOfKnownSymbols)
{
    const struct {
        const char* text;
        const char* level;
        std::array<int, 8> totals;
        int chosen;
    } cases[] = {
        {"12345678", "M", {1022, 1152, 1041, 1129, 1050, 1060, 1064, 1084}, 0},
        {"01234567", "M", {1105, 1156, 1088, 1077, 1111, 1174, 1102, 1088}, 3},
        {"HELLO WORLD", "L", {1088, 1063, 1090, 1068, 1091, 1121, 1112, 1073}, 1},
    };
    for (const auto& c : cases) {
        QR qr(QString::fromLatin1(c.text), QString::fromLatin1(c.level), QR::AutomaticMask);
        for (int mask = 0; mask < 8; ++mask)
            EXPECT_EQ(qr.GetPenalty(mask), c.totals[size_t(mask)]) << c.text << " mask " << mask;
        EXPECT_EQ(qr.GetLowestPenalty(), c.chosen) << c.text;
        qr.Encode();
        EXPECT_EQ(qr.Mask(), c.chosen) << c.text;
    }
}

TEST(QrMask, UniformSymbolTotal)
{
    // 21 x 21 of one colour: 42 runs of 21 (19 each), 400 blocks (3 each), a dark share 50 points off (90).
    for (const qint8 code : {qint8(8), qint8(9)})
        EXPECT_EQ(QR::PenaltyOf(std::vector<qint8>(441, code), 21), 42 * 19 + 400 * 3 + 90) << int(code);
}

TEST(QrMask, RulesAgreeWithTheirLiteralReading)
{
    // Random balanced matrices with clustered modules, so that long runs, blocks and finder-like patterns occur.
    QRandomGenerator random(77);
    int compared = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 21 + 4 * int(random.bounded(6));
        std::vector<qint8> codes(size_t(n * n));
        bool dark = false;
        int darkCount = 0;
        for (auto& code : codes) {
            if (random.bounded(4) == 0)
                dark = !dark;
            code = dark ? qint8(9) : qint8(random.bounded(3) == 0 ? 0 : 8);
            darkCount += dark;
        }
        const int share = darkCount * 100 / (n * n);
        if (share < 45 || share > 55)
            continue; // outside the free band the balance rule adds to the total; judged below
        EXPECT_EQ(QR::PenaltyOf(codes, n), structuralPenalty(codes, n)) << "trial " << trial;
        ++compared;
    }
    EXPECT_GT(compared, 100); // the random matrices mostly fall inside the free band
}

TEST(QrMask, BalanceRule)
{
    const struct {
        int percent;
        int added;
    } cases[] = {{50, 0},  {45, 0},  {54, 0},  {55, 0},  {56, 10}, {44, 10}, {40, 10},
                 {39, 20}, {60, 10}, {61, 20}, {35, 20}, {34, 30}, {0, 90},  {100, 90}};
    // A 10 x 10 matrix, so one module is one percentage point; the dark modules fill it in a scattered order.
    for (const auto& c : cases) {
        std::vector<qint8> codes(100, 8);
        for (int k = 0; k < c.percent; ++k)
            codes[size_t((k * 37) % 100)] = 9;
        EXPECT_EQ(QR::PenaltyOf(codes, 10) - structuralPenalty(codes, 10), c.added) << c.percent << " %";
    }
}

TEST(QrMask, MasksTouchOnlyTheirRowsOrColumns)
{
    // Mask 1 inverts data modules of even rows, mask 2 those of every third column; elsewhere, outside the format
    // areas (row 8 and column 8), the masked symbol equals the unmasked one.
    const QString text = QStringLiteral("Mask rows and columns 0123456789");
    const QString plain = QR(text, QStringLiteral("L"), QR::NoMask).Encode();
    const struct {
        int mask;
        bool (*touched)(int r, int c);
    } cases[] = {{1, [](int r, int) { return r % 2 == 0; }}, {2, [](int, int c) { return c % 3 == 0; }}};
    for (const auto& m : cases) {
        const QString masked = QR(text, QStringLiteral("L"), m.mask).Encode();
        ASSERT_EQ(masked.size(), plain.size());
        const int n = int(plain.indexOf(QLatin1Char('\n')));
        int differing = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const bool same = plain[r * (n + 1) + c] == masked[r * (n + 1) + c];
                if (r == 8 || c == 8)
                    continue;
                if (!m.touched(r, c)) {
                    EXPECT_TRUE(same) << "mask " << m.mask << " at " << r << "," << c;
                } else {
                    differing += same ? 0 : 1;
                }
            }
        }
        EXPECT_GT(differing, 50) << "mask " << m.mask;
    }
}

TEST(QrMask, PenaltyTotalsAcrossLineWidths)
{
    // Totals of every mask for symbols on both sides of 64 and 128 modules a line, as scored module by module
    // before the rules worked on packed lines. Texts are printable ASCII from a fixed linear congruence.
    const auto text = [](int c) {
        const int length = 1 + (c * 37) % 2300;
        QString t;
        unsigned x = unsigned(c) * 7919u + unsigned(c % 4);
        for (int k = 0; k < length; ++k) {
            x = x * 1103515245u + 12345u;
            t += QChar(char(32 + (x >> 16) % 95));
        }
        return t;
    };
    const struct {
        int c;
        int version;
        std::array<int, 8> totals;
    } cases[] = {
        {125, 2, {1340, 1300, 1245, 1284, 1149, 1258, 1289, 1262}},
        {8, 11, {3448, 3666, 3549, 3505, 3197, 3464, 3290, 3234}},
        {69, 12, {3898, 4034, 3830, 3706, 3502, 3772, 3741, 4059}},
        {29, 27, {11224, 11303, 12014, 11534, 11056, 11344, 11132, 12256}},
        {22, 28, {12705, 11924, 12314, 12263, 12188, 12040, 12028, 12346}},
        {23, 33, {16682, 16061, 15892, 15954, 15553, 15384, 15262, 16173}},
        {61, 40, {23673, 24144, 22190, 22301, 21908, 23396, 22345, 21272}},
    };
    for (const auto& c : cases) {
        QR qr(text(c.c), QString(QLatin1Char("LMQH"[c.c % 4])), QR::AutomaticMask);
        ASSERT_EQ(qr.Version(), c.version) << c.c;
        int best = 0;
        for (int mask = 0; mask < 8; ++mask) {
            EXPECT_EQ(qr.GetPenalty(mask), c.totals[size_t(mask)]) << "case " << c.c << " mask " << mask;
            if (c.totals[size_t(mask)] < c.totals[size_t(best)])
                best = mask;
        }
        EXPECT_EQ(qr.GetLowestPenalty(), best) << c.c;
    }
}

TEST(QrMask, WideMatricesAgreeWithTheLiteralReading)
{
    // Up to the widest symbol, so that runs, blocks and finder patterns cross the 64-module word edges.
    QRandomGenerator random(91);
    for (int trial = 0; trial < 60; ++trial) {
        const int n = 57 + 4 * int(random.bounded(31)); // 57 to 177
        std::vector<qint8> codes(size_t(n * n));
        bool dark = false;
        int darkCount = 0;
        for (auto& code : codes) {
            if (random.bounded(4) == 0)
                dark = !dark;
            code = dark ? qint8(random.bounded(2) == 0 ? 1 : 9) : qint8(random.bounded(3) == 0 ? 0 : 8);
            darkCount += dark;
        }
        int d = std::abs(darkCount * 100 / (n * n) - 50);
        if (d > 0 && d % 5 == 0)
            --d;
        EXPECT_EQ(QR::PenaltyOf(codes, n), structuralPenalty(codes, n) + 10 * (d / 5))
            << "trial " << trial << " n " << n;
    }
}

TEST(QrMask, ColumnsTransposedFromRowsAtEveryWidth)
{
    // Square line sets on both sides of the 64-bit word edges: bit i of column j must be bit j of row i.
    QRandomGenerator random(5);
    for (const int n : {1, 21, 63, 64, 65, 101, 127, 128, 129, 177, 192}) {
        std::vector<QRModuleLine> rows(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (random.bounded(2) == 1)
                    rows[size_t(i)][size_t(j / 64)] |= quint64(1) << (j % 64);
        std::vector<QRModuleLine> columns(static_cast<size_t>(n));
        Net::Pellomar::BarcodeFonts2D::qrTranspose(rows, columns);
        const auto bit = [](const QRModuleLine& line, int k) { return (line[size_t(k / 64)] >> (k % 64)) & 1; };
        int wrong = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                wrong += bit(columns[size_t(j)], i) != bit(rows[size_t(i)], j) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << "n " << n;
        // Nothing past the line's end.
        for (int j = 0; j < n; ++j)
            for (int k = n; k < 64 * Net::Pellomar::BarcodeFonts2D::kModuleLineWords; ++k)
                EXPECT_EQ(bit(columns[size_t(j)], k), 0u) << "n " << n << " column " << j << " bit " << k;
    }
}
