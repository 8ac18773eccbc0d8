// Segmentation, bit stream, version choice and character sets of the QR encoder, read back by an independent
// bit-stream reader.
#include "barcode/qr/QR.h"
#include "barcode/qr/QRBitBuffer.h"

#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

using Net::Pellomar::BarcodeFonts2D::QR;
using Net::Pellomar::BarcodeFonts2D::QRBitBuffer;
using namespace testsupport;

namespace {

constexpr int N = 0, A = 1, B = 2, K = 3;

std::vector<QrSegment> segmentsOf(const QR& qr)
{
    const auto& a = QR::m_SymbolAttributesArray[size_t(qr.Version() - 1)][size_t(qr.ErrorCorrectionLevel())];
    const auto segments = readQrSegments(qr.Codewords().left(a.TotalCodewords - a.RSCodewords), qr.Version());
    EXPECT_TRUE(segments.has_value()) << "malformed bit stream";
    return segments.value_or(std::vector<QrSegment>{});
}

std::vector<QrSegment> segmentsOf(const QString& text, const char* level = "M")
{
    return segmentsOf(QR(text, QString::fromLatin1(level), 0));
}

QrSegment seg(int mode, const QByteArray& bytes)
{
    return {mode, int(mode == K ? bytes.size() / 2 : bytes.size()), bytes};
}

} // namespace

