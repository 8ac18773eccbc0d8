// The DataBar encoders on the examples and edge cases of their definition, and on the faults mended in it.
#include "barcode/databar/DataBarCommon.h"
#include "barcode/databar/GS1Databar14.h"
#include "barcode/databar/GS1DatabarExpanded.h"
#include "barcode/databar/GS1DatabarLimited.h"

#include "support/BarcodeOracles.h"
#include "support/DataBarTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <map>
#include <vector>

using namespace Net::Pellomar::Barcode;
using namespace testsupport;

namespace {

const QString kTooMany = QStringLiteral("There are too many characters in the data to be encoded.");

std::vector<int> widthsOf(const QString& glyphString)
{
    std::vector<int> widths;
    for (const QChar c : glyphString)
        widths.push_back(c.isLower() ? c.unicode() - u'a' + 1 : c.unicode() - u'A' + 1);
    return widths;
}

// The four data-character values of an Omnidirectional glyph string, read back through the width tables.
std::vector<qint64> omniCharacters(const QString& glyphString)
{
    GS1Databar14 encoder;
    const auto lookup = [&encoder](int modules, int last) {
        std::map<std::vector<int>, qint64> values;
        for (qint64 v = 0; v <= last; ++v) {
            std::array<int, 4> odd{}, even{};
            encoder.getGS1widths(1, v, modules, odd);
            encoder.getGS1widths(0, v, modules, even);
            values[{odd[0], even[0], odd[1], even[1], odd[2], even[2], odd[3], even[3]}] = v;
        }
        return values;
    };
    static const auto outside = lookup(16, 2840);
    static const auto inside = lookup(15, 1596);
    const std::vector<int> w = widthsOf(glyphString);
    const auto forward = [&w](int at) { return std::vector<int>(w.begin() + at, w.begin() + at + 8); };
    const auto reversed = [&w](int at) { return std::vector<int>(w.rbegin() + (46 - at - 8), w.rbegin() + (46 - at)); };
    return {outside.at(forward(2)), inside.at(reversed(15)), outside.at(reversed(36)), inside.at(forward(23))};
}

std::vector<qint64> dataCharacters(const GS1DatabarExpanded& encoder)
{
    return {encoder.datachar().begin(), encoder.datachar().end()};
}

// The bits of the data characters, most significant first.
QString bitsOf(const GS1DatabarExpanded& encoder)
{
    QString bits;
    for (const qint64 value : encoder.datachar())
        bits += QStringLiteral("%1").arg(value, 12, 2, QLatin1Char('0'));
    return bits;
}

} // namespace

TEST(DataBarCommon, WidthLettersAndGtins)
{
    EXPECT_EQ(DataBarCommon::widthLetters(QStringLiteral("1199")), QStringLiteral("aAiI"));
    EXPECT_EQ(DataBarCommon::getMOD10(QStringLiteral("0001234567890")), QStringLiteral("00012345678905"));
    struct Case {
        const char* data;
        const char* gtin;
    };
    const Case cases[] = {
        {"", "00000000000000"},
        {"1", "00000000000017"},
        {" 0001-2345-67890 ", "00012345678905"},
        // Fifteen or more digits: only the first 14 are read.
        {"000123456789059", "00012345678905"},
        // Fourteen digits: the check digit shown is the one scanners compute, not the one typed.
        {"00012345678901", "00012345678905"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataBarCommon::normaliseGtin(QString::fromLatin1(c.data)), QString::fromLatin1(c.gtin)) << c.data;
}

TEST(DataBarOmnidirectional, WorkedExampleAndEdgeCases)
{
    GS1Databar14 encoder;
    const QString glyphs = encoder.mcode(QStringLiteral("0001234567890"), 0);
    EXPECT_EQ(glyphs, QStringLiteral("aAaAaAbAhAbGdAaCbAaBaDaCbAaAaBdAaGcCbBbDaCaAaA"));
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)00012345678905"));
    EXPECT_EQ(omniCharacters(glyphs), (std::vector<qint64>{0, 272, 302, 652}));
    EXPECT_EQ(encoder.encode(QStringLiteral("0001234567890"), 0), glyphs);

    const QString empty = encoder.mcode(QString(), 0);
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)00000000000000"));
    EXPECT_EQ(empty.size(), 46);
    EXPECT_EQ(dataBarModules(empty).size(), 96);

    // The largest GTIN, and the same digits with the composite linkage in front.
    EXPECT_EQ(omniCharacters(encoder.mcode(QStringLiteral("9999999999999"), 0)),
              (std::vector<qint64>{1380, 202, 621, 1488}));
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)99999999999997"));
    EXPECT_EQ(omniCharacters(encoder.mcode(QStringLiteral("9999999999999"), 1)),
              (std::vector<qint64>{2760, 404, 1243, 1380}));

    // A typed check digit is not encoded, and the text shows the computed one.
    EXPECT_EQ(encoder.mcode(QStringLiteral("00012345678901"), 0), glyphs);
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)00012345678905"));
}

