// Glyph strings of every symbology, drawn with QPainter in the generated font families at 300 dpi, must be
// read by zbar exactly as the module pattern of the same glyph string is read; where zbar cannot read a
// symbology, the modules sampled from the picture must equal libzint's.
#include "app/state/BarcodeFontRegistration.h"
#include "barcode/BarcodeFontFamilies.h"
#include "barcode/BarcodeFonts.h"

#include "support/Artefacts.h"
#include "support/BarcodeOracles.h"
#include "support/GlyphRendering.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>
#include <zint.h>

#include <functional>
#include <random>

using namespace Net::Pellomar::Barcode;
using Symbology = BarcodeFonts::BarcodeEnum;
using testsupport::randomText;

namespace {

using DataMaker = std::function<QString(std::mt19937&)>;

// One row of the test table. A row decides what data is drawn, in which family, and which of the
// two judges is used.
struct Case {
    // The name also seeds the random data and becomes part of the test name and of the saved
    // picture's file name, so it must be unique and free of spaces and dashes.
    const char* name;
    Symbology type;
    const char* family; // short family name, as barcode objects carry it
    DataMaker data;
    int zintSymbology = 0; // 0: judged by zbar; else: sampled modules against libzint's
    bool rectangleBearers = false;
    bool checkOptional = true; // zbar reads Code 93 only with its check characters

