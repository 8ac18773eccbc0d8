// Interleaved 2 of 5 (and ITF-14) and Industrial 2 of 5.
#include "barcode/TwoOfFive.h"
#include "barcode/BarcodeFonts.h"

#include "support/BarcodeOracles.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <random>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

// Returns the bar row zint draws for the data, or a text no bar row can equal when zint does not
// deliver exactly one row. A refusal then shows up as a failed comparison.
QString zintRow(int symbology, const QString& data, int option2 = -1)
{
    ZintOptions options;
    options.option2 = option2;
    const auto rows = zintModules(symbology, data.toLatin1(), options);
    return rows.size() == 1 ? trimLight(rows.front()) : QStringLiteral("zint refused");
}

// The fallback text differs from the one in zintRow, so a missing glyph and a refusal by zint can
// never pass as equal rows.
QString ourRow(BarcodeFontKind kind, const QString& glyphs)
{
    return trimLight(barModules(kind, glyphs).value_or(QStringLiteral("missing glyph")));
}

} // namespace

// The glyph for a pair is the character at its value plus 32, or plus 100 from 91 on: 12 gives a
// comma (44), 90 gives z (122), 91 gives 191. Braces are the plain start and stop, the bar and
// tilde the framed ones. Arguments after the text switch the check digit and, for I2of5 only, the
// bearer frame.
TEST(TwoOfFive, SpecifiedSymbols)
{
    // Check digits weight the digits 3, 1, 3 ... from the right. For 12345 the sum is 15 + 4 + 9 +
    // 2 + 3 = 33, so 7 completes it to 40. Interleaving needs an even count, hence the leading 0
    // once the check digit is counted in. Non-digits are dropped.
    expectSymbols({
        {"check digit 7", encodeWith<I2of5>(QStringLiteral("12345"), 1, 0), QStringLiteral("{,BY}"),
         QStringLiteral("123457")},
        {"an even count takes a leading 0 before the check digit", encodeWith<I2of5>(QStringLiteral("1234"), 1, 0),
         QStringLiteral("{!7P}"), QStringLiteral("012348")},
        {"no check", encodeWith<I2of5>(QStringLiteral("1234"), 0, 0), QStringLiteral("{,B}"), QStringLiteral("1234")},
        {"an odd count without check takes a leading 0", encodeWith<I2of5>(QStringLiteral("123"), 0, 0),
         QStringLiteral("{!7}"), QStringLiteral("0123")},
        {"rectangle bearer frame", encodeWith<I2of5>(QStringLiteral("1234"), 0, 1), QStringLiteral("|,B~"),
         QStringLiteral("1234")},
        {"pairs over 90", encodeWith<I2of5>(QStringLiteral("9195-99"), 0, 0),
         QStringLiteral("{") + QChar(191) + QChar(195) + QChar(199) + QStringLiteral("}"), QStringLiteral("919599")},
        {"pair 90", encodeWith<I2of5>(QStringLiteral("90"), 0, 0), QStringLiteral("{z}"), QStringLiteral("90")},
        {"empty without check", encodeWith<I2of5>(QString(), 0, 0), QStringLiteral("{}"), QString()},
        {"empty with check", encodeWith<I2of5>(QString(), 1, 0), QStringLiteral("{ }"), QStringLiteral("00")},
        {"industrial with check", encodeWith<Industrial2of5>(QStringLiteral("a1b2c3"), 1), QStringLiteral("{1236}"),
         QStringLiteral("1236")},
        {"industrial without check", encodeWith<Industrial2of5>(QStringLiteral("123"), 0), QStringLiteral("{123}"),
         QStringLiteral("123")},
        {"industrial empty with check", encodeWith<Industrial2of5>(QString(), 1), QStringLiteral("{0}"),
         QStringLiteral("0")},
        {"industrial empty", encodeWith<Industrial2of5>(QString(), 0), QStringLiteral("{}"), QString()},
    });
}

