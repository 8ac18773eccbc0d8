// The QR matrix against the reference encoders, and the tables that shape it.
#include "barcode/qr/QR.h"

#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using Net::Pellomar::BarcodeFonts2D::QR;
using namespace testsupport;

namespace {

const char* const kLevels[4] = {"L", "M", "Q", "H"};

enum class Kind { Numeric, Alphanumeric, Byte };

int countWidth(Kind kind, int version)
{
    const int range = version <= 9 ? 0 : (version <= 26 ? 1 : 2);
    static constexpr int widths[3][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
    return widths[int(kind)][range];
}

qsizetype dataBits(Kind kind, qsizetype n, int version)
{
    const qsizetype header = 4 + countWidth(kind, version);
    switch (kind) {
    case Kind::Numeric: return header + 10 * (n / 3) + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
    case Kind::Alphanumeric: return header + 11 * (n / 2) + 6 * (n % 2);
    case Kind::Byte: return header + 8 * n;
    }
    return 0;
}

// The most characters of one kind that the version holds at the level: the largest single-segment text, so
// the encoder picks this version and no other segmentation is possible.
qsizetype capacity(Kind kind, int version, int level)
{
    const auto& a = QR::m_SymbolAttributesArray[size_t(version - 1)][size_t(level)];
    const qsizetype bits = qsizetype(a.TotalCodewords - a.RSCodewords) * 8;
    qsizetype n = 0;
    while (dataBits(kind, n + 1, version) <= bits)
        ++n;
    return n;
}

// Deterministic text of one kind: digits, alphanumeric-only characters (no digits, so no numeric runs), or
// byte-only characters.
QByteArray textOf(Kind kind, qsizetype n, int seed)
{
    static const QByteArray digits = "0123456789";
    static const QByteArray alpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    static const QByteArray bytes = "abcdefghijklmnopqrstuvwxyz!\"#&'(),;<=>?@[\\]^_`{|}~";
    const QByteArray& set = kind == Kind::Numeric ? digits : kind == Kind::Alphanumeric ? alpha : bytes;
    QByteArray out;
    quint32 state = quint32(seed) * 2654435761u + 12345u;
    for (qsizetype i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        out.append(set[qsizetype((state >> 16) % quint32(set.size()))]);
    }
    return out;
}

} // namespace

// Every version, level and mask, for each of the three single-segment kinds, module for module as libzint.
TEST(QrMatrix, EqualsZintForEveryVersionLevelAndMask)
{
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level) {
            for (const Kind kind : {Kind::Numeric, Kind::Alphanumeric, Kind::Byte}) {
                const QByteArray text = textOf(kind, capacity(kind, version, level), version * 16 + level);
                for (int mask = 0; mask < 8; ++mask) {
                    QR qr(QString::fromLatin1(text), QString::fromLatin1(kLevels[level]), mask);
                    const auto ours = qrRows(qr.Encode());
                    const auto zint = zintQr(text, version, level, mask);
                    ASSERT_EQ(qr.Version(), version) << kLevels[level] << " kind " << int(kind);
                    ASSERT_EQ(ours.size(), size_t(17 + 4 * version));
                    ASSERT_EQ(ours, zint)
                        << "version " << version << kLevels[level] << " kind " << int(kind) << " mask " << mask;
                }
            }
        }
    }
}

// A second reference: libqrencode at every version and level, the mask and the kind taking turns.
TEST(QrMatrix, EqualsLibqrencodeForEveryVersionAndLevel)
{
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level) {
            const int mask = (version + level) % 8;
            const Kind kind = Kind((version + level) % 3);
            const QByteArray text = textOf(kind, capacity(kind, version, level), version * 7 + level);
            QR qr(QString::fromLatin1(text), QString::fromLatin1(kLevels[level]), mask);
            ASSERT_EQ(qrRows(qr.Encode()), libqrencodeQr(text, int(kind), version, level, mask))
                << "version " << version << kLevels[level] << " kind " << int(kind) << " mask " << mask;
        }
    }
}

TEST(QrMatrix, FunctionPatternsOfEverySymbol)
{
    for (int version = 1; version <= 40; ++version) {
        QR sized(QString(capacity(Kind::Numeric, version, 0), QLatin1Char('5')), QStringLiteral("L"), 8);
        const auto rows = qrRows(sized.Encode());
        ASSERT_EQ(rows.size(), size_t(17 + 4 * version));
        const int n = int(rows.size());
        const auto dark = [&](int r, int c) { return rows[size_t(r)][c] == QLatin1Char('1'); };
        EXPECT_TRUE(dark(n - 8, 8)) << version;
        for (int k = 8; k <= n - 9; ++k) {
            EXPECT_EQ(dark(6, k), k % 2 == 0) << version << " timing row at " << k;
            EXPECT_EQ(dark(k, 6), k % 2 == 0) << version << " timing column at " << k;
        }
        // Finder patterns and their separators.
        for (const auto& [top, left] : {std::pair(0, 0), std::pair(0, n - 7), std::pair(n - 7, 0)}) {
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 7; ++c) {
                    const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
                    const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
                    EXPECT_EQ(dark(top + r, left + c), ring || core) << version;
                }
        }
        for (int k = 0; k < 8; ++k) {
            EXPECT_FALSE(dark(7, k));
            EXPECT_FALSE(dark(k, 7));
            EXPECT_FALSE(dark(7, n - 1 - k));
            EXPECT_FALSE(dark(n - 8, k));
        }
        // Alignment patterns: dark ring and centre around each centre not on a finder.
        const auto& centres = QR::AlignmentPatterns[size_t(version - 1)];
        for (int a = 0; a < centres[1]; ++a)
            for (int b = 0; b < centres[1]; ++b) {
                const int cy = centres[size_t(2 + a)], cx = centres[size_t(2 + b)];
                if ((cy < 9 && cx < 9) || (cy < 9 && cx > n - 10) || (cy > n - 10 && cx < 9))
                    continue;
                EXPECT_TRUE(dark(cy, cx) && dark(cy - 2, cx - 2) && dark(cy + 2, cx + 2)) << version;
                EXPECT_FALSE(dark(cy - 1, cx) || dark(cy + 1, cx) || dark(cy, cx - 1)) << version;
            }
    }
}