    // Googletest finds this function by its argument type; without it a failure would print the
    // bytes of the struct instead of the name.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// The returned maker runs long after this call has ended, so it captures its arguments by value.
// The lengths apply to the random part, without prefix and suffix.
DataMaker text(QString alphabet, int minLength, int maxLength, QString prefix = {}, QString suffix = {})
{
    return [=](std::mt19937& random) { return prefix + randomText(random, alphabet, minLength, maxLength) + suffix; };
}

const QString kDigits = QStringLiteral("0123456789");

// Needs at least thirteen characters, all digits. The weights alternate 3, 1, 3 from the left: for
// 1000000000002 the sum is 3 + 6 = 9, so the check digit is 1. The last modulo turns a 10 into 0
// when the sum is a multiple of ten.
QString withGtinCheck(const QString& thirteen)
{
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += (thirteen[i].unicode() - u'0') * (i % 2 ? 1 : 3);
    return thirteen + QChar(u'0' + (10 - sum % 10) % 10);
}

// The item number is present in each string, while the weight and the batch are each added about
// half of the time. The batch varies in length and comes last, so no separator has to follow it.
DataMaker expandedElements()
{
    return [](std::mt19937& random) {
        QString data = QStringLiteral("(01)") + withGtinCheck(randomText(random, kDigits, 13, 13));
        if (random() % 2)
            data += QStringLiteral("(3103)") + randomText(random, kDigits, 6, 6);
        if (random() % 2)
            data += QStringLiteral("(10)") + randomText(random, kDigits + QStringLiteral("ABCXYZ-"), 1, 10);
        return data;
    };
}

std::vector<Case> cases()
{
    const QString ascii = testsupport::codeRange(32, 126);
    const QString code39 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    // Code128Auto gets the digits four more times in its alphabet, which makes runs of digits
    // likelier, and those are what Code 128 can pack in pairs. EAN, UPC and ITF-14 data come
    // without the check digit, for example 12 digits for EAN-13. The rows that name a zint
    // constant are compared by modules. DataBarLimited supplies just its first digit here; the
    // test adds the rest.
    return {
        {"Code128Auto", Symbology::Code128Auto, "Pello128_S3", text(ascii + kDigits.repeated(4), 1, 40)},
        {"Code128A", Symbology::Code128A, "Pello128_S3", text(testsupport::codeRange(32, 95), 1, 30)},
        {"Code128B", Symbology::Code128B, "Pello128B_HS3", text(ascii, 1, 30)},
        {"Code128C", Symbology::Code128C, "Pello128_S5", text(kDigits, 2, 40)},
        {"GS1_128", Symbology::UCCEAN, "Pello128_S3",
         text(kDigits + QStringLiteral("ABCXYZ"), 1, 20, QStringLiteral("(10)"))},
        {"Code39", Symbology::Code39, "Pello39_S3", text(code39, 1, 20)},
        {"Code39HumanReadable", Symbology::Code39, "Pello39_HS3", text(code39, 1, 20)},
        {"Code39ASCII", Symbology::Code39ASCII, "Pello39_S2", text(ascii, 1, 15)},
        {"Code93", Symbology::Code93, "Pello93_S3", text(ascii, 1, 30), 0, false, false},
        {"Codabar", Symbology::CodeCodabar, "PelloCodabar_S3",
         text(kDigits + QStringLiteral("-$:/.+"), 1, 20, QStringLiteral("A"), QStringLiteral("B"))},
        {"EAN13", Symbology::EAN13, "PelloUPCEAN_HRBS3", text(kDigits, 12, 12)},
        {"EAN13BarsOnly", Symbology::EAN13, "PelloUPCEAN_S3", text(kDigits, 12, 12)},
        {"EAN8", Symbology::EAN8, "PelloUPCEAN_HRBS3", text(kDigits, 7, 7)},
        {"UPCA", Symbology::UPCA, "PelloUPCEAN_HRBS3", text(kDigits, 11, 11)},
        {"UPCE", Symbology::UPCE, "PelloUPCEAN_HRBS3", text(QStringLiteral("0123456789"), 6, 6)},
        {"EXT2", Symbology::EXT2, "PelloUPCEAN_HRTS3", text(kDigits, 2, 2)},
        {"EXT5", Symbology::EXT5, "PelloUPCEAN_HRTS3", text(kDigits, 5, 5)},
        {"I2of5", Symbology::I2of5, "PelloI2of5_S3", text(kDigits, 2, 30)},
        {"I2of5HumanReadable", Symbology::I2of5, "PelloI2of5_HS3", text(kDigits, 2, 30)},
        {"ITF14", Symbology::ITF14, "PelloITF_S3", text(kDigits, 13, 13)},
        {"ITF14Rectangle", Symbology::ITF14, "PelloITF_S3", text(kDigits, 13, 13), 0, true},
        {"DataBar14", Symbology::GS1Databar14, "PelloGS1D_S3", text(kDigits, 13, 13)},
        {"DataBarTruncated", Symbology::GS1DatabarTruncated, "PelloGS1DTR", text(kDigits, 13, 13)},
        {"DataBarExpanded", Symbology::GS1DatabarExpanded, "PelloGS1D_S3", expandedElements()},
        {"Industrial2of5", Symbology::Industrial2of5, "PelloIND2of5_S3", text(kDigits, 1, 20), BARCODE_C25IND},
        {"MSI", Symbology::ModifiedPlessy, "PelloMSI_S3", text(kDigits, 1, 15), BARCODE_MSI_PLESSEY},
        {"POSTNET", Symbology::POSTNET, "PelloPostnet", text(kDigits, 5, 11), BARCODE_POSTNET},
        {"DataBarLimited", Symbology::GS1DatabarLimited, "PelloGS1D_S3", text(QStringLiteral("01"), 1, 1),
         BARCODE_DBAR_LTD},
    };
}

// Draws the glyph string in the family, named as barcode objects name it, where one module is modulePx.
testsupport::RenderedGlyphs draw(const BarcodeFontFamily& family, const QString& glyphs, double modulePx)
{
    // The family is looked up by name in Qt's font database, so the fonts must be registered
    // before this is called.
    QFont font(family.shortName());
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    // Replaces the size taken from the QFont, so that one module comes out modulePx wide.
    raw.setPixelSize(modulePx * kUnitsPerEm / unitsPerModule(family.kind));
    return testsupport::renderGlyphString(raw, glyphs, static_cast<int>(14 * modulePx));
}

// The modules along the picture's row at `heightShare` of the bars (0 at their foot, 1 at their top).
QString sampledRow(const BarcodeFontFamily& family, const testsupport::RenderedGlyphs& drawn, double modulePx,
                   double heightShare)
{
    // Must match the pixel size set in draw, or the share of the bar height would point at the
    // wrong row.
    const double em = modulePx * kUnitsPerEm / unitsPerModule(family.kind);
    // Allows for a bearer bar below the bars but not for a text zone, so the family must have
    // none.
    const double foot = drawn.baselineY - family.bearerModules * modulePx;
    // Rounding absorbs the floating-point error of the division: a width of 593.75 at 6.25 pixels
    // a module gives 95.
    const int count = static_cast<int>(std::lround(drawn.width / modulePx));
    return testsupport::sampleModules(drawn.image, drawn.left, modulePx, count,
                                      foot - heightShare * family.barHeightEm * em);
}

// Call this after the front has encoded, since both the data and the check digit setting are read
// back from it. For MSI and Industrial 2 of 5, option2 tells zint whether to add the check digit;
// left out of step with the front, the two symbols would differ in length.
std::vector<QString> zintReference(const Case& c, const BarcodeFonts& front)
{
    testsupport::ZintOptions options;
    QString data = front.get_Data();
    if (c.type == Symbology::ModifiedPlessy || c.type == Symbology::Industrial2of5)
        options.option2 = front.get_CheckDigit() == BarcodeFonts::YesNoEnum::Yes ? 1 : 0;
    std::vector<QString> rows = testsupport::zintModules(c.zintSymbology, data.toLatin1(), options);
    // Light modules at the ends carry nothing, so they are cut here as they are from the sampled
    // rows. Both sides then start and end with a bar.
    for (QString& row : rows)
        row = testsupport::trimLight(row);
    return rows;
}

class SymbologyRendering : public ::testing::TestWithParam<Case> {
protected:
    // Runs once, before the first case. Without it the family names would lead Qt to some other
    // font.
    static void SetUpTestSuite() { Rad::Iviru::Util::RegisterPackagedBarcodeFonts(QStringLiteral(FONT_DIR)); }
};

} // namespace

TEST_P(SymbologyRendering, DrawnSymbolReadsAsItsModules)
{
    const Case& c = GetParam();
    const BarcodeFontFamily* family = findBarcodeFontFamily(QString::fromLatin1(c.family));
    ASSERT_NE(family, nullptr);
    QFont font(family->shortName());
    font.setStyleStrategy(QFont::NoFontMerging);
    // Stops the case early if Qt has matched another family, which would otherwise appear as a
    // long series of unreadable symbols.
    ASSERT_EQ(QFontInfo(font).family(), family->registeredName);

    // Seeding from the name brings the same data back in the next run, so a failure can be
    // repeated. The generator carries on across both module widths, so the second width is tested
    // with other strings than the first.
    std::mt19937 random(static_cast<unsigned>(qHash(QByteArray(c.name))));
    // 32 px at 300 dpi gives a module of 6.25 pixels; 6 pixels is the whole-pixel case.
    for (const double modulePx : {6.0, 100.0 / 16}) {
        for (int n = 0; n < 10; ++n) {
            // A new front for each round keeps settings and data of the previous round out of this
            // one.
            BarcodeFonts front;
            front.set_BarcodeType(c.type);
            front.set_RectangleBearers(c.rectangleBearers);
            // Even rounds encode without a check digit and odd rounds with one. A case that sets
            // checkOptional to false has it in every round.
            front.set_CheckDigit(n % 2 || !c.checkOptional ? BarcodeFonts::YesNoEnum::Yes
                                                           : BarcodeFonts::YesNoEnum::No);
            QString data = c.data(random);
            // The case's maker gave one digit; with these twelve the data is thirteen long, as for
            // DataBar14.
            if (c.type == Symbology::GS1DatabarLimited)
                data += randomText(random, kDigits, 12, 12); // a GTIN whose first digit is 0 or 1
            front.set_Data(data);
            front.encode();
            const QString glyphs = front.get_EncodedData();
            ASSERT_FALSE(glyphs.isEmpty()) << data.toStdString();
            const auto drawn = draw(*family, glyphs, modulePx);
            // Saves the first round of each width, for example as MSI-6.png and MSI-6.25.png.
            if (qEnvironmentVariableIsSet("TAGWRIGHT_SAVE_RENDERINGS") && n == 0)
                drawn.image.save(testsupport::ArtefactPath(
                    QStringLiteral("%1-%2.png").arg(QString::fromLatin1(c.name)).arg(modulePx)));
            // The data is random, so a failure message has to carry it along with the family and
            // the module width.
            const std::string context =
                std::string(c.family) + " at " + std::to_string(modulePx) + " px: " + data.toStdString();

            // The expected text is read from the modules of the same glyphs, not taken from the
            // data. This branch therefore judges the drawing of the symbol, not the encoding of
            // its content.
            if (c.zintSymbology == 0) {
                const auto expected = testsupport::decodeGlyphs(family->kind, glyphs);
                // Without this check, a pattern that cannot be read could count as a match for a
                // picture that cannot be read either.
                ASSERT_TRUE(expected.has_value()) << context;
                EXPECT_EQ(testsupport::zbarDecodeOne(drawn.image), expected) << context;
                continue;
            }
            const std::vector<QString> reference = zintReference(c, front);
            ASSERT_FALSE(reference.empty()) << context;
            // The information in POSTNET lies in the height of its bars, so one row is not enough:
            // at 0.8 of the height the tall bars alone are met, at 0.2 all bars.
            if (c.type == Symbology::POSTNET) {
                // zint's rows: the upper part of the tall bars, then every bar.
                ASSERT_EQ(reference.size(), 2u);
                EXPECT_EQ(testsupport::trimLight(sampledRow(*family, drawn, modulePx, 0.8)), reference[0]) << context;
                EXPECT_EQ(testsupport::trimLight(sampledRow(*family, drawn, modulePx, 0.2)), reference[1]) << context;
            } else {
                // In these symbologies one row tells the whole symbol, and the middle keeps clear
                // of both ends of the bars.
                EXPECT_EQ(testsupport::trimLight(sampledRow(*family, drawn, modulePx, 0.5)), reference.front())
                    << context;
            }
        }
    }
}

// The case name becomes the suffix of the test name, so a single symbology can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Symbologies, SymbologyRendering, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });
