// Capacity table, Galois field, generator polynomials and Reed-Solomon codewords, against libqrencode.
#include "barcode/qr/QR.h"

#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using Net::Pellomar::BarcodeFonts2D::QR;
using namespace testsupport;

// Walks all 160 entries and takes every expected value from libqrencode's block layout, except the
// side length, which is computed here. The trace names version and level because the assertions
// inside do not.
TEST(QrCapacity, TableEqualsLibqrencodeForEveryVersionAndLevel)
{
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(::testing::Message() << "version " << version << " level " << level);
            // Versions count from 1 but the table from 0. Levels 0 to 3 stand for L, M, Q and H.
            const auto& a = QR::m_SymbolAttributesArray[size_t(version - 1)][size_t(level)];
            const QrBlockLayout layout = libqrencodeBlockLayout(version, level);
            // The side grows by four modules a version, from 21 at version 1 to 177 at version 40.
            EXPECT_EQ(a.Width, 17 + 4 * version);
            EXPECT_EQ(a.Height, a.Width);
            EXPECT_EQ(a.TotalCodewords, layout.total);
            EXPECT_EQ(a.NumRSBlocks[0], layout.blocks1);
            EXPECT_EQ(a.RSDataCodewordsPerBlock[0], layout.data1);
            // The table keeps total and data codewords per block, so the error-correction share is
            // their difference: 33 - 15 = 18 for version 5-Q.
            EXPECT_EQ(a.RSTotalCodewordsPerBlock[0] - a.RSDataCodewordsPerBlock[0], layout.ecPerBlock);
            EXPECT_EQ(a.NumRSBlocks[1], layout.blocks2);
            EXPECT_EQ(a.MultiPartBlock, layout.blocks2 > 0 ? u'T' : u'F');
            // Without a second group of blocks its two table fields must be zero, so code that
            // multiplies by them adds nothing.
            if (layout.blocks2 > 0) {
                EXPECT_EQ(a.RSDataCodewordsPerBlock[1], layout.data2);
                EXPECT_EQ(a.RSTotalCodewordsPerBlock[1], layout.data2 + layout.ecPerBlock);
            } else {
                EXPECT_EQ(a.RSDataCodewordsPerBlock[1], 0);
                EXPECT_EQ(a.RSTotalCodewordsPerBlock[1], 0);
            }
            // Both groups use the same number of error-correction codewords per block. For 5-Q
            // that gives (2 + 2) * 18 = 72.
            EXPECT_EQ(a.RSCodewords, (layout.blocks1 + layout.blocks2) * layout.ecPerBlock);
        }
    }
}

// Literal rows check the table without relying on libqrencode. They can be added up by hand: 40-H
// has 20 * 45 + 61 * 46 = 3706 codewords, of which 20 * 15 + 61 * 16 = 1276 are data, leaving 2430
// for error correction.
TEST(QrCapacity, TellingRows)
{
    const struct {
        int version, level, size, total, ec, b1, t1, d1, b2, t2, d2;
    } rows[] = {
        {1, 0, 21, 26, 7, 1, 26, 19, 0, 0, 0},
        {1, 3, 21, 26, 17, 1, 26, 9, 0, 0, 0},
        {5, 1, 37, 134, 48, 2, 67, 43, 0, 0, 0},
        {5, 2, 37, 134, 72, 2, 33, 15, 2, 34, 16},
        {10, 0, 57, 346, 72, 2, 86, 68, 2, 87, 69},
        {21, 1, 101, 1156, 442, 17, 68, 42, 0, 0, 0},
        {22, 3, 105, 1258, 816, 34, 37, 13, 0, 0, 0},
        {40, 0, 177, 3706, 750, 19, 148, 118, 6, 149, 119},
        {40, 3, 177, 3706, 2430, 20, 45, 15, 61, 46, 16},
    };
    for (const auto& r : rows) {
        const auto& a = QR::m_SymbolAttributesArray[size_t(r.version - 1)][size_t(r.level)];
        // Comparing whole rows as vectors makes a failure print all nine values side by side.
        EXPECT_EQ(std::vector<int>({a.Width, a.TotalCodewords, a.RSCodewords, a.NumRSBlocks[0],
                                    a.RSTotalCodewordsPerBlock[0], a.RSDataCodewordsPerBlock[0], a.NumRSBlocks[1],
                                    a.RSTotalCodewordsPerBlock[1], a.RSDataCodewordsPerBlock[1]}),
                  std::vector<int>({r.size, r.total, r.ec, r.b1, r.t1, r.d1, r.b2, r.t2, r.d2}))
            << r.version << "-"
            << "LMQH"[r.level];
    }
}

