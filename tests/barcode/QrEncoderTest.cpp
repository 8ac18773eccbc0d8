// The QR encoder's front: its output form, levels, masks, length errors, Verify and BarcodeException.
#include "barcode/qr/BarcodeException.h"
#include "barcode/qr/QR.h"

#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using Net::Pellomar::BarcodeFonts2D::BarcodeException;
using Net::Pellomar::BarcodeFonts2D::QR;
using testsupport::qrRows;

namespace {

// Takes values from 0 to 255, so expected codewords can be written in decimal; 236 becomes the
// byte EC.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// Reads the 15 format bits of the copy around the top-left finder, bit 14 first.
int formatWordTopLeft(const std::vector<QString>& rows)
{
    // Takes row, then column. Callers must pass a full symbol, as nothing here checks the bounds.
    const auto dark = [&](int r, int c) { return rows[size_t(r)][c] == QLatin1Char('1') ? 1 : 0; };
    int word = 0;
    // Bits 0 to 5 run down column 8 from row 0. Row 6 belongs to the timing pattern, so bits 6 and
    // 7 continue in rows 7 and 8.
    for (int k = 0; k <= 5; ++k)
        word |= dark(k, 8) << k;
    word |= dark(7, 8) << 6;
    word |= dark(8, 8) << 7;
    word |= dark(8, 7) << 8;
    // Bits 9 to 14 run left along row 8 from column 5 to column 0. Bit 8 sits in column 7, because
    // column 6 is the timing pattern.
    for (int k = 9; k <= 14; ++k)
        word |= dark(8, 14 - k) << k;
    return word;
}

} // namespace

