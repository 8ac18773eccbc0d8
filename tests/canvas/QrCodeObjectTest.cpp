// QR code objects: width rounding, encoder options, module placement, the failure display, zbar reading the
// element at print resolution, and the double tap on the module canvas.
#include "BarcodeTesting.h"

#include "app/state/XCanvasSingleton.h"
#include "barcode/qr/QR.h"
#include "platform/ui/ElementScene.h"

#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <gtest/gtest.h>

#include <functional>

using namespace Rad::Iviru::XCanvas;
using barcodetesting::linesOf;
using barcodetesting::matrixOf;
using barcodetesting::renderOnWhite;
using Net::Pellomar::BarcodeFonts2D::QR;
using Rad::Iviru::Value::TextTypeVO;

namespace {

std::shared_ptr<XBarcode> qrCode(const QString& data, double side = 200, double point = 6)
{
    auto b = std::make_shared<XBarcode>();
    b->BarcodeName = QStringLiteral("QR Code");
    b->BarcodeFontName = QStringLiteral("PelloQR");
    b->fillColor = QColor(Qt::white);
    b->width = side;
    b->height = side;
    b->PointSize = point;
    b->TextValue = data;
    return b;
}

// The module text the encoder gives for the data at the level and mask.
QString encoded(const QString& data, const char* level, int mask)
{
    QR encoder(data, QString::fromLatin1(level), mask);
    return encoder.Encode();
}

} // namespace

TEST(QrCodeObject, BuildRoundsTheWidthAndKeepsTheHeight)
{
    const struct {
        double width, expected;
    } cases[] = {{198.5, 198}, {199.4, 198}, {199.5, 200}, {150.2, 150}, {150.5, 151}, {-3.5, -4}, {199, 198}};
    for (const auto& c : cases) {
        auto b = qrCode(QStringLiteral("x"), 200, 1); // a symbol of 29 units fits every box
        b->width = c.width;
        b->height = 123.4;
        b->GetElement();
        EXPECT_EQ(b->width, c.expected) << c.width;
        EXPECT_EQ(b->height, 123.4);
    }
}

TEST(QrCodeObject, LevelAndMaskOptions)
{
    const struct {
        const char* ecc;
        const char* mask;
        const char* level;
        int expectedMask;
    } cases[] = {
        {"L - 7%", "Auto", "L", 8}, {"M - 15%", "3", "M", 3}, {"Q - 25%", "0", "Q", 0},  {"H - 30%", "7", "H", 7},
        {"h - 30%", "9", "M", 8},   {"", "-1", "M", 8},       {"Q - 25% ", "8", "M", 8}, {"L - 7%", "two", "L", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ecc) + " / " + c.mask);
        EXPECT_EQ(XBarcode::QrLevel(QString::fromLatin1(c.ecc)), QString::fromLatin1(c.level));
        EXPECT_EQ(XBarcode::QrMask(QString::fromLatin1(c.mask)), c.expectedMask);
        auto b = qrCode(QStringLiteral("Options 42"));
        b->ECCLevel = QString::fromLatin1(c.ecc);
        b->Mask = QString::fromLatin1(c.mask);
        b->GetElement();
        EXPECT_EQ(b->BarcodeValue, encoded(QStringLiteral("Options 42"), c.level, c.expectedMask));
    }
}

TEST(QrCodeObject, EmptyDataEncodesOneSpace)
{
    auto b = qrCode(QString());
    b->GetElement();
    EXPECT_EQ(b->BarcodeValue, encoded(QStringLiteral(" "), "L", 8));
    EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*b->GetElement(), b->width, b->height), true), QByteArray(" "));
}

TEST(QrCodeObject, ModulePlacement)
{
    // 21 modules of 6 in a 200 box: the first module at (200 - 126) / 2 + 21 × 0.21 / 2, then steps of 5.79.
    auto b = qrCode(QStringLiteral("12345678"));
    b->GetElement();
    const auto matrix = matrixOf(*b);
    ASSERT_TRUE(matrix);
    ASSERT_EQ(matrix->Size(), 21);
    EXPECT_NEAR(matrix->ModuleRect(0, 0).left(), 39.205, 1e-9);
    EXPECT_NEAR(matrix->ModuleRect(0, 0).top(), 39.205, 1e-9);
    EXPECT_NEAR(matrix->ModuleRect(0, 1).left() - matrix->ModuleRect(0, 0).left(), 5.79, 1e-9);
    EXPECT_NEAR(matrix->ModuleRect(1, 0).top() - matrix->ModuleRect(0, 0).top(), 5.79, 1e-9);
    EXPECT_EQ(matrix->ModuleRect(0, 0).width(), 6);
    const auto rows = testsupport::qrRows(b->BarcodeValue);
    int dark = 0;
    for (const QString& row : rows)
        dark += int(row.count(QLatin1Char('1')));
    EXPECT_EQ(matrix->DrawnCount(), dark);
    EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*b->GetElement(), b->width, b->height), true),
              QByteArray("12345678"));
}

TEST(QrCodeObject, NeighbouringModulesJoinWithoutSeams)
{
    // The 3 × 3 dark centre of the top-left finder pattern is solid at screen and print resolution.
    auto b = qrCode(QStringLiteral("seams"));
    b->GetElement();
    const auto matrix = matrixOf(*b);
    ASSERT_TRUE(matrix);
    const QRectF centre(matrix->ModuleRect(2, 2).topLeft(), matrix->ModuleRect(4, 4).bottomRight());
    for (const int dpi : {96, 150, 300}) {
        const QImage picture = renderOnWhite(*b->GetElement(), b->width, b->height, dpi, 0);
        const double px = double(picture.width()) / b->width;
        const QRect inside =
            QRectF(centre.topLeft() * px, centre.bottomRight() * px).toAlignedRect().adjusted(2, 2, -2, -2);
        ASSERT_FALSE(inside.isEmpty());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                ASSERT_EQ(picture.pixel(x, y), qRgb(0, 0, 0)) << dpi << " dpi at " << x << "," << y;
        }
    }
}

TEST(QrCodeObject, BoxSmallerThanTheSymbolGrowsToHoldEveryModuleAndTheQuietZone)
{
    // 21 modules of 6 and a quiet zone of 4 modules on each side: 174 units.
    const struct {
        double width, height, expectedWidth, expectedHeight;
    } cases[] = {{100, 100, 174, 174}, {300, 60, 300, 174}, {60, 250, 174, 250}, {174, 174, 174, 174}};
    for (const auto& c : cases) {
        auto b = qrCode(QStringLiteral("12345678"), c.width, 6);
        b->height = c.height;
        b->GetElement();
        EXPECT_EQ(b->width, c.expectedWidth) << c.width;
        EXPECT_EQ(b->height, c.expectedHeight) << c.height;
        const auto matrix = matrixOf(*b);
        ASSERT_TRUE(matrix);
        int dark = 0;
        for (const QString& row : testsupport::qrRows(b->BarcodeValue))
            dark += int(row.count(QLatin1Char('1')));
        EXPECT_EQ(matrix->DrawnCount(), dark); // every module is drawn
        // zbar reads the code from the grown box.
        EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*b->GetElement(), b->width, b->height), true),
                  QByteArray("12345678"));
    }
    // Shrinking by hand stops at the symbol.
    auto b = qrCode(QStringLiteral("12345678"), 174, 6);
    b->GetElement();
    b->width = 120;
    b->height = 90;
    b->GetNewElement();
    EXPECT_EQ(b->width, 174);
    EXPECT_EQ(b->height, 174);
}

// A QR code whose box the user sets takes the largest modules that fit the square of that side, down to the
// narrowest that prints; typed data, a new level and a chosen module size keep the rule (the box stays, or
// follows the symbol when the size is chosen). Each result reads back with zbar.
TEST(QrCodeObject, ModulesFitTheBoxTheUserSetsAndTheBoxFollowsAChosenSize)
{
    const QString shortData = QStringLiteral("12345678"); // 21 modules, 29 with the quiet zone
    const QString longData = QStringLiteral("https://labels.example.org/item/000123"); // more modules
    struct Step {
        const char* what;
        std::function<void(XBarcode&)> act;
        double side; // the box after it
        double point; // the module size after it; 0: the side over the modules across
    };
    const Step steps[] = {
        {"a typed width of 96 (an inch)", [](XBarcode& b) { b.ReplaceWidth(96); }, 96, 0},
        {"a typed height of 60.7", [](XBarcode& b) { b.ReplaceHeight(60.7); }, 60, 0},
        {"a typed width of 199", [](XBarcode& b) { b.ReplaceWidth(199); }, 198, 0},
        {"longer data keeps the box", [&](XBarcode& b) { b.ReplaceText(longData); }, 198, 0},
        {"a higher level keeps the box", [](XBarcode& b) { b.ReplaceECC(QStringLiteral("H - 30%")); }, 198, 0},
        {"module size 2 chosen: the box shrinks", [](XBarcode& b) { b.ReplaceBarcodePointSize(2); }, 0, 2},
        {"module size 8 chosen: the box grows", [](XBarcode& b) { b.ReplaceBarcodePointSize(8); }, 0, 8},
        {"a typed width too small for the narrowest modules", [](XBarcode& b) { b.ReplaceWidth(40); }, 0, 2},
    };
    auto b = qrCode(shortData, 174, 6);
    b->GetElement();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*b);
        const QString modules = b->BarcodeValue;
        const int across = int(modules.indexOf(QLatin1Char('\n'))) + 8;
        ASSERT_GT(across, 8);
        if (step.side > 0) {
            EXPECT_EQ(b->width, step.side);
            EXPECT_NEAR(b->PointSize, step.side / across, 1e-9);
        } else {
            EXPECT_EQ(b->PointSize, step.point);
            EXPECT_EQ(b->width, std::ceil(across * step.point));
        }
        EXPECT_EQ(b->height, b->width) << "the box is the symbol's square";
        const auto matrix = matrixOf(*b);
        ASSERT_TRUE(matrix);
        int dark = 0;
        for (const QString& row : testsupport::qrRows(modules))
            dark += int(row.count(QLatin1Char('1')));
        EXPECT_EQ(matrix->DrawnCount(), dark) << "every module inside the box";
        EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*b->GetElement(), b->width, b->height, 300), true),
                  (b->TextValue == longData ? longData : shortData).toUtf8());
    }
}

// A stored QR code opens as it was saved: its module size and box stay what they meant.
TEST(QrCodeObject, AStoredModuleSizeAndBoxAreKeptWhenBuilt)
{
    for (const double side : {300.0, 174.0}) {
        auto b = qrCode(QStringLiteral("12345678"), side, 6);
        b->height = side + 20;
        b->GetElement();
        EXPECT_EQ(b->PointSize, 6);
        EXPECT_EQ(b->width, side);
        EXPECT_EQ(b->height, side + 20);
    }
}

TEST(QrCodeObject, DataBeyondCapacityShowsLengthExceeded)
{
    auto b = qrCode(QString(2000, QLatin1Char('x')));
    b->ECCLevel = QStringLiteral("H - 30%");
    b->BackgroundColor = QColor(Qt::yellow);
    b->BarcodeFontColor = QColor(Qt::red);
    b->PointSize = 24; // the message's size
    b->GetElement();
    EXPECT_TRUE(b->BarcodeValue.isEmpty());
    EXPECT_FALSE(b->GetQRCanvas()); // no successful build yet
    const auto lines = linesOf(*b->GetElement());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Length Exceeded"));
    // Centred on the background colour, the message in the bar colour.
    EXPECT_NEAR(lines[0].left + lines[0].width / 2, 100, 1e-9);
    const QImage picture = renderOnWhite(*b->GetElement(), b->width, b->height, 96, 0);
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 0));
    bool red = false;
    for (int y = 90; y < 110 && !red; ++y) {
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_TRUE(red);

    // The same data fits at level L: the next build replaces the display, and a later failure keeps its canvas.
    b->ECCLevel = QStringLiteral("L - 7%");
    b->GetNewElement();
    EXPECT_FALSE(b->BarcodeValue.isEmpty());
    const auto canvas = b->GetQRCanvas();
    ASSERT_TRUE(canvas);
    b->TextValue = QString(3000, QLatin1Char('x'));
    b->GetNewElement();
    EXPECT_TRUE(b->BarcodeValue.isEmpty());
    EXPECT_EQ(b->GetQRCanvas(), canvas);
}

TEST(QrCodeObject, FailureMessages)
{
    // The encoder reports only its length limit; every other code reads as invalid data.
    EXPECT_EQ(XBarcode::FailureMessage(QR::PELLOMAR_BARCODE_EXCEED_LENGTH), QStringLiteral("Length Exceeded"));
    for (const int code : {QR::PELLOMAR_BARCODE_INCORRECT_DATA, QR::PELLOMAR_BARCODE_LESS_THAN_MIN_LENGTH,
                           QR::PELLOMAR_BARCODE_INCORRECT_LENGTH, QR::PELLOMAR_BARCODE_UNDEFINE, 0})
        EXPECT_EQ(XBarcode::FailureMessage(code), QStringLiteral("Invalid Data")) << code;
}