TEST(TwoOfFive, Itf14ThroughTheFront)
{
    // One object serves all three encodings and keeps its settings between them, so each step
    // changes one property and encodes again before reading the results.
    BarcodeFonts front;
    front.set_BarcodeType(BarcodeFonts::BarcodeEnum::ITF14);
    front.set_Data(QStringLiteral("1234567890123"));
    front.encode();
    // The weighted sum of the thirteen digits is 3 * 29 + 22 = 109, so the check digit is 1.
    EXPECT_EQ(front.get_HumanText(), QStringLiteral("12345678901231"));
    EXPECT_TRUE(front.get_EncodedData().startsWith(QLatin1Char('{')));
    front.set_RectangleBearers(true);
    front.encode();
    EXPECT_TRUE(front.get_EncodedData().startsWith(QLatin1Char('|')));
    EXPECT_TRUE(front.get_EncodedData().endsWith(QLatin1Char('~')));
    // Plain Interleaved 2 of 5 never takes the bearer frame.
    front.set_BarcodeType(BarcodeFonts::BarcodeEnum::I2of5);
    // The bearer setting is still on here, so the plain start glyph shows that the barcode type
    // overrules it.
    front.encode();
    EXPECT_TRUE(front.get_EncodedData().startsWith(QLatin1Char('{')));
}

TEST(TwoOfFive, LongInputIsCut)
{
    const QString many(300, QLatin1Char('5'));
    EXPECT_EQ(encodeWith<I2of5>(many, 1, 0).human.size(), 254); // 253, a leading 0 is not needed, the check digit
    // 255 digits would be odd and need a padding 0, so the result stays at the even 254.
    EXPECT_EQ(encodeWith<I2of5>(many, 0, 0).human.size(), 254);
    // Industrial 2 of 5 encodes digits singly and has no parity to keep. With a check digit, 254
    // digits of the input remain.
    EXPECT_EQ(encodeWith<Industrial2of5>(many, 1).human.size(), 255);
    EXPECT_EQ(encodeWith<Industrial2of5>(many, 0).human.size(), 255);
}

TEST(TwoOfFive, ModulesEqualZint)
{
    // A fixed seed repeats the same texts on every run.
    std::mt19937 random(25);
    ProvenGlyphs interleaved(BarcodeFontKind::Interleaved2of5);
    ProvenGlyphs industrial(BarcodeFontKind::Industrial2of5);
    // Compares one symbol module by module and reports it to the tracker for its font. An option2
    // of 1 asks zint to append a check digit, and the default leaves the choice at -1.
    const auto expectZint = [](ProvenGlyphs& proven, BarcodeFontKind kind, const QString& glyphs, int symbology,
                               const QString& data, int option2 = -1) {
        EXPECT_TRUE(proven.matches(glyphs, ourRow(kind, glyphs), zintRow(symbology, data, option2)))
            << data.toStdString();
    };
    // Going through all hundred pairs reaches every pair glyph, which random texts alone could not
    // promise.
    for (int pair = 0; pair < 100; ++pair) {
        // Padding to two digits keeps 7 as 07, so the encoder has no leading 0 to add.
        const QString data = QStringLiteral("%1").arg(pair, 2, 10, QLatin1Char('0'));
        expectZint(interleaved, BarcodeFontKind::Interleaved2of5, encodeWith<I2of5>(data, 0, 0).glyphs,
                   BARCODE_C25INTER, data);
    }
    for (int n = 0; n < 150; ++n) {
        // Lengths from 1 to 40 mix odd and even counts, so both sides must agree on the leading 0
        // as well.
        const QString digits = randomText(random, u"0123456789", 1, 40);
        expectZint(interleaved, BarcodeFontKind::Interleaved2of5, encodeWith<I2of5>(digits, 1, 0).glyphs,
                   BARCODE_C25INTER, digits, 1);
        // Alternate rounds use the bearer frame, which brings its start and stop glyphs into the
        // comparison. The bars between them must stay the same as zint's.
        expectZint(interleaved, BarcodeFontKind::Interleaved2of5, encodeWith<I2of5>(digits, 0, n % 2).glyphs,
                   BARCODE_C25INTER, digits);
        expectZint(industrial, BarcodeFontKind::Industrial2of5, encodeWith<Industrial2of5>(digits, 1).glyphs,
                   BARCODE_C25IND, digits, 1);
        expectZint(industrial, BarcodeFontKind::Industrial2of5, encodeWith<Industrial2of5>(digits, 0).glyphs,
                   BARCODE_C25IND, digits);

        // zint draws the ITF-14 bearers around the symbol, not as modules of the bar row.
        const QString thirteen = randomText(random, u"0123456789", 13, 13);
        // For ITF-14 zint works out the fourteenth digit itself, so it receives thirteen digits
        // while our encoder is told to add the check digit.
        expectZint(interleaved, BarcodeFontKind::Interleaved2of5, encodeWith<I2of5>(thirteen, 1, n % 2).glyphs,
                   BARCODE_ITF14, thirteen);
    }
    // Asked only after all loops, because the trackers gather their evidence across every
    // comparison above.
    EXPECT_EQ(interleaved.unproven(), QString());
    EXPECT_EQ(industrial.unproven(), QString());
}