TEST(QrBitStream, SegmentationLookAheadRules)
{
    const struct {
        QString text;
        std::vector<QrSegment> expected;
    } cases[] = {
        {"12345678", {seg(N, "12345678")}},
        {"HELLO WORLD", {seg(A, "HELLO WORLD")}},
        {"123abc", {seg(B, "123abc")}},
        {"1234567abc", {seg(N, "1234567"), seg(B, "abc")}},
        {"abc123456", {seg(B, "abc"), seg(N, "123456")}},
        {"abc12345", {seg(B, "abc12345")}},
        {"12A", {seg(A, "12A")}},
        {"12345A", {seg(A, "12345A")}},
        {"123456A", {seg(N, "123456"), seg(A, "A")}},
        {"aABCDEFGHIJK", {seg(B, "a"), seg(A, "ABCDEFGHIJK")}},
        {"aABCDEFGHIJ", {seg(B, "aABCDEFGHIJ")}},
        {"ABCDEFGHIJ1234567890123", {seg(A, "ABCDEFGHIJ"), seg(N, "1234567890123")}},
        {"ABCDEFGHIJ123456789012", {seg(A, "ABCDEFGHIJ123456789012")}},
        {"AB12", {seg(A, "AB12")}},
        {"ABCDEa", {seg(B, "ABCDEa")}},
        {"ABCDEFa", {seg(A, "ABCDEF"), seg(B, "a")}},
        {"A1b", {seg(A, "A1"), seg(B, "b")}},
        {"123456789a12", {seg(N, "123456789"), seg(B, "a12")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segmentsOf(c.text), c.expected) << c.text.toStdString();
}

TEST(QrBitStream, TextBeyondAsciiIsUtf8InByteMode)
{
    const struct {
        QString text;
        std::vector<QrSegment> expected;
    } cases[] = {
        // Accented letters no longer start kanji pairs, nor swallow what follows.
        {"é", {seg(B, "\xC3\xA9")}},
        {"éa12345678",
         {seg(B, "\xC3\xA9"
                 "a"),
          seg(N, "12345678")}},
        {"Müller 123456", {seg(B, "M\xC3\xBCller "), seg(N, "123456")}},
        // A character whose low 8 bits are a digit is that character, not the digit; Cyrillic and Greek stay
        // UTF-8 although Shift-JIS has them.
        {"\u0431", {seg(B, "\xD0\xB1")}},
        {"\u0431"
         "1",
         {seg(B, "\xD0\xB1"
                 "1")}},
        {"\u03B1", {seg(B, "\xCE\xB1")}},
        {"\U0001F600", {seg(B, "\xF0\x9F\x98\x80")}},
        // Kanji beside other non-ASCII characters: the whole text is UTF-8.
        {"漢字é", {seg(B, "\xE6\xBC\xA2\xE5\xAD\x97\xC3\xA9")}},
        // Characters that Shift-JIS tables disagree on, and half-width katakana, stay UTF-8.
        {"～", {seg(B, "\xEF\xBD\x9E")}},
        {"ｶﾅ", {seg(B, "\xEF\xBD\xB6\xEF\xBE\x85")}},
        // Beside kanji, a Shift-JIS reader takes backslash and tilde bytes for a yen sign and an overline.
        {"漢\\", {seg(B, "\xE6\xBC\xA2\\")}},
        {"~東", {seg(B, "~\xE6\x9D\xB1")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segmentsOf(c.text), c.expected) << c.text.toStdString();
}

TEST(QrBitStream, ShiftJisKanjiInKanjiMode)
{
    const struct {
        QString text;
        std::vector<QrSegment> expected;
    } cases[] = {
        {"漢字", {seg(K, "\x8A\xBF\x8E\x9A")}},
        {"茗荷", {seg(K, "\xE4\xAA\x89\xD7")}}, // one code from each kanji-mode range
        {"東京 Tokyo 1234567", {seg(K, "\x93\x8C\x8B\x9E"), seg(B, " Tokyo "), seg(N, "1234567")}},
        {"ABC東京", {seg(A, "ABC"), seg(K, "\x93\x8C\x8B\x9E")}},
        {"東1京", {seg(K, "\x93\x8C"), seg(N, "1"), seg(K, "\x8B\x9E")}},
        {"カナ、かな", {seg(K, "\x83\x4A\x83\x69\x81\x41\x82\xA9\x82\xC8")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segmentsOf(c.text), c.expected) << c.text.toStdString();
}

TEST(QrBitStream, KanjiSymbolsEqualTheReferenceEncoders)
{
    // zint and libqrencode encode pure kanji in kanji mode as well.
    const QString text = QStringLiteral("漢字仮名交じり文東京都千代田区丸の内");
    const QByteArray sjis = QStringEncoder("Shift_JIS").encode(text);
    for (int level = 0; level < 4; ++level) {
        for (const int mask : {0, 5}) {
            QR qr(text, QString(QLatin1Char("LMQH"[level])), mask);
            const auto ours = qrRows(qr.Encode());
            EXPECT_EQ(ours, zintQr(text.toUtf8(), qr.Version(), level, mask, true)) << level << " " << mask;
            EXPECT_EQ(ours, libqrencodeQr(sjis, K, qr.Version(), level, mask)) << level << " " << mask;
        }
    }
}

TEST(QrBitStream, TerminatorAndPadCodewords)
{
    QR qr(QStringLiteral("12345678"), QStringLiteral("M"), 8);
    const QByteArray data = qr.Codewords().left(16);
    EXPECT_EQ(data.left(6), QByteArray::fromHex("10207B722700"));
    EXPECT_EQ(data.mid(6), QByteArray::fromHex("EC11EC11EC11EC11EC11"));

    // 41 digits fill version 1 at level L to the last bit but one: a single terminator bit, no padding.
    QR full(QString(41, QLatin1Char('9')), QStringLiteral("L"), 8);
    EXPECT_EQ(full.Version(), 1);
    EXPECT_EQ(full.Codewords().size(), 26);
    EXPECT_EQ(quint8(full.Codewords()[18]) & 1, 0);
    EXPECT_EQ(segmentsOf(full), std::vector<QrSegment>{seg(N, QByteArray(41, '9'))});
}

TEST(QrBitStream, SmallestVersionAndItsLimits)
{
    const struct {
        QString text;
        const char* level;
        int version; // 0: does not fit
    } cases[] = {
        {QString(41, QLatin1Char('1')), "L", 1},    {QString(42, QLatin1Char('1')), "L", 2},
        {QString(17, QLatin1Char('1')), "H", 1},    {QString(18, QLatin1Char('1')), "H", 2},
        {QString(271, QLatin1Char('a')), "L", 10}, // the 16-bit count of versions 10 on pushes 272 over
        {QString(272, QLatin1Char('a')), "L", 11},  {QString(230, QLatin1Char('a')), "L", 9},
        {QString(7089, QLatin1Char('1')), "L", 40}, {QString(7090, QLatin1Char('1')), "L", 0},
        {QString(4296, QLatin1Char('A')), "L", 40}, {QString(4297, QLatin1Char('A')), "L", 0},
        {QString(2953, QLatin1Char('a')), "L", 40}, {QString(2954, QLatin1Char('a')), "L", 0},
        {QString(1817, QChar(0x6F22)), "L", 40},    {QString(1818, QChar(0x6F22)), "L", 0},
        {QString(1476, QChar(0x00E9)), "L", 40}, // two UTF-8 bytes each
        {QString(1477, QChar(0x00E9)), "L", 0},     {QString(231, QLatin1Char('a')), "L", 10},
        {QString(3283, QLatin1Char('1')), "L", 26}, // the numeric count widens from 12 to 14 bits at 27
        {QString(3284, QLatin1Char('1')), "L", 27}, {QString(1367, QLatin1Char('a')), "L", 26},
        {QString(1368, QLatin1Char('a')), "L", 27}, {QString(3057, QLatin1Char('1')), "H", 40},
        {QString(3058, QLatin1Char('1')), "H", 0},
    };
    for (const auto& c : cases) {
        QR qr(c.text, QString::fromLatin1(c.level), 8);
        EXPECT_EQ(qr.Version(), c.version) << c.text.size() << " at " << c.level;
        EXPECT_EQ(qr.LengthExceeded(), c.version == 0);
        if (c.version > 0) {
            EXPECT_EQ(qrRows(qr.Encode()).size(), size_t(17 + 4 * c.version));
        }
    }
}

TEST(QrBitStream, VersionChoiceAgreesWithLibqrencode)
{
    // libqrencode chooses the smallest version for one byte segment the same way, at every level.
    for (int level = 0; level < 4; ++level) {
        for (int n = 1; n <= 2953; n += 37) {
            const QByteArray text(n, 'x');
            QR ours(QString::fromLatin1(text), QString(QLatin1Char("LMQH"[level])), 0);
            const auto theirs = libqrencodeQr(text, B, 0, level, 0);
            if (theirs.empty()) {
                EXPECT_TRUE(ours.LengthExceeded()) << n << " at " << level;
                continue;
            }
            EXPECT_EQ(ours.Version(), (int(theirs.size()) - 17) / 4) << n << " at " << level;
        }
    }
}

TEST(QrBitStream, WholeBytesAtEveryBitOffsetEqualEightBitAppends)
{
    // Bytes copied in one step must land exactly where eight-bit appends put them, whatever the bits before.
    const QByteArray bytes = QByteArray::fromHex("00ff80017e5aa5c3");
    for (int offset = 0; offset < 16; ++offset) {
        QRBitBuffer whole;
        QRBitBuffer single;
        for (int k = 0; k < offset; ++k) {
            whole.append(quint32(k % 3 == 0), 1);
            single.append(quint32(k % 3 == 0), 1);
        }
        whole.appendBytes(bytes);
        for (const char b : bytes)
            single.append(quint8(b), 8);
        whole.append(0b101, 3);
        single.append(0b101, 3);
        EXPECT_EQ(whole.size(), single.size()) << "offset " << offset;
        EXPECT_EQ(whole.toBytes().toHex(), single.toBytes().toHex()) << "offset " << offset;
    }
}