TEST(QrCodeObject, ZbarReadsEveryLevelIncludingVCards)
{
    const QString vCard = QStringLiteral("BEGIN:VCARD[newline]VERSION:3.0[newline]FN:Zoë Example[newline]"
                                         "TEL:+1 555 0100[newline]END:VCARD");
    const struct {
        QString text;
        QString textType;
        QByteArray expected;
    } data[] = {
        {vCard, QStringLiteral("Enter from Keyboard : vCard"),
         QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Example\r\nTEL:+1 555 0100\r\nEND:VCARD").toUtf8()},
        {QStringLiteral("https://example.org/label?id=42"), QStringLiteral("Enter from Keyboard"),
         QByteArray("https://example.org/label?id=42")},
        {QStringLiteral("0123456789"), QStringLiteral("Enter from Keyboard"), QByteArray("0123456789")},
    };
    for (const char* level : {"L - 7%", "M - 15%", "Q - 25%", "H - 30%"}) {
        for (const auto& d : data) {
            SCOPED_TRACE(std::string(level) + " " + d.expected.toStdString());
            auto b = qrCode(d.text, 220, 4);
            b->TextType = std::make_shared<TextTypeVO>(d.textType);
            b->ECCLevel = QString::fromLatin1(level);
            b->GetElement();
            const auto matrix = matrixOf(*b);
            ASSERT_TRUE(matrix);
            ASSERT_EQ(matrix->DrawnCount(), int(b->BarcodeValue.count(QLatin1Char('1'))));
            EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*b->GetElement(), b->width, b->height), true), d.expected);
        }
    }
}

// A QR code takes no variable data: turning a bound barcode into one drops the binding, and a QR code that
// still names a source (an older document) draws its own text on every label, never a placeholder.
TEST(QrCodeObject, TakesNoVariableData)
{
    auto turned = std::make_shared<XBarcode>();
    turned->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
    turned->ReplaceTextType(std::make_shared<TextTypeVO>(QStringLiteral("Counter : C01")));
    turned->TextValue = QStringLiteral("https://example.org/typed");
    turned->ReplaceBarcodeName(QStringLiteral("QR Code"));
    ASSERT_TRUE(turned->TextType);
    EXPECT_EQ(turned->TextType->Name, QStringLiteral("Enter from Keyboard"));

    auto stored = qrCode(QStringLiteral("https://example.org/typed"), 220, 4);
    stored->TextType = std::make_shared<TextTypeVO>(QStringLiteral("Excel Column 01 : ECL01"));
    for (XBarcode* b : {turned.get(), stored.get()}) {
        b->PointSize = 4;
        b->width = b->height = 220;
        b->GetNewElement();
        EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*b->GetElement(), b->width, b->height), true),
                  QByteArray("https://example.org/typed"));
        const auto copy = b->GetCloneElement();
        EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*copy, b->width, b->height), true),
                  QByteArray("https://example.org/typed"));
    }
}

TEST(QrCodeObject, DoubleTapOnTheModulesReachesTheDesigner)
{
    auto b = qrCode(QStringLiteral("tap"));
    auto& canvasState = XCanvasSingleton::Instance();
    std::vector<QPointF> taps;
    canvasState.CanvasDoubleTapped = [&](const QPointF& position) { taps.push_back(position); };
    platform::ui::ElementScene scene;
    const auto element = b->GetElement();
    scene.AddElement(element);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setScenePos(QPointF(100, 100));
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &click);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps.front(), QPointF(100, 100));
    // Without a designer page nothing is called and nothing breaks.
    canvasState.CanvasDoubleTapped = nullptr;
    QCoreApplication::sendEvent(&scene, &click);
    scene.RemoveElement(element);
    EXPECT_EQ(taps.size(), 1u);
}

TEST(QrCodeObject, VersionFortyFillsItsBox)
{
    // 2953 bytes at level L need version 40: 177 modules.
    auto b = qrCode(QString(2900, QLatin1Char('a')), 180 * 4, 4);
    b->GetElement();
    const auto matrix = matrixOf(*b);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->Size(), 177);
    EXPECT_EQ(matrix->DrawnCount(), int(b->BarcodeValue.count(QLatin1Char('1'))));
    EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*b->GetElement(), b->width, b->height), true),
              QByteArray(2900, 'a'));
}
