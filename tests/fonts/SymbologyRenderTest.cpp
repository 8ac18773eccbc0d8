// Glyph strings of every symbology, drawn with QPainter in the generated font families at 300 dpi, must be
// read by zbar exactly as the module pattern of the same glyph string is read; where zbar cannot read a
// symbology, the modules sampled from the picture must equal libzint's.
#include "app/state/BarcodeFontRegistration.h"
#include "barcode/BarcodeFontFamilies.h"
#include "barcode/BarcodeFonts.h"

#include "support/BarcodeOracles.h"
#include "support/GlyphRendering.h"
#include "support/OneDimensionalOracles.h"
#include "support/QtPrinters.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

#include <random>

using namespace Net::Pellomar::Barcode;
using Symbology = BarcodeFonts::BarcodeEnum;

namespace {

struct Case {
    const char* name;
    Symbology type;
    const char* family; // short family name, as barcode objects carry it
    QString alphabet;
    int minLength;
    int maxLength;
    const char* prefix = ""; // put before the random text
};

QString digits() { return QStringLiteral("0123456789"); }
QString code39Native() { return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"); }

std::vector<Case> cases()
{
    const QString ascii = testsupport::codeRange(32, 126);
    return {
        {"Code128Auto", Symbology::Code128Auto, "Pello128_S3", ascii + digits().repeated(4), 1, 40},
        {"Code128A", Symbology::Code128A, "Pello128_S3", testsupport::codeRange(32, 95), 1, 30},
        {"Code128B", Symbology::Code128B, "Pello128B_HS3", ascii, 1, 30},
        {"Code128C", Symbology::Code128C, "Pello128_S5", digits(), 2, 40},
        {"Code39", Symbology::Code39, "Pello39_S3", code39Native(), 1, 20},
        {"Code39HumanReadable", Symbology::Code39, "Pello39_HS3", code39Native(), 1, 20},
        {"Code39ASCII", Symbology::Code39ASCII, "Pello39_S2", ascii, 1, 15},
        {"Code93", Symbology::Code93, "Pello93_S3", ascii, 1, 30},
        {"GS1_128", Symbology::UCCEAN, "Pello128_S3", digits() + QStringLiteral("ABCXYZ"), 1, 20, "(10)"},
    };
}

class SymbologyRendering : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        Rad::Iviru::Util::RegisterPackagedBarcodeFonts(QStringLiteral(FONT_DIR));
    }
};

// Draws the glyph string in the family at a pixel size where one module is modulePx pixels.
testsupport::RenderedGlyphs draw(const QString& family, const QString& glyphs, double modulePx)
{
    const BarcodeFontFamily* f = findBarcodeFontFamily(family);
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(1); // replaced below by the raw font's exact size
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(modulePx * kUnitsPerEm / unitsPerModule(f->kind));
    return testsupport::renderGlyphString(raw, glyphs, static_cast<int>(14 * modulePx));
}

} // namespace

TEST_P(SymbologyRendering, FontDrawingDecodesLikeTheModelsModules)
{
    const Case& c = GetParam();
    const BarcodeFontFamily* family = findBarcodeFontFamily(QString::fromLatin1(c.family));
    ASSERT_NE(family, nullptr);
    QFont font(QString::fromLatin1(c.family));
    font.setStyleStrategy(QFont::NoFontMerging);
    ASSERT_EQ(QFontInfo(font).family(), family->registeredName);

    std::mt19937 random(static_cast<unsigned>(qHash(QByteArray(c.name))));
    // 32 px at 300 dpi gives a module of 6.25 pixels; 96 px gives whole pixels.
    for (const double modulePx : {6.0, 100.0 / 16}) {
        for (int n = 0; n < 12; ++n) {
            BarcodeFonts front;
            front.set_BarcodeType(c.type);
            front.set_Data(QString::fromLatin1(c.prefix)
                           + testsupport::randomText(random, c.alphabet, c.minLength, c.maxLength));
            front.encode();
            const QString glyphs = front.get_EncodedData();
            const auto expected = testsupport::decodeGlyphs(family->kind, glyphs);
            ASSERT_TRUE(expected.has_value()) << front.get_Data().toStdString();
            const auto drawn = draw(QString::fromLatin1(c.family), glyphs, modulePx);
            if (qEnvironmentVariableIsSet("TAGWRIGHT_SAVE_RENDERINGS") && n == 0)
                drawn.image.save(QStringLiteral("/tmp/%1-%2.png").arg(QString::fromLatin1(c.name)).arg(modulePx));
            EXPECT_EQ(testsupport::zbarDecodeOne(drawn.image), expected)
                << c.family << " at " << modulePx << " px: " << front.get_Data().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Symbologies, SymbologyRendering, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });
