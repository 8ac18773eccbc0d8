// zbar reads back what the QR encoder draws: random texts in many scripts, vCard-like texts, every level.
#include "barcode/qr/QR.h"

#include "support/BarcodeOracles.h"
#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringEncoder>

#include <algorithm>

using Net::Pellomar::BarcodeFonts2D::QR;
using namespace testsupport;

namespace {

// True if the symbol carries at least one segment in mode 3, kanji. A bit stream that cannot be
// parsed counts as having none, and the caller then expects UTF-8.
bool hasKanjiSegment(const QR& qr)
{
    // The table is indexed by version minus one, so the symbol must have a version; an oversized
    // text reports version 0 and must not get here.
    const auto& a = QR::m_SymbolAttributesArray[size_t(qr.Version() - 1)][size_t(qr.ErrorCorrectionLevel())];
    // Only the data codewords are parsed, the error correction behind them is cut off. Version 1
    // at level M has 26 codewords, 10 of them for correction, which leaves 16.
    const auto segments = readQrSegments(qr.Codewords().left(a.TotalCodewords - a.RSCodewords), qr.Version());
    return segments && std::any_of(segments->begin(), segments->end(), [](const QrSegment& s) { return s.mode == 3; });
}

// zbar hands back exactly the bytes of the text: UTF-8, or Shift-JIS when kanji mode carries the kanji, and then
// also converts the symbol to the text itself.
void expectReadsBack(const QString& text, const QString& level, int mask = QR::AutomaticMask)
{
    SCOPED_TRACE(text.left(60).toStdString() + " at " + level.toStdString());
    QR qr(text, level, mask);
    const auto rows = qrRows(qr.Encode());
    // A text that is too long encodes to an empty string and stops here, before its version is
    // used as an index. The assertion leaves only this helper; the calling test goes on with its
    // next text.
    ASSERT_FALSE(rows.empty());
    const QImage image = renderModuleMatrix(rows, 3, 4);
    if (hasKanjiSegment(qr)) {
        EXPECT_EQ(zbarReadQr(image, true), QStringEncoder("Shift_JIS").encode(text));
        EXPECT_EQ(zbarReadQr(image, false), text.toUtf8());
    } else {
        EXPECT_EQ(zbarReadQr(image, true), text.toUtf8());
    }
}

// Random text drawn from a pool of code points; characters beyond the BMP become surrogate pairs.
QString randomText(QRandomGenerator& random, const std::vector<char32_t>& pool, int length)
{
    // The length counts code points, so the QString can hold up to twice as many UTF-16 units. The
    // pool must not be empty.
    QString text;
    for (int i = 0; i < length; ++i) {
        const char32_t c = pool[random.bounded(quint32(pool.size()))];
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

// Both ends are included, and a first above last gives an empty list.
std::vector<char32_t> range(char32_t first, char32_t last)
{
    std::vector<char32_t> out;
    for (char32_t c = first; c <= last; ++c)
        out.push_back(c);
    return out;
}

// Keeps duplicates, so a code point listed twice is drawn twice as often. Draws are even over code
// points, not over parts: a long range outweighs a short one.
std::vector<char32_t> joined(std::initializer_list<std::vector<char32_t>> parts)
{
    std::vector<char32_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(QrDecode, RandomTextsOfManyScriptsReadBackExactly)
{
    // One seeded generator feeds every pool in turn. Adding a pool or a length shifts all later
    // texts and levels, so a failure is reproduced only with the table unchanged.
    QRandomGenerator random(20240607);
    const struct {
        const char* name;
        std::vector<char32_t> pool;
    } pools[] = {
        {"digits", range(U'0', U'9')},
        {"printable ASCII", range(U' ', U'~')},
        {"Latin-1 letters and ASCII", joined({range(U'a', U'z'), range(U'\u00C0', U'\u00FF'), {U' ', U'1'}})},
        {"Cyrillic and Greek", joined({range(U'\u0410', U'\u044F'), range(U'\u0391', U'\u03C9'), {U' '}})},
        {"kanji and kana", joined({range(U'\u4E00', U'\u4E60'), range(U'\u3041', U'\u3093')})},
        {"Japanese with ASCII", joined({range(U'\u65E5', U'\u65F0'),
                                        range(U'\u30A1', U'\u30F3'),
                                        range(U'A', U'Z'),
                                        range(U'0', U'9'),
                                        {U' ', U'-', U'a'}})},
        {"Japanese with accents", joined({range(U'\u4E00', U'\u4E10'), {U'\u00E9', U'\u00FC'}})},
        {"mixed with emoji",
         joined({range(U'a', U'f'), {U'\u20AC', U'\u00DF', U'\U0001F600', U'\U0001F680', U'\u4E2D'}})},
        {"Arabic and Hebrew", joined({range(U'\u0627', U'\u064A'), range(U'\u05D0', U'\u05EA'), {U' '}})},
    };
    const char* const levels[] = {"L", "M", "Q", "H"};
    for (const auto& pool : pools) {
        // The longest text still has to fit at level H: 400 characters of three UTF-8 bytes are
        // 1200 bytes, under the 1273 that version 40 holds there.
        for (const int length : {1, 7, 40, 150, 400}) {
            const QString text = randomText(random, pool.pool, length);
            const QString level = QString::fromLatin1(levels[random.bounded(4)]);
            SCOPED_TRACE(pool.name);
            expectReadsBack(text, level);
        }
    }
}

TEST(QrDecode, AccentsAndCharactersBeyondLatin1AreNotCorrupted)
{
    // The euro sign, the per mille sign and Œ lie outside Latin-1, so they would be lost if the
    // text were narrowed to one byte per character.
    for (const QString& text : {QStringLiteral("é"), QStringLiteral("Crème brûlée über alles"),
                                QStringLiteral("\u0431\u0430\u0431\u0443\u0448\u043A\u0430 123456"),
                                QStringLiteral("ÿ€‰Œ"), QStringLiteral("price: 12€, 1234567 units")})
        expectReadsBack(text, QStringLiteral("M"));
}

// A Shift-JIS reader may show the backslash and tilde bytes as a yen sign and an overline. These
// texts therefore go out as UTF-8 despite their kanji, and the helper takes its UTF-8 branch.
TEST(QrDecode, JapaneseTextsWithBackslashOrTildeReadBack)
{
    for (const QString& text : {QStringLiteral("C:\\書類\\請求書.pdf"), QStringLiteral("http://example.jp/~山田/"),
                                QStringLiteral("東京\\"), QStringLiteral("~漢字")})
        expectReadsBack(text, QStringLiteral("M"));
}

TEST(QrDecode, VCardTextsReadBack)
{
    const QString vcard =
        QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nN:Müller;Jürgen;;;\nFN:Jürgen Müller\nORG:Étiquettes & Cie\n"
                       "TEL;TYPE=WORK,VOICE:+49 30 1234567\nEMAIL:juergen.mueller@example.org\n"
                       "ADR;TYPE=WORK:;;Hauptstraße 5;Berlin;;10115;Deutschland\nEND:VCARD");
    // Has kanji but no accents, so it can use kanji mode, while the accented card above is UTF-8
    // throughout. Together they exercise both branches of the helper.
    const QString japanese =
        QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nN:山田;太郎;;;\nFN:山田 太郎\nTEL:03-1234-5678\nEND:VCARD");
    for (const char* level : {"L", "M", "Q", "H"}) {
        expectReadsBack(vcard, QString::fromLatin1(level));
        expectReadsBack(japanese, QString::fromLatin1(level));
    }
}

TEST(QrDecode, LargestSymbolsReadBack)
{
    // Version 40 at level L, one symbol per mode.
    for (const QString& text : {QString(7089, QLatin1Char('4')), QString(4296, QLatin1Char('Z')),
                                QString(2953, QLatin1Char('z')), QString(1817, QChar(0x6F22))}) {
        // Each text is exactly the version 40 capacity of its mode: digits, alphanumeric, bytes,
        // kanji. One character more would not fit, and one that chose another mode would miss
        // version 40.
        ASSERT_EQ(QR(text, QStringLiteral("L"), 0).Version(), 40);
        expectReadsBack(text, QStringLiteral("L"));
    }
}

TEST(QrDecode, EveryMaskReads)
{
    // The accented letters beside the kanji force the whole text into UTF-8 byte mode. Each mask
    // is requested by number, so a mask the automatic choice would pass over is read as well.
    const QString text = QStringLiteral("Tagwright QR mask check, ünïcödé 漢字 ok");
    for (int mask = 0; mask < 8; ++mask)
        expectReadsBack(text, QStringLiteral("Q"), mask);
}