TEST(QrTables, FieldAndGenerators)
{
    // Each entry doubles the one before. After 128 the result 256 leaves the byte and is reduced
    // by the field polynomial: 256 xor 285 = 29.
    EXPECT_EQ(std::vector<int>(QR::QRgfi.begin(), QR::QRgfi.begin() + 10),
              std::vector<int>({1, 2, 4, 8, 16, 32, 64, 128, 29, 58}));
    // The powers of 2 repeat after 255 steps, so the last entry equals the first.
    EXPECT_EQ(QR::QRgfi[255], 1);
    // Index 0 is left out because zero has no logarithm. The value at 5 follows from the one at 3:
    // 3 * 3 = 5 in this field, so 25 + 25 = 50.
    EXPECT_EQ(std::vector<int>(QR::QRgflog.begin() + 1, QR::QRgflog.begin() + 6), std::vector<int>({0, 1, 25, 2, 50}));
    for (int v = 1; v < 256; ++v)
        ASSERT_EQ(QR::QRgfi[size_t(QR::QRgflog[size_t(v)])], v);

    // Coefficients are field values, not exponents, highest power first and without the leading 1,
    // so the size equals the degree. The first is the xor of the roots 1, 2, 4 ... 64, which is
    // 127.
    const auto p7 = QR::setpolynomial(7);
    EXPECT_EQ(std::vector<int>(p7.begin(), p7.end()), std::vector<int>({127, 122, 154, 164, 11, 68, 117}));
    const auto p10 = QR::setpolynomial(10);
    EXPECT_EQ(std::vector<int>(p10.begin(), p10.begin() + 3), std::vector<int>({216, 194, 159}));
    EXPECT_EQ(QR::setpolynomial(30).size(), 30u);
    EXPECT_EQ(QR::setpolynomial(0).size(), 68u); // no generator of that degree: the largest
    EXPECT_EQ(QR::setpolynomial(69).size(), 68u);

    // A product with zero cannot be found by adding logarithms, so it needs its own case.
    EXPECT_EQ(QR::mult(0, 7), 0);
    EXPECT_EQ(QR::mult(2, 128), 29); // x * x^7 reduced by the field polynomial
    // Exponents add modulo 255: 200 + 100 = 300, which wraps to 45.
    EXPECT_EQ(QR::mult(QR::QRgfi[200], QR::QRgfi[100]), QR::QRgfi[45]);
}

TEST(QrTables, FormatAndVersionWordsEqualLibqrencode)
{
    // The format word carries the level as a two-bit indicator that does not follow the L, M, Q, H
    // order. Indexing the table by the plain level would swap L with M and Q with H.
    static constexpr int indicator[4] = {1, 0, 3, 2}; // L, M, Q, H
    for (int level = 0; level < 4; ++level)
        for (int mask = 0; mask < 8; ++mask)
            EXPECT_EQ(QR::FormatPatterns[size_t(indicator[level] * 8 + mask)], libqrencodeFormatInfo(mask, level))
                << level << " " << mask;
    // Index 0 is level M with mask 0. Its five data bits and their check bits are all zero, so
    // what remains is the fixed pattern xored onto every format word.
    EXPECT_EQ(QR::FormatPatterns[0], 0b101010000010010);
    EXPECT_EQ(QR::FormatPatterns[8], 0b111011111000100);
    // Symbols below version 7 carry no version information, so the table starts there.
    for (int version = 7; version <= 40; ++version)
        EXPECT_EQ(QR::VersionPatterns[size_t(version - 7)], libqrencodeVersionPattern(version)) << version;
    // The top six of the 18 bits are the version number itself: 0x07C94 >> 12 is 7, and 0x28C69 >>
    // 12 is 40.
    EXPECT_EQ(QR::VersionPatterns[0], 0x07C94u);
    EXPECT_EQ(QR::VersionPatterns[33], 0x28C69u);
}

