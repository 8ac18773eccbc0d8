// Barcode objects: what each symbology name encodes and draws, read back from the element's picture at print
// resolution by zbar (or, where zbar cannot read the symbology, as modules compared with libzint's); QR builds,
// their failure displays and module placement; the guarded setters, the font choice, clones and print copies.
#include "BarcodeTesting.h"

#include "app/state/BarcodeFontRegistration.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "barcode/BarcodeFontFamilies.h"
#include "barcode/GlyphModel.h"
#include "barcode/qr/QR.h"
#include "platform/ui/ModuleRowsElement.h"

#include "support/BarcodeOracles.h"
#include "support/GlyphRendering.h"
#include "support/OneDimensionalOracles.h"
#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zint.h>

#include <cmath>

using namespace Rad::Iviru::XCanvas;
using barcodetesting::linesOf;
using barcodetesting::matrixOf;
using barcodetesting::renderOnWhite;
using Net::Pellomar::Barcode::BarcodeFonts;
using Net::Pellomar::BarcodeFonts2D::QR;
using Rad::Iviru::Util::XSingleton;
using Rad::Iviru::Value::FontVO;
using Rad::Iviru::Value::TextTypeVO;
using Symbology = BarcodeFonts::BarcodeEnum;
using YesNo = BarcodeFonts::YesNoEnum;

namespace {

std::shared_ptr<TextTypeVO> type(const QString& name)
{
    return std::make_shared<TextTypeVO>(name);
}

const QString Keyboard = QStringLiteral("Enter from Keyboard");
const QString VCard = QStringLiteral("Enter from Keyboard : vCard");
const QString Counter1 = QStringLiteral("Counter : C01");

// A barcode of the symbology with the data, white on its box, as the designer makes one.
std::shared_ptr<XBarcode> barcode(const QString& name, const QString& data, double fontSize = 32, int check = 0,
                                  int embedded = 0)
{
    auto b = std::make_shared<XBarcode>();
    b->fillColor = QColor(Qt::white);
    b->BarcodeEmbedded = embedded;
    b->BarcodeCheck = check;
    b->BarcodeFontSize = fontSize;
    b->width = 300;
    b->height = 200;
    b->ReplaceBarcodeName(name);
    b->ReplaceText(data);
    return b;
}

// Widens the box to the glyph line and a quiet zone of 12 modules on each side, and rebuilds.
void fitToSymbol(XBarcode& b)
{
    const auto lines = linesOf(*b.GetElement());
    ASSERT_FALSE(lines.empty());
    b.width = lines.front().width + 2 * 12 * b.BarcodeFontSize / 16;
    b.height = std::max(60.0, lines.front().height + (lines.size() > 1 ? lines.back().height + 10 : 0.0) + 20);
    b.GetNewElement();
}

// zbar's reading of the object's designer element at 300 dpi.
std::optional<QByteArray> read(XBarcode& b)
{
    return testsupport::zbarDecodeOne(renderOnWhite(*b.GetElement(), b.width, b.height));
}

QString withCheck(const QString& digits) // GS1 mod-10 check digit appended
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i].unicode() - u'0') * (i % 2 ? 1 : 3);
    return digits + QChar(u'0' + (10 - sum % 10) % 10);
}

struct ReadCase {
    const char* name; // symbology name
    const char* data;
    QString expected; // what zbar reads
    int check = 0;
    int embedded = 0;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name << " " << c.data; }
};

std::vector<ReadCase> readCases()
{
    return {
        {"Code 128 Auto", "Tagwright-42", QStringLiteral("Tagwright-42")},
        {"Code 128 Auto", "0123456789", QStringLiteral("0123456789")},
        {"Code 128 A", "HELLO 42", QStringLiteral("HELLO 42")},
        {"Code 128 B", "Mixed case 7", QStringLiteral("Mixed case 7")},
        {"Code 128 C", "00998877", QStringLiteral("00998877")},
        {"Code 39", "CODE-39", QStringLiteral("CODE-39")},
        {"Code 39", "12345678", QStringLiteral("12345678")},
        // zbar reads Code 39 without the full-ASCII pairs: "+A" is how a lower-case a is written.
        {"Code 39 ASCII", "ab", QStringLiteral("+A+B")},
        {"Code 93", "CODE 93", QStringLiteral("CODE 93"), 1},
        {"Code 93", "Abc", QStringLiteral("Abc"), 1},
        {"Codabar", "A12345B", QStringLiteral("A12345B")},
        {"EAN13", "590123412345", withCheck(QStringLiteral("590123412345"))},
        {"EAN13", "400638133393", withCheck(QStringLiteral("400638133393")), 0, 1},
        {"EAN8", "9638507", withCheck(QStringLiteral("9638507"))},
        {"EAN8", "5512345", withCheck(QStringLiteral("5512345")), 0, 1},
        {"UPCA", "03600029145", withCheck(QStringLiteral("03600029145"))},
        {"UPCA", "12345678901", withCheck(QStringLiteral("12345678901")), 0, 1},
        // The check digit of UPC-E is that of the UPC-A number it stands for: 0 12345 00006.
        {"UPCE", "123456", QStringLiteral("0123456") + withCheck(QStringLiteral("01234500006")).right(1)},
        {"EXT2", "12", QStringLiteral("12")},
        {"EXT5", "52495", QStringLiteral("52495"), 0, 1},
        {"I2of5", "123456", QStringLiteral("123456")},
        {"I2of5", "00420042", QStringLiteral("00420042")},
        {"ITF14 (Top/Bottom)", "1540014128876", withCheck(QStringLiteral("1540014128876")), 1},
        {"ITF14 (Rectangle)", "1540014128876", withCheck(QStringLiteral("1540014128876")), 1},
        // Without a check digit the 13 digits are taken as they are, after a leading 0.
        {"ITF14 (Top/Bottom)", "1540014128876", QStringLiteral("01540014128876")},
        // zbar gives GS1 element strings without brackets.
        {"UCCEAN (GS1 128)", "(10)ABC123", QStringLiteral("10ABC123")},
        {"GS1 Databar 14", "0950110153000", QStringLiteral("01") + withCheck(QStringLiteral("0950110153000"))},
        {"GS1 Databar Truncated", "0950110153000", QStringLiteral("01") + withCheck(QStringLiteral("0950110153000"))},
        {"GS1 Databar Expanded", "(01)09501101530003(10)AB12", QStringLiteral("010950110153000310AB12")},
    };
}

// The modules along the glyph line of the object's picture at `share` of the bar height (0 foot, 1 top), as
// '1' dark and '0' light, light ends trimmed.
QString sampledModules(XBarcode& b, double share, int dpi = 300, int margin = 80)
{
    const QImage picture = renderOnWhite(*b.GetElement(), b.width, b.height, dpi, margin);
    const auto* family = Net::Pellomar::Barcode::findBarcodeFontFamily(b.BarcodeFontName);
    const auto lines = linesOf(*b.GetElement());
    if (!family || lines.empty() || !lines.front().glyphs)
        return QStringLiteral("no glyph line");
    const auto& glyphs = *lines.front().glyphs;
    // The picture's size is truncated to whole pixels and the box stretched onto it.
    const double px = (picture.width() - 2 * margin) / b.width;
    const double em = b.BarcodeFontSize * px;
    const double modulePx =
        em * Net::Pellomar::Barcode::unitsPerModule(family->kind) / Net::Pellomar::Barcode::kUnitsPerEm;
    const double left = margin + glyphs.CanvasLeft() * px;
    const double foot = margin + (glyphs.CanvasTop() + glyphs.Ascent()) * (picture.height() - 2 * margin) / b.height
                        - family->bearerModules * modulePx;
    const int count = int(std::lround(glyphs.Width() * px / modulePx));
    return testsupport::trimLight(
        testsupport::sampleModules(picture, left, modulePx, count, foot - share * family->barHeightEm * em));
}

// What the glyph line draws through the middle of its bars: every bar and bearer dark.
QString drawnModules(const XBarcode& b)
{
    const auto* family = Net::Pellomar::Barcode::findBarcodeFontFamily(b.BarcodeFontName);
    if (!family)
        return {};
    std::optional<QString> modules = Net::Pellomar::Barcode::GlyphModel::of(family->kind).expand(b.BarcodeValue);
    if (!modules)
        return {};
    for (QChar& m : *modules)
        m = m == QLatin1Char('0') ? QLatin1Char('0') : QLatin1Char('1');
    return testsupport::trimLight(*modules);
}

class BarcodeReading : public ::testing::TestWithParam<ReadCase> {};

} // namespace

TEST_P(BarcodeReading, ElementDecodesAtDefaultSizeAndDrawsItsModulesAtTheSmallest)
{
    const ReadCase& c = GetParam();
    auto b = barcode(QString::fromLatin1(c.name), QString::fromLatin1(c.data), 32, c.check, c.embedded);
    fitToSymbol(*b);
    const auto decoded = read(*b);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(QString::fromLatin1(*decoded), c.expected);

    // At the smallest size the panel offers a module is 1.17 pixels at 300 dpi, which no reader resolves; at
    // 600 dpi zbar must read it, and the picture must hold exactly the symbol's modules.
    auto small = barcode(QString::fromLatin1(c.name), QString::fromLatin1(c.data), 6, c.check, c.embedded);
    fitToSymbol(*small);
    const auto smallDecoded =
        testsupport::zbarDecodeOne(renderOnWhite(*small->GetElement(), small->width, small->height, 600));
    ASSERT_TRUE(smallDecoded.has_value());
    EXPECT_EQ(*smallDecoded, *decoded);
    EXPECT_EQ(sampledModules(*small, 0.8, 600), drawnModules(*small));
}

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeReading, ::testing::ValuesIn(readCases()));

namespace {

struct ZintCase {
    const char* name;
    const char* data;
    int symbology;
    int check = 0;
    friend void PrintTo(const ZintCase& c, std::ostream* os) { *os << c.name << " " << c.data; }
};

class BarcodeModules : public ::testing::TestWithParam<ZintCase> {};

} // namespace