TEST(DataBarLimited, WorkedExampleAndRange)
{
    GS1DatabarLimited encoder;
    EXPECT_EQ(encoder.mcode(QStringLiteral("0001234567890")),
              QStringLiteral("aAaBaAaBbAaAeAfAaAaAaBaBaAcAaAaAaCbBbCaAeAaBaA"));
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)00012345678905"));
    EXPECT_EQ(encoder.mcode(QString()), QStringLiteral("aAaAaAaAaAaAfAfCaAaCaAaAbAbAaAaAaAaAaAaAfAfCaA"));

    const QString largest = encoder.mcode(QStringLiteral("1999999999999"));
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)19999999999991"));
    EXPECT_EQ(dataBarModules(largest), zintModules(BARCODE_DBAR_LTD, "1999999999999").front().left(74));

    // Above the range: no symbol, but the text says what was asked for.
    EXPECT_EQ(encoder.mcode(QStringLiteral("2000000000000")), QString());
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)20000000000004"));
    EXPECT_EQ(encoder.mcode(QStringLiteral("90000000000003")), QString());
}

TEST(DataBarExpanded, WorkedExamples)
{
    GS1DatabarExpanded encoder;
    EXPECT_EQ(encoder.encode(QStringLiteral("(10)AB-12"), 0),
              QStringLiteral("aAdBbAeAaAaHdAaAaAcAeBcAaFbDaAaAaDfCaEbAcCaAaBaAcEaCcFdAaAa"));
    EXPECT_EQ(dataCharacters(encoder), (std::vector<qint64>{275, 130, 496, 3186}));
    EXPECT_EQ(bitsOf(encoder), QStringLiteral("0") + "00" + "10" + "0010011" + "0000" + "100000" + "100001" + "111100"
                                   + "00110" + "00111" + "0010");
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(10)AB-12"));

    EXPECT_FALSE(encoder.encode(QStringLiteral("(01)98898765432106(3103)001250"), 0).isEmpty());
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(01)98898765432106(3103)001250"));
    EXPECT_EQ(bitsOf(encoder), QStringLiteral("0") + "0100" + "1101111001" + "1101101100" + "1000011111" + "0011010010"
                                   + "000010011100010");
}

TEST(DataBarExpanded, CompressedMethodsAndTheirFallBack)
{
    struct Case {
        const char* data;
        const char* leadingBits; // linkage flag and method field (and length field where there is one)
        const char* human;
    };
    const Case cases[] = {
        {"(01)98898765432106(3203)012345", "00101", "(01)98898765432106(3203)012345"},
        {"(01)98898765432106(3922)1999", "00110010", "(01)98898765432106(3922)1999"},
        {"(01)98898765432106(3103)001250(13)991231", "00111010", "(01)98898765432106(3103)001250(13)991231"},
        // Data a compressed method cannot hold takes the general method instead of giving no symbol.
        {"(01)08898765432103(3103)001250", "01", "(01)08898765432103(3103)001250"},
        {"(01)98898765432106(3203)022768", "01", "(01)98898765432106(3203)022768"},
        {"(01)98898765432106(3925)1999", "01", "(01)98898765432106(3925)1999"},
        {"(01)98898765432106(3103)001250(13)001300", "01", "(01)98898765432106(3103)001250(13)001300"},
        {"(01)98898765432106(3103)001250(13)000000", "01", "(01)98898765432106(3103)001250(13)000000"},
        // The GTIN's check digit is not encoded; the text shows the one scanners compute.
        {"(01)98898765432101(10)A", "01", "(01)98898765432106(10)A"},
    };
    for (const Case& c : cases) {
        GS1DatabarExpanded encoder;
        EXPECT_FALSE(encoder.encode(QString::fromLatin1(c.data), 0).isEmpty()) << c.data;
        EXPECT_TRUE(bitsOf(encoder).startsWith(QLatin1String(c.leadingBits)))
            << c.data << " " << bitsOf(encoder).toStdString();
        EXPECT_EQ(encoder.getHumanText(), QString::fromLatin1(c.human)) << c.data;
    }

    GS1DatabarExpanded encoder;
    // (3203) carries its weight plus 10000.
    encoder.encode(QStringLiteral("(01)98898765432106(3203)012345"), 0);
    EXPECT_EQ(bitsOf(encoder).right(15), QStringLiteral("101011101001001")); // 22345
    // Price method: decimal digit 2, then the price digits 19 and 99 as numeric pairs.
    encoder.encode(QStringLiteral("(01)98898765432106(3922)1999"), 0);
    EXPECT_EQ(bitsOf(encoder).mid(48, 16), QStringLiteral("10") + "0011100" + "1110100"); // 19 -> 28, 99 -> 116
    // A day-unknown date in January 2000 is the date value 0, not "no date".
    encoder.encode(QStringLiteral("(01)98898765432106(3103)001250(13)000100"), 0);
    EXPECT_EQ(bitsOf(encoder).right(16), QStringLiteral("0000000000000000"));
}