TEST(QrTables, AlignmentPatternRows)
{
    using Row = std::vector<int>;
    // A row starts with the number of patterns and the number of centre coordinates, followed by
    // the coordinates. Only that used part is compared.
    const auto row = [](int version) {
        const auto& r = QR::AlignmentPatterns[size_t(version - 1)];
        return Row(r.begin(), r.begin() + 2 + r[1]);
    };
    EXPECT_EQ(row(1), Row({0, 0}));
    EXPECT_EQ(row(2), Row({1, 2, 6, 18}));
    EXPECT_EQ(row(7), Row({6, 3, 6, 22, 38}));
    EXPECT_EQ(row(32), Row({33, 6, 6, 34, 60, 86, 112, 138}));
    EXPECT_EQ(row(40), Row({46, 7, 6, 30, 58, 86, 114, 142, 170}));
    // Version 1 has no alignment patterns and would break the count formula. From version 2 on,
    // the coordinates form a square grid that loses three corners to the finders: 3 * 3 - 3 = 6
    // for version 7.
    for (int version = 2; version <= 40; ++version) {
        const Row r = row(version);
        EXPECT_EQ(r[0], r[1] * r[1] - 3) << version;
        EXPECT_EQ(r.back(), 17 + 4 * version - 7) << version; // the last centre lines up with the finder centres
    }
}

TEST(QrErrorCorrection, KnownBlocks)
{
    EXPECT_EQ(QR::generateErrorCodeWords(QByteArray::fromHex("10200C566180EC11EC11EC11EC11EC11"), 10),
              QByteArray::fromHex("A524D4C1ED36C7872C55"));
    EXPECT_EQ(QR::generateErrorCodeWords(QByteArray::fromHex("10207B722700EC11EC11EC11EC11EC11"), 10),
              QByteArray::fromHex("92481441A17B3B35B008"));
    // No codewords asked for means an empty result, although setpolynomial(0) answers with 68
    // coefficients.
    EXPECT_EQ(QR::generateErrorCodeWords("abc", 0), QByteArray());
}

TEST(QrErrorCorrection, RandomBlocksEqualLibqrencodeAndFormCodewords)
{
    // A block with its error-correction codewords is a codeword of the code: as a polynomial, highest power
    // first, it vanishes at 2^0 ... 2^(e-1). libqrencode computes blocks of up to 30 codewords as well.
    const auto vanishes = [](const QByteArray& codeword, int e) {
        for (int root = 0; root < e; ++root) {
            // Horner's scheme: multiply by the root, then add the next byte, where addition in
            // this field is xor.
            int value = 0;
            for (const char c : codeword)
                value = QR::mult(value, QR::QRgfi[size_t(root)]) ^ quint8(c);
            if (value != 0)
                return false;
        }
        return true;
    };
    QRandomGenerator random(4711);
    // The sizes up to 30 are those QR blocks use. 1, 40 and 68 go beyond them, 68 being the
    // largest generator degree.
    for (const int e : {7, 10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30, 1, 40, 68}) {
        for (int trial = 0; trial < 20; ++trial) {
            // The upper bound is exclusive, so data and error correction together stay below 255,
            // the longest codeword this field allows.
            QByteArray data(int(random.bounded(1, 255 - e)), '\0');
            for (auto& byte : data)
                byte = char(random.bounded(256));
            const QByteArray ecc = QR::generateErrorCodeWords(data, e);
            EXPECT_TRUE(vanishes(data + ecc, e)) << e;
            // Outside this range only the vanishing test judges the result.
            if (e <= 30 && e >= 7) {
                EXPECT_EQ(ecc, libqrencodeRs(data, e)) << e;
            }
        }
    }
}

TEST(QrErrorCorrection, CodewordSequenceHoldsEveryBlockInOrder)
{
    // Version 5-Q: 2 blocks of 15 and 2 of 16 data codewords, 18 error-correction codewords each.
    QR qr(QString(60, QLatin1Char('q')), QStringLiteral("Q"), 0);
    // The offsets below hold for this version alone. Sixty byte characters need 4 + 8 + 480 = 492
    // bits, which fit the 62 data codewords (496 bits) of 5-Q.
    ASSERT_EQ(qr.Version(), 5);
    // The sequence is not yet interleaved: the data of all blocks comes first, then their error
    // correction in the same block order, 62 + 4 * 18 = 134.
    const QByteArray all = qr.Codewords();
    ASSERT_EQ(all.size(), 134);
    const int sizes[4] = {15, 15, 16, 16};
    qsizetype pos = 0;
    for (int b = 0; b < 4; ++b) {
        // Data blocks start at 0, 15, 30 and 46, while error correction starts at 62 and advances
        // by 18, so the last block's ends at 133.
        EXPECT_EQ(all.mid(62 + 18 * b, 18), libqrencodeRs(all.mid(pos, sizes[b]), 18)) << "block " << b;
        pos += sizes[b];
    }
}