// Symbologies zbar cannot read: the modules sampled from the picture equal libzint's.
TEST_P(BarcodeModules, PictureHoldsZintModules)
{
    const ZintCase& c = GetParam();
    testsupport::ZintOptions options;
    if (c.symbology == BARCODE_MSI_PLESSEY || c.symbology == BARCODE_C25IND)
        options.option2 = c.check;
    QByteArray data(c.data);
    if (c.symbology == BARCODE_DBAR_LTD)
        data = data.left(13);
    const std::vector<QString> reference = testsupport::zintModules(c.symbology, data, options);
    ASSERT_FALSE(reference.empty());
    for (const auto& [size, dpi] : {std::pair{32.0, 300}, std::pair{6.0, 600}}) {
        auto b = barcode(QString::fromLatin1(c.name), QString::fromLatin1(c.data), size, c.check);
        fitToSymbol(*b);
        // POSTNET: zint's first row is the upper part of the tall bars, its last every bar.
        const double share = c.symbology == BARCODE_POSTNET ? 0.8 : 0.5;
        EXPECT_EQ(sampledModules(*b, share, dpi), testsupport::trimLight(reference.front())) << "size " << size;
        if (c.symbology == BARCODE_POSTNET) {
            EXPECT_EQ(sampledModules(*b, 0.2, dpi), testsupport::trimLight(reference.back())) << "size " << size;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeModules,
                         ::testing::Values(ZintCase{"Industrial 2 of 5", "1234567", BARCODE_C25IND},
                                           ZintCase{"Industrial 2 of 5", "90210", BARCODE_C25IND, 1},
                                           ZintCase{"Modified Plessy", "1234567", BARCODE_MSI_PLESSEY, 1},
                                           ZintCase{"Modified Plessy", "80523", BARCODE_MSI_PLESSEY},
                                           ZintCase{"POSTNET", "12345", BARCODE_POSTNET},
                                           ZintCase{"POSTNET", "123456789", BARCODE_POSTNET},
                                           ZintCase{"GS1 Databar Limited", "1501234567890", BARCODE_DBAR_LTD},
                                           ZintCase{"GS1 Databar Limited", "0009876543210", BARCODE_DBAR_LTD}));

TEST(BarcodeObject, FirstBuildShowsCode39WithItsReadableLineBelow)
{
    XBarcode b;
    b.fillColor = QColor(Qt::white);
    b.width = 400;
    b.height = 150;
    const auto element = b.GetElement();
    EXPECT_EQ(b.BarcodeValue, QStringLiteral("*12345678*"));
    EXPECT_EQ(b.BarcodeHumanReadableValue, QStringLiteral("*12345678*"));
    EXPECT_EQ(b.BarcodeFontName, QStringLiteral("Pello39_S3"));
    EXPECT_EQ(XBarcode::BarcodeFontFile(b.BarcodeFontName, b.BarcodeName, 0),
              QDir(Rad::Iviru::Util::PackagedFontsFolder()).filePath(QStringLiteral("Pellomar39_S3.ttf")));
    const auto lines = linesOf(*element);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QStringLiteral("*12345678*"));
    EXPECT_EQ(lines[1].text, QStringLiteral("*12345678*"));
    // The glyph line at 32: a module of 2 units, Code 39 of ten characters is 160 modules.
    EXPECT_DOUBLE_EQ(lines[0].width, 10 * 16 * 2.0);
    // The readable line in 24-pixel Arial, below the bars, both centred across the box.
    EXPECT_NEAR(lines[1].height,
                QFontMetricsF([] {
                    QFont f(QStringLiteral("Arial"));
                    f.setPixelSize(240);
                    return f;
                }())
                        .height()
                    / 10,
                0.5);
    EXPECT_GT(lines[1].top, lines[0].top + lines[0].height);
    EXPECT_NEAR(lines[0].left + lines[0].width / 2, 200, 1e-9);
    EXPECT_NEAR(lines[1].left + lines[1].width / 2, 200, 1e-9);
    // The stack is centred vertically.
    EXPECT_NEAR(lines[0].top, 150 - (lines[1].top + lines[1].height), 1e-9);
    EXPECT_EQ(read(b), QByteArray("12345678"));
}

TEST(BarcodeObject, EmbeddedDigitsDrawTheGlyphLineAlone)
{
    auto b = barcode(QStringLiteral("EAN13"), QStringLiteral("590123412345"), 32, 0, 1);
    EXPECT_EQ(b->BarcodeFontName, QStringLiteral("PelloUPCEAN_HRBS3"));
    EXPECT_EQ(linesOf(*b->GetElement()).size(), 1u);
    b->ReplaceBarcodeName(QStringLiteral("EXT5"));
    EXPECT_EQ(b->BarcodeFontName, QStringLiteral("PelloUPCEAN_HRTS3"));
    EXPECT_EQ(linesOf(*b->GetElement()).size(), 1u);
    b->BarcodeEmbedded = 0;
    b->ReplaceBarcodeName(QStringLiteral("EAN8"));
    EXPECT_EQ(b->BarcodeFontName, QStringLiteral("PelloUPCEAN_S3"));
    EXPECT_EQ(linesOf(*b->GetElement()).size(), 2u);
}

TEST(BarcodeObject, SymbologyTable)
{
    struct Row {
        const char* name;
        Symbology type;
        YesNo extended;
        YesNo gs1;
        bool bearers;
        const char* font; // BarcodeEmbedded 0
        const char* embeddedFont; // BarcodeEmbedded 1
    };
    const Row rows[] = {
        {"Code 128 Auto", Symbology::Code128Auto, YesNo::Yes, YesNo::Yes, false, "Pello128_S3", "Pello128_S3"},
        {"Code 128 C", Symbology::Code128C, YesNo::Yes, YesNo::Yes, false, "Pello128_S3", "Pello128_S3"},
        {"Code 39 ASCII", Symbology::Code39ASCII, YesNo::Yes, YesNo::Yes, false, "Pello39_S3", "Pello39_S3"},
        {"Code 93", Symbology::Code93, YesNo::Yes, YesNo::Yes, false, "Pello93_S3", "Pello93_S3"},
        {"Codabar", Symbology::CodeCodabar, YesNo::Yes, YesNo::Yes, false, "PelloCodabar_S3", "PelloCodabar_S3"},
        {"EAN13", Symbology::EAN13, YesNo::No, YesNo::Yes, false, "PelloUPCEAN_S3", "PelloUPCEAN_HRBS3"},
        {"UPCE", Symbology::UPCE, YesNo::No, YesNo::Yes, false, "PelloUPCEAN_S3", "PelloUPCEAN_HRBS3"},
        {"EXT2", Symbology::EXT2, YesNo::No, YesNo::Yes, false, "PelloUPCEAN_S3", "PelloUPCEAN_HRTS3"},
        {"Industrial 2 of 5", Symbology::Industrial2of5, YesNo::Yes, YesNo::Yes, false, "PelloIND2of5_S3",
         "PelloIND2of5_S3"},
        {"ITF14 (Top/Bottom)", Symbology::ITF14, YesNo::Yes, YesNo::Yes, false, "PelloITF_S3", "PelloITF_S3"},
        {"ITF14 (Rectangle)", Symbology::ITF14, YesNo::Yes, YesNo::Yes, true, "PelloITF_S3", "PelloITF_S3"},
        {"Modified Plessy", Symbology::ModifiedPlessy, YesNo::Yes, YesNo::Yes, false, "PelloMSI_S3", "PelloMSI_S3"},
        {"POSTNET", Symbology::POSTNET, YesNo::Yes, YesNo::Yes, false, "PelloPostnet", "PelloPostnet"},
        {"UCCEAN (GS1 128)", Symbology::UCCEAN, YesNo::Yes, YesNo::Yes, false, "Pello128_S3", "Pello128_S3"},
        {"GS1 Databar Truncated", Symbology::GS1DatabarTruncated, YesNo::Yes, YesNo::Yes, false, "PelloGS1DTR",
         "PelloGS1DTR"},
        {"GS1 Databar Limited", Symbology::GS1DatabarLimited, YesNo::Yes, YesNo::Yes, false, "PelloGS1D_S3",
         "PelloGS1D_S3"},
        // Outside the table: Code 128 Auto, font kept; names are compared exactly.
        {"code 39", Symbology::Code128Auto, YesNo::Yes, YesNo::Yes, false, "Kept", "Kept"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const int embedded : {0, 1}) {
            const auto symbology = XBarcode::SymbologyFor(QString::fromLatin1(row.name), embedded);
            ASSERT_TRUE(symbology.has_value());
            EXPECT_EQ(symbology->type, row.type);
            const bool eanFamily = QByteArray(row.font) == "PelloUPCEAN_S3";
            EXPECT_EQ(symbology->extended, eanFamily && embedded ? YesNo::Yes : row.extended);
            EXPECT_EQ(symbology->gs1Compliance, row.gs1);
            EXPECT_EQ(symbology->rectangleBearers, row.bearers);
            EXPECT_EQ(XBarcode::DefaultBarcodeFontName(QString::fromLatin1(row.name), embedded, QStringLiteral("Kept")),
                      QString::fromLatin1(embedded ? row.embeddedFont : row.font));
        }
    }
    EXPECT_EQ(XBarcode::DefaultBarcodeFontName(QStringLiteral("QR Code"), 0, QStringLiteral("Kept")),
              QStringLiteral("PelloQR"));
    EXPECT_EQ(XBarcode::DefaultBarcodeFontName(QStringLiteral("GS1 Databar Stacked"), 0, QStringLiteral("Kept")),
              QStringLiteral("PelloGS1DST"));
    EXPECT_FALSE(XBarcode::SymbologyFor(QStringLiteral("QR Code"), 0).has_value());
    EXPECT_EQ(XBarcode::SymbologyFor(QStringLiteral("GS1 Databar Stacked"), 0)->type, Symbology::GS1Databar14);
}

TEST(BarcodeObject, BothItfNamesDifferOnlyInTheBearerFrame)
{
    auto top = barcode(QStringLiteral("ITF14 (Top/Bottom)"), QStringLiteral("1540014128876"), 32, 1);
    auto frame = barcode(QStringLiteral("ITF14 (Rectangle)"), QStringLiteral("1540014128876"), 32, 1);
    EXPECT_EQ(top->BarcodeFontName, frame->BarcodeFontName);
    EXPECT_EQ(top->BarcodeHumanReadableValue, frame->BarcodeHumanReadableValue);
    ASSERT_NE(top->BarcodeValue, frame->BarcodeValue);
    // The same symbol inside: only the frame glyphs at the ends differ.
    EXPECT_EQ(top->BarcodeValue.mid(1, top->BarcodeValue.size() - 2),
              frame->BarcodeValue.mid(1, frame->BarcodeValue.size() - 2));
}

// No font draws stacked DataBar: the object draws the two rows of the DataBar 14 symbol itself, equal to
// libzint's stacked symbol and read by zbar, with the element string below.
TEST(BarcodeObject, StackedDataBarDrawsZintsRows)
{
    for (const char* gtin : {"0950110153000", "2012345678901", "0000000000017"}) {
        SCOPED_TRACE(gtin);
        auto b = barcode(QStringLiteral("GS1 Databar Stacked"), QString::fromLatin1(gtin), 32);
        EXPECT_EQ(b->BarcodeFontName, QStringLiteral("PelloGS1DST"));
        EXPECT_EQ(b->BarcodeValue.size(), 25);
        const QString gtin14 = withCheck(QString::fromLatin1(gtin));
        EXPECT_EQ(b->BarcodeHumanReadableValue, QStringLiteral("(01)") + gtin14);
        const auto lines = linesOf(*b->GetElement());
        ASSERT_EQ(lines.size(), 1u); // the readable line; the symbol is no line of glyphs
        EXPECT_EQ(lines[0].text, b->BarcodeHumanReadableValue);

        const auto* border = dynamic_cast<const platform::ui::Canvas*>(b->GetElement().get());
        ASSERT_TRUE(border);
        std::shared_ptr<platform::ui::ModuleRowsElement> rows;
        for (qsizetype i = 0; i < border->Children().Count() && !rows; ++i)
            rows = std::dynamic_pointer_cast<platform::ui::ModuleRowsElement>(border->Children().at(i));
        ASSERT_TRUE(rows);
        EXPECT_LT(rows->CanvasTop() + rows->Height(), lines[0].top); // text below the symbol

        const int margin = 80;
        const QImage picture = renderOnWhite(*b->GetElement(), b->width, b->height, 300, margin);
        const double px = (picture.width() - 2 * margin) / b->width;
        const double module = rows->ModuleWidth() * px;
        auto sample = [&](double modulesDown) {
            return testsupport::sampleModules(picture, margin + rows->CanvasLeft() * px, module, 50,
                                              margin + rows->CanvasTop() * px + modulesDown * module);
        };
        EXPECT_EQ(testsupport::zbarDecodeOne(picture), (QStringLiteral("01") + gtin14).toLatin1());
        const auto zint = testsupport::zintModules(BARCODE_DBAR_STK, QByteArray(gtin));
        ASSERT_EQ(zint.size(), 3u);
        EXPECT_EQ(sample(2.5), zint[0]);
        EXPECT_EQ(sample(9.5), zint[2]);
        // Where the rows agree the separator is their opposite (zint starts the alternation elsewhere).
        const QString separator = sample(5.5);
        for (int c = 4; c < 46; ++c) {
            if (zint[0][c] == zint[2][c]) {
                EXPECT_EQ(separator[c], zint[1][c]) << c;
            }
        }
    }
}

TEST(BarcodeObject, FontFileComesOnlyFromKnownFamilies)
{
    const QString packaged = Rad::Iviru::Util::PackagedFontsFolder();
    auto file = [](const char* font, const char* name, int embedded = 0) {
        return XBarcode::BarcodeFontFile(QString::fromLatin1(font), QString::fromLatin1(name), embedded);
    };
    EXPECT_EQ(file("Pello128B_HS3", "Code 128 B"), QDir(packaged).filePath(QStringLiteral("Pellomar128B_HS3.ttf")));
    // Stored names that are no registered family fall back to the symbology's own family.
    for (const char* stored : {"../../../etc/Pello", "Pello../x", "Pellomar39_S3", "Arial", "", "Pello128_S3*"}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(file(stored, "Code 93"), QDir(packaged).filePath(QStringLiteral("Pellomar93_S3.ttf")));
        EXPECT_EQ(file(stored, "EAN13", 1), QDir(packaged).filePath(QStringLiteral("PellomarUPCEAN_HRBS3.ttf")));
        EXPECT_EQ(file(stored, "No such name"), QDir(packaged).filePath(QStringLiteral("Pellomar128_S3.ttf")));
    }
    // A name of no symbology is encoded as Code 128: a known family of another symbology would draw other bars.
    EXPECT_EQ(file("Pello39_S3", "Code 128"), QDir(packaged).filePath(QStringLiteral("Pellomar128_S3.ttf")));

    // An imported barcode font the catalogue knows: its file in the imported fonts folder.
    XSingleton& app = XSingleton::Instance();
    const auto saved = app.ImportedFontsListBarcodeOnly;
    const QString savedFolder = app.ImportedFontsFolder;
    app.ImportedFontsFolder = QStringLiteral("/imported");
    auto font = std::make_shared<FontVO>();
    font->Name = QStringLiteral("Pellomar128_S3");
    font->FileType = QStringLiteral(".ttf");
    app.ImportedFontsListBarcodeOnly = {font};
    EXPECT_EQ(file("Pello128_S3*", "Code 128 Auto"), QStringLiteral("/imported/Pellomar128_S3.ttf"));
    EXPECT_EQ(file("Pello39_S3*", "Code 39"), QDir(packaged).filePath(QStringLiteral("Pellomar39_S3.ttf")));
    // Only TrueType files draw the line; another type gives Arial.
    font->FileType = QStringLiteral(".otf");
    EXPECT_EQ(file("Pello128_S3*", "Code 128 Auto"), QString());
    app.ImportedFontsListBarcodeOnly = saved;
    app.ImportedFontsFolder = savedFolder;
}

// A document may name a symbology this version has no row for ("Code 128" for "Code 128 Auto"): it is encoded
// as Code 128, and its bars must be drawn in a Code 128 family whatever family the document stored.
TEST(BarcodeObject, SymbologyNameOfNoRowDrawsReadableCode128)
{
    auto b = barcode(QStringLiteral("Code 39"), QStringLiteral("12345678"));
    ASSERT_EQ(b->BarcodeFontName, QStringLiteral("Pello39_S3"));
    b->BarcodeName = QStringLiteral("Code 128");
    b->GetNewElement();
    fitToSymbol(*b);
    EXPECT_EQ(read(*b), QByteArray("12345678"));
}

TEST(BarcodeObject, GuardedTextSetters)
{
    struct Case {
        const char* name;
        QString textType;
        bool text, vCardText;
    };
    const Case cases[] = {
        {"QR Code", Keyboard, true, false},   {"QR Code", VCard, false, true},
        {"QR Code", Counter1, false, false},  {"Code 128 Auto", Keyboard, true, true},
        {"Code 128 Auto", VCard, true, true}, {"Code 128 Auto", Counter1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.textType.toStdString());
        XBarcode b;
        b.width = b.height = 200;
        b.BarcodeName = QString::fromLatin1(c.name);
        b.TextType = type(c.textType);
        b.ReplaceText(QStringLiteral("typed"));
        EXPECT_EQ(b.TextValue == QStringLiteral("typed"), c.text);
        b.TextValue = QStringLiteral("12345678");
        b.ReplacevCardText(QStringLiteral("card"));
        EXPECT_EQ(b.TextValue == QStringLiteral("card"), c.vCardText);
    }

    const struct {
        const char* name;
        QString newType;
        bool applies;
    } types[] = {
        {"QR Code", Keyboard, true},  {"QR Code", VCard, true},
        {"QR Code", Counter1, false}, {"QR Code", QStringLiteral("Field : F01"), false},
        {"Code 39", Counter1, true},
    };
    for (const auto& c : types) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.newType.toStdString());
        XBarcode b;
        b.width = b.height = 200;
        b.BarcodeName = QString::fromLatin1(c.name);
        const auto chosen = type(c.newType);
        b.ReplaceTextType(chosen);
        EXPECT_EQ(b.TextType == chosen, c.applies);
    }
}

TEST(BarcodeObject, ReplaceSwapsTheElementOnTheCanvas)
{
    auto canvas = std::make_shared<platform::ui::Canvas>();
    XBarcode b;
    b.MainCanvas = canvas;
    b.x = 12;
    b.y = 34;
    b.zIndex = 40;
    b.width = 400;
    b.height = 150;
    b.AddShapeToCanvas();
    const auto before = b.GetElement();
    b.ReplaceBarcodeName(QStringLiteral("Code 128 B"));
    ASSERT_EQ(canvas->Children().Count(), 1);
    EXPECT_NE(canvas->Children().at(0), before);
    EXPECT_EQ(canvas->Children().at(0), b.GetElement());
    EXPECT_EQ(b.GetElement()->CanvasLeft(), 12);
    EXPECT_EQ(b.GetElement()->CanvasZIndex(), 40);
    EXPECT_EQ(b.BarcodeFontName, QStringLiteral("Pello128_S3"));
    EXPECT_EQ(b.TextValue, QStringLiteral("12345678")); // the data stays
}

TEST(BarcodeObject, RotationTurnsTheElementAboutTheBoxCentre)
{
    for (const char* name : {"Code 39", "QR Code"}) {
        XBarcode b;
        b.BarcodeName = QString::fromLatin1(name);
        b.width = 400;
        b.height = 200;
        b.rotated = true;
        b.SetRotatedAngle(90);
        const auto transform = b.GetElement()->RenderTransform();
        ASSERT_TRUE(transform.has_value()) << name;
        EXPECT_EQ(transform->Angle, 90);
        EXPECT_EQ(transform->CenterX, 200);
        EXPECT_EQ(transform->CenterY, 100);
    }
}