TEST(DataBarExpanded, LengthsOfTheGeneralMethod)
{
    GS1DatabarExpanded encoder;
    // Short data fills the smallest symbol: four symbol characters, like libzint's.
    for (const char* data : {"(10)12", "(10)123", "(10)1", "(10)123456"}) {
        const QString glyphs = encoder.encode(QString::fromLatin1(data), 0);
        EXPECT_EQ(encoder.numSegments(), 4) << data;
        EXPECT_TRUE(glyphs.endsWith(QLatin1String("aA"))) << data;
        EXPECT_EQ(dataBarModules(glyphs), zintModules(BARCODE_DBAR_EXP, zintElementString(QString::fromLatin1(data)),
                                                      ZintOptions{-1, -1, -1, GS1_MODE, false})
                                              .front())
            << data;
    }
    // Five symbol characters: three finders, the last without a right character.
    EXPECT_TRUE(encoder.encode(QStringLiteral("(10)AB-12"), 0).endsWith(QLatin1String("Aa")));

    // (90) and 68 digits fill all 252 bits; one digit more does not fit.
    const QString digits68 = QString(68, QLatin1Char('7'));
    EXPECT_FALSE(encoder.encode(QStringLiteral("(90)") + digits68, 0).isEmpty());
    EXPECT_EQ(encoder.numSegments(), 22);
    EXPECT_EQ(encoder.encode(QStringLiteral("(90)") + digits68 + QLatin1Char('7'), 0), QString());
    EXPECT_EQ(encoder.getError(), kTooMany);
    EXPECT_EQ(encoder.getHumanText(), QString());

    // Filtered before the AIs are read; the 201st character is dropped.
    encoder.encode(QStringLiteral("(10)A#B\tC"), 0);
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(10)ABC"));
    encoder.encode(QString(195, QLatin1Char('A')) + QStringLiteral("(10)12"), 0);
    EXPECT_EQ(encoder.getHumanText(), QStringLiteral("(10)1"));
}

TEST(DataBarExpanded, Iso646EncodationIsLeftWhereThatIsShorter)
{
    struct Case {
        const char* data;
        int segments;
    };
    const Case cases[] = {
        // Four digits to the end go to numeric pairs, five capitals to alphanumeric encodation.
        {"(90)a1234", 5},
        {"(90)aABCDE", 7},
        // Not when a character that needs ISO/IEC 646 comes back within the next ten.
        {"(90)a123456789a", 8},
        {"(90)aABCDEFGHIa", 10},
        // Fits the largest symbol only with those latches (it used to be refused as too long).
        {"(10)+\"c8+>6(400)20319206(7003)A83038377(7003)8b5924978a", 22},
    };
    for (const Case& c : cases) {
        GS1DatabarExpanded encoder;
        const QString glyphs = encoder.encode(QString::fromLatin1(c.data), 0);
        EXPECT_EQ(encoder.numSegments(), c.segments) << c.data;
        EXPECT_EQ(dataBarModules(glyphs), zintModules(BARCODE_DBAR_EXP, zintElementString(QString::fromLatin1(c.data)),
                                                      ZintOptions{-1, -1, -1, GS1_MODE | GS1NOCHECK_MODE, false})
                                              .front())
            << c.data;
    }
}