TEST(QrEncoder, DefaultSymbolIsTheKnownVersionOneMatrix)
{
    const QStringList expected = {"111111100110001111111", "100000101101001000001", "101110100001101011101",
                                  "101110100101101011101", "101110101011101011101", "100000100001001000001",
                                  "111111101010101111111", "000000000000000000000", "101010100010100010010",
                                  "010101001001010100001", "101001100011011101000", "001011001101110111001",
                                  "101100101111011100011", "000000001110001001010", "111111100000100010001",
                                  "100000100100001000011", "101110101110101011001", "101110100001010101010",
                                  "101110101101011100101", "100000100111110111000", "111111101101011100101"};
    QR qr;
    // Every row ends in a newline, the last one included.
    EXPECT_EQ(qr.Encode(), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(qr.Mask(), 0);
    EXPECT_EQ(qr.Version(), 1);
    // 16 data codewords, then 10 for error correction. The data starts with mode 0001 and the
    // ten-bit count 8, then 123, 456 and 78 in 10, 10 and 7 bits: 10 20 7B 72 27 00 in hex. The
    // pairs 236, 17 are padding.
    EXPECT_EQ(qr.Codewords(), bytesOf({16, 32,  123, 114, 39, 0,  236, 17,  236, 17, 236, 17,  236,
                                       17, 236, 17,  146, 72, 20, 65,  161, 123, 59, 53,  176, 8}));

    // The default constructor stands for this text, level M and the automatic mask, so spelling
    // them out must give the same symbol.
    QR same(QStringLiteral("12345678"), QStringLiteral("M"), 8);
    EXPECT_EQ(same.Encode(), qr.Encode()); // a second Encode gives the same text
}

TEST(QrEncoder, CodewordsOfASecondKnownText)
{
    // The leading zero survives because every group of three digits takes ten bits: 012 is
    // 0000001100, which ends in the third byte as 12.
    QR qr(QStringLiteral("01234567"), QStringLiteral("M"), 8);
    EXPECT_EQ(qr.Codewords(), bytesOf({16, 32,  12, 86,  97, 128, 236, 17,  236, 17,  236, 17, 236,
                                       17, 236, 17, 165, 36, 212, 193, 237, 54,  199, 135, 44, 85}));
}

TEST(QrEncoder, OnlyTheFirstCharacterOfTheLevelCounts)
{
    // An unknown letter, an empty string and a lower-case letter all fall back to index 0, level
    // L.
    const struct {
        const char* level;
        int index;
    } cases[] = {{"L", 0}, {"M", 1}, {"Q - 25%", 2}, {"H", 3}, {"X", 0}, {"", 0}, {"m", 0}};
    for (const auto& c : cases) {
        QR qr(QStringLiteral("HELLO"), QString::fromLatin1(c.level), 0);
        EXPECT_EQ(qr.ErrorCorrectionLevel(), c.index) << c.level;
        // The format information of the symbol names the same level (M 0, L 1, H 2, Q 3 in the symbol).
        const auto rows = qrRows(qr.Encode());
        ASSERT_EQ(rows.size(), 21u);
        // Maps our index (L, M, Q, H) to the number used inside the symbol. FormatPatterns holds
        // eight masks per such number: Q has index 2 and number 3, so with mask 0 its entry is 24.
        static constexpr int indicator[4] = {1, 0, 3, 2};
        EXPECT_EQ(formatWordTopLeft(rows), int(QR::FormatPatterns[size_t(indicator[c.index] * 8)])) << c.level;
    }
}

TEST(QrEncoder, EveryRequestedMaskIsNamedInTheFormatInformation)
{
    for (int mask = 0; mask < 8; ++mask) {
        QR qr(QStringLiteral("MASK TEST"), QStringLiteral("Q"), mask);
        const auto rows = qrRows(qr.Encode());
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(qr.Mask(), mask);
        // Level Q has number 3 in the symbol, so masks 0 to 7 are entries 24 to 31.
        EXPECT_EQ(formatWordTopLeft(rows), int(QR::FormatPatterns[size_t(3 * 8 + mask)]));
    }
}

TEST(QrEncoder, OutOfRangeMaskMeansAutomaticChoice)
{
    // 9 is missing on purpose: it is out of the 0 to 7 range too, but means no mask at all, as the
    // next test shows.
    for (const int mask : {-1, 10, 1000}) {
        QR qr(QStringLiteral("12345678"), QStringLiteral("M"), mask);
        EXPECT_EQ(qr.Encode(), QR().Encode()) << mask;
    }
}

TEST(QrEncoder, NoMaskLeavesFormatAreasLight)
{
    QR qr(QStringLiteral("12345678"), QStringLiteral("M"), 9);
    const auto rows = qrRows(qr.Encode());
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(formatWordTopLeft(rows), 0);
    // Row 13, column 8 is the module that is dark in every regular version 1 symbol; without a
    // mask it stays light as well.
    EXPECT_EQ(rows[21 - 8][8], QLatin1Char('0'));
    // Columns 13 to 20 of row 8 hold part of the second copy of the format bits.
    for (int c = 21 - 8; c < 21; ++c)
        EXPECT_EQ(rows[8][c], QLatin1Char('0'));
    EXPECT_EQ(qr.Mask(), 9);

    // Nor is version information: both version blocks of a version-7 symbol stay light.
    QR seven(QString(323, QLatin1Char('7')), QStringLiteral("L"), 9);
    const auto rows7 = qrRows(seven.Encode());
    ASSERT_EQ(rows7.size(), 45u);
    // Each block has 18 modules, 3 by 6. For side 45 the first covers rows 34 to 36 and columns 0
    // to 5, and the second is its mirror image across the diagonal.
    for (int b = 0; b < 18; ++b) {
        EXPECT_EQ(rows7[size_t(45 - 11 + b % 3)][b / 3], QLatin1Char('0')) << b;
        EXPECT_EQ(rows7[size_t(b / 3)][45 - 11 + b % 3], QLatin1Char('0')) << b;
    }
}

TEST(QrEncoder, VersionInformationFromVersionSevenOn)
{
    // 322 digits fill version 6 at level L, 323 need version 7.
    const auto versionBlock = [](const std::vector<QString>& rows) {
        // Bit b lies in row n - 11 + b % 3 and column b / 3, with row and column swapped in the
        // second block. Both copies are returned, so a fault in only one of them shows.
        const int n = int(rows.size());
        quint32 word = 0, mirror = 0;
        for (int b = 0; b < 18; ++b) {
            word |= quint32(rows[size_t(n - 11 + b % 3)][b / 3] == QLatin1Char('1')) << b;
            mirror |= quint32(rows[size_t(b / 3)][n - 11 + b % 3] == QLatin1Char('1')) << b;
        }
        return std::pair(word, mirror);
    };
    QR six(QString(322, QLatin1Char('7')), QStringLiteral("L"), 8);
    ASSERT_EQ(qrRows(six.Encode()).size(), 41u);

    QR seven(QString(323, QLatin1Char('7')), QStringLiteral("L"), 8);
    const auto rows7 = qrRows(seven.Encode());
    ASSERT_EQ(rows7.size(), 45u);
    // The upper six bits are the version, 7, and the lower twelve, C94, its error correction.
    EXPECT_EQ(versionBlock(rows7), std::pair(quint32(0x07C94), quint32(0x07C94)));
}

TEST(QrEncoder, DataBeyondVersionFortyIsReportedNotRaised)
{
    // One digit more than version 40 holds at level L. The failure shows in three ways, a flag, an
    // empty string and version 0, and no exception is thrown.
    const QString digits(7090, QLatin1Char('1'));
    QR tooLong(digits, QStringLiteral("L"), 8);
    EXPECT_TRUE(tooLong.LengthExceeded());
    EXPECT_EQ(tooLong.Encode(), QString());
    EXPECT_EQ(tooLong.Version(), 0);

    // What exceeds level H can fit at level L.
    const QString text(3058, QLatin1Char('1')); // one digit over the capacity at level H
    // Level L takes up to 7089 digits, so the same text passes there. The flag speaks about text
    // and level together, not about the text alone.
    QR atH(text, QStringLiteral("H"), 8);
    QR atL(text, QStringLiteral("L"), 8);
    EXPECT_TRUE(atH.LengthExceeded());
    EXPECT_EQ(atH.Encode(), QString());
    EXPECT_FALSE(atL.LengthExceeded());
    EXPECT_FALSE(atL.Encode().isEmpty());

    // Far too long texts are refused without being encoded.
    QR huge(QString(1'000'000, QLatin1Char('a')), QStringLiteral("L"), 8);
    EXPECT_TRUE(huge.LengthExceeded());
}

TEST(QrEncoder, EmptyTextGivesAnEmptyButValidSymbol)
{
    QR qr(QString(), QStringLiteral("M"), 8);
    EXPECT_FALSE(qr.LengthExceeded());
    EXPECT_EQ(qrRows(qr.Encode()).size(), 21u);
    const QByteArray data = qr.Codewords().left(16);
    // The four terminator bits are filled up with zeros to a whole byte, and the padding starts at
    // the next one.
    EXPECT_EQ(quint8(data[0]), 0); // terminator only, then padding
    EXPECT_EQ(quint8(data[1]), 236);
}

TEST(QrEncoder, UnpairedSurrogatesStillGiveASymbol)
{
    // The two surrogates do not form a pair because ab stands between them. Only a non-empty
    // symbol is required, not what the broken characters turn into.
    const QString text = QString(QChar(0xD800)) + QStringLiteral("ab") + QChar(0xDC00);
    QR qr(text, QStringLiteral("M"), 8);
    EXPECT_FALSE(qr.Encode().isEmpty());
}

TEST(QrEncoder, ErrorCodes)
{
    // Callers can see these numbers through GetErrorCode, so changing one changes results outside
    // the encoder.
    EXPECT_EQ(QR::PELLOMAR_BARCODE_EXCEED_LENGTH, 1);
    EXPECT_EQ(QR::PELLOMAR_BARCODE_LESS_THAN_MIN_LENGTH, 2);
    EXPECT_EQ(QR::PELLOMAR_BARCODE_INCORRECT_LENGTH, 3);
    EXPECT_EQ(QR::PELLOMAR_BARCODE_INCORRECT_DATA, 4);
    EXPECT_EQ(QR::PELLOMAR_BARCODE_UNDEFINE, 999);
}

TEST(BarcodeException, ConstructorsSetCodeAndMessage)
{
    // Without arguments the code is 999, the undefined error. With only a message it is 0, which
    // matches none of the QR error codes.
    EXPECT_EQ(BarcodeException().GetErrorCode(), 999);
    EXPECT_EQ(BarcodeException().GetMessage(), QString());
    EXPECT_EQ(BarcodeException(4).GetErrorCode(), 4);
    EXPECT_EQ(BarcodeException(4).GetMessage(), QString());
    EXPECT_EQ(BarcodeException(QStringLiteral("x")).GetErrorCode(), 0);
    EXPECT_EQ(BarcodeException(QStringLiteral("x")).GetMessage(), QStringLiteral("x"));
    const BarcodeException both(QStringLiteral("Länge"), 1);
    EXPECT_EQ(both.GetErrorCode(), 1);
    EXPECT_EQ(both.GetMessage(), QStringLiteral("Länge"));
    // what() carries the message as UTF-8, so ä comes out as the two bytes C3 A4.
    EXPECT_STREQ(both.what(), "L\xC3\xA4nge");
}

TEST(QrVerify, StrictAcceptsEveryEncodableTextAndRefusesBrokenUtf16)
{
    // With 1 as second argument Verify returns the status 000000 for a good text, even an empty
    // one, and throws for a bad one. It does not return the text.
    const QR qr;
    for (const QString& text : {QStringLiteral("12345678"), QStringLiteral("café über"), QStringLiteral("漢字カナ"),
                                QStringLiteral("\U0001F600 emoji"), QString()})
        EXPECT_EQ(qr.Verify(text, 1), QStringLiteral("000000")) << text.toStdString();

    // A high surrogate with nothing after it, and a low one with no high one before it.
    for (const QString& text : {QString(QChar(0xD800)), QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b")}) {
        try {
            qr.Verify(text, 1);
            // Reached only if Verify returns, which would otherwise let the test pass without
            // checking anything.
            ADD_FAILURE() << "no exception";
        } catch (const BarcodeException& e) {
            EXPECT_EQ(e.GetErrorCode(), QR::PELLOMAR_BARCODE_INCORRECT_DATA);
        }
    }
}

TEST(QrVerify, LenientDropsBrokenUtf16AndCutsToTheLargestCapacity)
{
    const QR qr;
    // With 0 the return value is the cleaned text itself; only an empty text gives the status
    // 000000 instead.
    EXPECT_EQ(qr.Verify(QString(), 0), QStringLiteral("000000"));
    // The limit is the digit capacity of version 40 at level L, whatever the characters are. A
    // returned text of letters can therefore still be too long to encode.
    EXPECT_EQ(qr.Verify(QString(8000, QLatin1Char('9')), 0), QString(7089, QLatin1Char('9')));
    EXPECT_EQ(qr.Verify(QStringLiteral("é") + QChar(0xD800) + QStringLiteral("ü"), 0), QStringLiteral("éü"));
    // A cut never splits a surrogate pair.
    const QString pairAtCut = QString(7088, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QStringLiteral("b");
    // A cut at 7089 would fall between the two halves of the emoji, so the whole pair goes and
    // 7088 letters remain.
    EXPECT_EQ(qr.Verify(pairAtCut, 0), QString(7088, QLatin1Char('a')));
}