// ITF-14's rectangle frame closes outside the quiet zones, which must be at least ten modules wide.
TEST(TwoOfFive, RectangleFrameKeepsTheQuietZonesInside)
{
    const QString glyphs = encodeWith<I2of5>(QStringLiteral("1234567890123"), 1, 1).glyphs;
    // In the expanded row 1 is a bar, 0 is light and 4 marks a module of the bearer frame.
    const QString modules = *GlyphModel::of(BarcodeFontKind::Interleaved2of5).expand(glyphs);
    const qsizetype firstBar = modules.indexOf(QLatin1Char('1'));
    const qsizetype lastBar = modules.lastIndexOf(QLatin1Char('1'));
    const qsizetype leftZone = firstBar - 4;
    // Takes off the last bar itself and the four bearer modules. With 100 modules and the last bar
    // at 85, 100 - 85 - 5 = 10 light modules remain.
    const qsizetype rightZone = modules.size() - lastBar - 5;
    const QString bearer(4, QLatin1Char('4'));
    // The zone widths above assume a bearer of four modules. This comparison and the next prove
    // it, and that nothing but light lies between frame and bars.
    EXPECT_EQ(modules.left(firstBar), bearer + QString(leftZone, QLatin1Char('0')));
    EXPECT_EQ(modules.mid(lastBar + 1), QString(rightZone, QLatin1Char('0')) + bearer);
    EXPECT_GE(leftZone, 10);
    EXPECT_GE(rightZone, 10);
    EXPECT_FALSE(modules.mid(firstBar, lastBar - firstBar).contains(QLatin1Char('4')));
}

// The human-readable families print the digits of each pair under it.
TEST(TwoOfFive, PairGlyphsPrintTheirDigits)
{
    std::mt19937 random(52);
    for (int n = 0; n < 40; ++n) {
        // Taking n modulo 2 and modulo 3 runs through all four combinations of check digit and
        // frame. A length of 0 is included, so the empty symbol is printed too.
        const EncodedSymbol e = encodeWith<I2of5>(randomText(random, u"0123456789", 0, 30), n % 2, n % 3 == 0);
        EXPECT_EQ(printedText(BarcodeFontKind::Interleaved2of5, e.glyphs), e.human) << e.human.toStdString();
    }
}

TEST(TwoOfFive, ZbarReadsInterleavedBack)
{
    std::mt19937 random(250);
    for (int n = 0; n < 60; ++n) {
        // Starts at one digit, unlike the printing test, so there is always a pair to read.
        const EncodedSymbol e = encodeWith<I2of5>(randomText(random, u"0123456789", 1, 30), n % 2, n % 3 == 0);
        // The reader returns all encoded digits, including a leading 0 and the check digit, so the
        // human text is the reference and not the random input.
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Interleaved2of5, e.glyphs), e.human.toLatin1());
        const EncodedSymbol itf14 = encodeWith<I2of5>(randomText(random, u"0123456789", 13, 13), 1, n % 2);
        EXPECT_EQ(decodeGlyphs(BarcodeFontKind::Interleaved2of5, itf14.glyphs), itf14.human.toLatin1());
    }
}