TEST(BarcodeObject, CloneCopiesTheRecordButNoElementOrCacheNumber)
{
    XBarcode b;
    b.BarcodeName = QStringLiteral("QR Code");
    b.width = b.height = 150;
    b.TextType = type(VCard);
    b.ECCLevel = QStringLiteral("H - 30%");
    b.Mask = QStringLiteral("3");
    b.PointSize = 4;
    b.BarcodeFontColor = QColor(Qt::darkBlue);
    b.CurrentQRCounter = 4;
    b.GetElement();
    const auto clone = std::dynamic_pointer_cast<XBarcode>(b.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->TextType, b.TextType);
    EXPECT_EQ(clone->CurrentQRCounter, -1);
    EXPECT_FALSE(clone->GetQRCanvas());
    EXPECT_EQ(clone->ECCLevel, b.ECCLevel);
    EXPECT_EQ(clone->Mask, b.Mask);
    EXPECT_EQ(clone->PointSize, 4);
    EXPECT_EQ(clone->BarcodeFontColor, b.BarcodeFontColor);
    EXPECT_EQ(clone->BarcodeValue, b.BarcodeValue);
    EXPECT_FALSE(clone->variateData);
}

// A counter in the designer shows the barcode of its first label's value over the counter's placeholder, so
// the box is arranged for what prints; each print copy encodes the next value and prints it.
TEST(BarcodeObject, CounterGivesEachPrintCopyItsValue)
{
    XSingleton::Instance().CounterInit();
    auto b = barcode(QStringLiteral("Code 128 Auto"), QStringLiteral("ignored"));
    b->ReplaceTextType(type(Counter1));
    fitToSymbol(*b);
    EXPECT_EQ(read(*b), QByteArray("00001"));
    auto lines = linesOf(*b->GetElement());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, QStringLiteral("<C01>"));

    b->StartFreshCounter = true;
    for (int label = 1; label <= 10; ++label) {
        SCOPED_TRACE(label);
        const QByteArray value = QByteArray::number(label).rightJustified(5, '0');
        const auto copy = b->GetCloneElement();
        EXPECT_FALSE(b->variateData);
        EXPECT_EQ(testsupport::zbarDecodeOne(renderOnWhite(*copy, b->width, b->height)), value);
        lines = linesOf(*copy);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].text, QString::fromLatin1(value));
    }
    // The designer's element is untouched by the copies.
    EXPECT_EQ(linesOf(*b->GetElement())[1].text, QStringLiteral("<C01>"));
    XSingleton::Instance().CounterInit();
}