TEST(DataBarExpanded, ElementStringsAreSeparatedWhereTheirLengthVaries)
{
    GS1DatabarExpanded encoder;
    // (10) varies in length, so FNC1 (value 10 in a numeric pair) follows its data: 10 12 then FNC1 with 2.
    encoder.encode(QStringLiteral("(10)12(21)34"), 0);
    EXPECT_EQ(bitsOf(encoder).mid(5, 21), QStringLiteral("0010011") + "0010101" + "1111000");
    // (11) has a predefined length: no FNC1, the digits run on: 11 99 12 31 21 34.
    encoder.encode(QStringLiteral("(11)991231(21)34"), 0);
    EXPECT_EQ(bitsOf(encoder).mid(5, 42),
              QStringLiteral("0010100") + "1110100" + "0010101" + "0101010" + "0011111" + "0101101");
}

TEST(DataBarExpanded, BrokenRulesAndUnreadableInputGiveNoSymbol)
{
    struct Case {
        const char* data;
        const char* error; // empty: refused without a message
    };
    const Case cases[] = {
        {"10AB-12", "No Application Identifier specified."},
        {"", "No Application Identifier specified."},
        // A ) has no code in any encodation; it used to loop for ever.
        {"(10)AB)C", "The data cannot hold ( or ); write { and } in their place."},
        {"((10)AB", "The data cannot hold ( or ); write { and } in their place."},
        {"(01)98898765432106(3922)", "The price digits cannot be empty."},
        {"(01)98898765432106(392A)12", "The decimal point digit must be from 0 to 3."},
        {"(10", ""},
        {"(01)98898765432106(123456)1", ""},
        {"(01)98898765432106(310A)001250(11)991231", ""},
        {"(01)98898765432106(3932)97", ""},
    };
    for (const Case& c : cases) {
        GS1DatabarExpanded encoder;
        EXPECT_EQ(encoder.encode(QString::fromLatin1(c.data), 0), QString()) << c.data;
        EXPECT_EQ(encoder.getError(), QString::fromLatin1(c.error)) << c.data;
        EXPECT_EQ(encoder.getHumanText(), QString()) << c.data;
    }

    // Thirty element strings are read; a thirty-first is more than the encoder keeps.
    QString thirty;
    for (int i = 0; i < 30; ++i)
        thirty += QStringLiteral("(1)");
    GS1DatabarExpanded encoder;
    EXPECT_FALSE(encoder.encode(thirty, 0).isEmpty());
    EXPECT_EQ(encoder.encode(thirty + QStringLiteral("(1)"), 0), QString());
    EXPECT_EQ(encoder.getError(), QString());
}

TEST(DataBarExpanded, FindersAndWeights)
{
    struct Case {
        int segments;
        int row;
        int finders;
    };
    const Case cases[] = {{4, 0, 2}, {5, 1, 3}, {6, 1, 3}, {7, 2, 4}, {21, 9, 11}, {22, 9, 11}, {3, 0, 0}, {23, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GS1DatabarExpanded::getFinderPatternIndex(c.segments), c.row) << c.segments;
        EXPECT_EQ(GS1DatabarExpanded::getNumFinder(c.segments), c.finders) << c.segments;
    }
    EXPECT_EQ(GS1DatabarExpanded::getFinderPatterns(QStringLiteral("A2")), (std::array<int, 5>{1, 1, 4, 8, 1}));
    EXPECT_EQ(GS1DatabarExpanded::getFinderPatterns(QStringLiteral("G1")), GS1DatabarExpanded::A1);
    EXPECT_EQ(GS1DatabarExpanded::getCheckSumWeights(QStringLiteral("A1 Right")),
              (std::array<int, 8>{1, 3, 9, 27, 81, 32, 96, 77}));
    EXPECT_EQ(&GS1DatabarExpanded::getCheckSumWeights(QStringLiteral("F2 Right")),
              &GS1DatabarExpanded::CHECKSUMEXPANDED[22]);
    EXPECT_EQ(&GS1DatabarExpanded::getCheckSumWeights(QStringLiteral("A1 Left")),
              &GS1DatabarExpanded::CHECKSUMEXPANDED[0]);

    // The linkage flag is the first bit.
    GS1DatabarExpanded encoder;
    encoder.encode(QStringLiteral("(10)AB-12"), 1);
    EXPECT_TRUE(bitsOf(encoder).startsWith(QLatin1Char('1')));
}
