// The QR print cache: file size and resolution per alias, numbering over a run, more objects than files,
// failed writes, transparency, and that every QR object of a run prints a readable code.
#include "BarcodeTesting.h"

#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"

#include "support/BarcodeOracles.h"
#include "support/FullDisk.h"
#include "support/QrOracles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

using namespace Rad::Iviru::XCanvas;
using barcodetesting::renderOnWhite;
using Rad::Iviru::Util::XSingleton;

namespace {

// Builds a QR object that has not been cached or drawn yet, on a square 198 box unless told
// otherwise. At 480 dpi that side gives 990 pixels, which the size and pixel checks below rely on.
// The fill is opaque white, so tests of transparency must replace it.
std::shared_ptr<XBarcode> qrObject(const QString& data, double width = 198, double height = 198)
{
    auto b = std::make_shared<XBarcode>();
    b->BarcodeName = QStringLiteral("QR Code");
    b->fillColor = QColor(Qt::white);
    b->width = width;
    b->height = height;
    b->PointSize = 6;
    b->TextValue = data;
    return b;
}

// Decodes a picture that may have transparent areas or a symbol close to its edge. Drawing it at
// (40, 40) on a canvas 80 pixels larger each way leaves a white margin of 40 pixels on all four
// sides, and the clear areas turn white, so the reader gets the light border and contrast it
// needs.
std::optional<QByteArray> readQr(const QImage& picture)
{
    QImage onWhite(picture.size() + QSize(80, 80), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(40, 40, picture);
    // The painter must let go of the image before the image is handed on for reading.
    painter.end();
    return testsupport::zbarReadQr(onWhite, true);
}

// Each test starts a print run with an empty cache folder and the default counters, and leaves them so.
class QrPrintCache : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Puts back the state that lives outside the fixture: two singletons and the folder on disk.
    // It runs before and after a test, so neither a leftover from elsewhere nor a failed assertion
    // in the test body reaches the next one.
    static void Reset()
    {
        XSingleton::Instance().CounterInit();
        XCanvasSingleton::Instance().QRCounter = 0;
        const QString folder = QRPrintCache::Folder();
        // Permissions come back first, because the failed-write test can leave the folder without
        // write access, and a non-root user could then not remove what is in it.
        QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The failed-write test also puts a plain file at this path, which removeRecursively would
        // not handle, so the two kinds are removed differently.
        if (QFileInfo(folder).isDir())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    }
    // Index 9 is the tenth counter, whose alias selects the print resolution. The list belongs to
    // a singleton, so the change lasts until CounterInit runs in Reset.
    static void SetAlias(const QString& alias) { XSingleton::Instance().CounterList[9]->Alias = alias; }
    // Converts dots per metre to dots per inch. The image holds a whole number of dots per metre,
    // so the product is slightly off: 600 dpi is held as 23622, which gives 599.9988. Rounding
    // restores 600 where truncation would give 599.
    static int Dpi(const QImage& picture) { return int(std::lround(picture.dotsPerMeterX() * 0.0254)); }
};

} // namespace

TEST_F(QrPrintCache, FileSizeAndResolutionFollowTheTenthCountersAlias)
{
    // Expected pixels are the box side times dpi / 96, cut down to a whole number: 198 * 600 / 96
    // = 1237.5 becomes 1237. The last three aliases differ from a known one by case, a missing
    // underscore or a trailing space, and fall back to 480 dpi, so the match is exact.
    const struct {
        const char* alias;
        double width, height;
        QSize pixels;
        int dpi;
    } cases[] = {
        {"", 198, 198, {990, 990}, 480},        {"_QR600", 198, 198, {1237, 1237}, 600},
        {"_QR288", 198, 198, {594, 594}, 288},  {"_QR384", 198, 198, {792, 792}, 384},
        {"_QR480", 100, 50, {500, 250}, 480},   {"_QR576", 198, 198, {1188, 1188}, 576},
        {"_qr600", 198, 198, {990, 990}, 480},  {"QR600", 198, 198, {990, 990}, 480},
        {"_QR600 ", 198, 198, {990, 990}, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias);
        SetAlias(QString::fromLatin1(c.alias));
        // Each case starts a new run, so its picture is number 0 and file 0 can be inspected.
        // Without this the second case would get number 1.
        XCanvasSingleton::Instance().QRCounter = 0;
        auto b = qrObject(QStringLiteral("cache ") + QString::fromLatin1(c.alias), c.width, c.height);
        b->PointSize = 2; // the symbol fits the smallest box
        b->GenerateCache();
        ASSERT_EQ(b->CurrentQRCounter, 0);
        ASSERT_TRUE(b->renderTargetBitmap);
        QImageReader reader(QRPrintCache::FilePath(0));
        EXPECT_EQ(reader.format(), QByteArray("png"));
        EXPECT_EQ(reader.size(), c.pixels);
        const QImage file = reader.read();
        EXPECT_EQ(Dpi(file), c.dpi);
        EXPECT_TRUE(file.hasAlphaChannel());
        EXPECT_EQ(readQr(file), (QStringLiteral("cache ") + QString::fromLatin1(c.alias)).toUtf8());
    }
}

TEST_F(QrPrintCache, TwelveQrObjectsAllPrint)
{
    std::vector<std::shared_ptr<XBarcode>> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(qrObject(QStringLiteral("object %1").arg(i), 140, 140));
        // A linear barcode is cached in the middle of the run, before object 4. Object 4 must
        // still get number 4, which shows that linear barcodes leave the shared counter alone.
        if (i == 4) {
            auto linear = std::make_shared<XBarcode>();
            linear->width = 300;
            linear->height = 100;
            linear->CurrentQRCounter = 7;
            linear->GenerateCache();
            EXPECT_EQ(linear->CurrentQRCounter, 7); // takes no number, keeps its old one
        }
        objects.back()->GenerateCache();
    }
    // Checked after the whole run, so a later object that overwrote the number or picture of an
    // earlier one would show up here. Objects 0 to 9 hold numbers, while 10 and 11 hold -1.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        auto& b = *objects[size_t(i)];
        EXPECT_EQ(b.CurrentQRCounter, i < 10 ? i : -1);
        EXPECT_EQ(bool(b.renderTargetBitmap), i < 10);
        // What a printed label shows: the cached picture, or beyond the limit the modules drawn directly.
        const auto printed = b.GetPrintElement();
        EXPECT_EQ(dynamic_cast<platform::ui::ImageElement*>(printed.get()) != nullptr, i < 10);
        EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*printed, b.width, b.height), true),
                  QStringLiteral("object %1").arg(i).toUtf8());
    }
    // The counter stops at the limit: the two objects beyond it neither advance it nor add files.
    EXPECT_EQ(XCanvasSingleton::Instance().QRCounter, 10);
    EXPECT_EQ(QDir(QRPrintCache::Folder()).entryList(QDir::Files).size(), 10);
}

TEST_F(QrPrintCache, ARunStartsWithAnEmptyFolder)
{
    for (int i = 0; i < 5; ++i)
        qrObject(QStringLiteral("first run %1").arg(i))->GenerateCache();
    ASSERT_TRUE(QFile::exists(QRPrintCache::FilePath(4)));
    // Setting the counter to 0 is what marks a new run. The next GenerateCache then clears the
    // folder, so files 2 to 4 of the first run must be gone afterwards.
    XCanvasSingleton::Instance().QRCounter = 0;
    auto a = qrObject(QStringLiteral("second run 0"));
    auto b = qrObject(QStringLiteral("second run 1"));
    a->GenerateCache();
    b->GenerateCache();
    EXPECT_EQ(b->CurrentQRCounter, 1);
    EXPECT_EQ(QDir(QRPrintCache::Folder()).entryList(QDir::Files),
              QStringList({QStringLiteral("0.png"), QStringLiteral("1.png")}));
    EXPECT_EQ(readQr(QRPrintCache::Read(1)), QByteArray("second run 1"));
}

TEST_F(QrPrintCache, FailedWriteLeavesNoNumberAndStillPrints)
{
    // A file where the folder should be: no cache file can be written (as for a read-only folder, which root
    // could still write to).
    const QString folder = QRPrintCache::Folder();
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    auto b = qrObject(QStringLiteral("no cache"));
    // A stale number must be replaced by -1 when the write fails, or the object would still point
    // at a file from another run.
    b->CurrentQRCounter = 3; // from an earlier run
    b->GenerateCache();
    EXPECT_EQ(b->CurrentQRCounter, -1);
    EXPECT_FALSE(b->renderTargetBitmap);
    // A failed write uses up no number, so the next object can still take 0.
    EXPECT_EQ(XCanvasSingleton::Instance().QRCounter, 0);
    const auto printed = b->GetPrintElement();
    EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*printed, b->width, b->height), true), QByteArray("no cache"));

    // Root ignores permission bits, so the read-only case would succeed there and is left out.
    if (geteuid() != 0) {
        QFile::remove(folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile(folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        auto c = qrObject(QStringLiteral("read-only"));
        c->GenerateCache();
        EXPECT_EQ(c->CurrentQRCounter, -1);
        EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*c->GetPrintElement(), c->width, c->height), true),
                  QByteArray("read-only"));
    }
}

TEST_F(QrPrintCache, TransparentAreasStayTransparent)
{
    auto b = qrObject(QStringLiteral("clear"));
    b->fillColor = XShape::Transparent();
    b->BackgroundColor = XShape::Transparent();
    b->GenerateCache();
    ASSERT_EQ(b->CurrentQRCounter, 0);
    const QImage file = QRPrintCache::Read(0);
    ASSERT_TRUE(file.hasAlphaChannel());
    // The ASSERT on the alpha channel comes first because an image without one reports 255 for any
    // pixel.
    EXPECT_EQ(qAlpha(file.pixel(0, 0)), 0); // the corner, outside the symbol
    // A dark module is opaque black.
    const QRgb finder = file.pixel(file.width() / 2 - int(10.5 * 5.79 * 5), file.height() / 2 - int(10.5 * 5.79 * 5));
    EXPECT_EQ(finder, qRgba(0, 0, 0, 255));
    EXPECT_EQ(readQr(file), QByteArray("clear"));
}

TEST_F(QrPrintCache, OneDimensionalObjectsAndCleanUp)
{
    auto linear = std::make_shared<XBarcode>();
    linear->width = 200;
    linear->height = 100;
    linear->GenerateCache();
    // A new barcode starts at -1 and a linear one is left there. Not even the folder is created
    // for it.
    EXPECT_EQ(linear->CurrentQRCounter, -1);
    EXPECT_FALSE(QFileInfo::exists(QRPrintCache::Folder()));

    auto b = qrObject(QStringLiteral("clean"));
    b->CleanUpCache(); // nothing to clean
    EXPECT_FALSE(b->renderTargetBitmap);
    b->GenerateCache();
    ASSERT_TRUE(b->renderTargetBitmap);
    b->CleanUpCache();
    EXPECT_FALSE(b->renderTargetBitmap);
    EXPECT_FALSE(b->bitmapImage);
    EXPECT_TRUE(QFile::exists(QRPrintCache::FilePath(0))); // files stay
    // Without the rendering in memory the print copy reads the file.
    const auto printed = b->GetPrintElement();
    EXPECT_TRUE(dynamic_cast<platform::ui::ImageElement*>(printed.get()));
    EXPECT_EQ(testsupport::zbarReadQr(renderOnWhite(*printed, b->width, b->height), true), QByteArray("clean"));
}

TEST_F(QrPrintCache, TurnedObjectCachesItsUnturnedBoxAndPrintsItTurned)
{
    auto b = qrObject(QStringLiteral("turned"), 200, 200);
    b->rotated = true;
    b->SetRotatedAngle(30);
    // The element is taken before caching, so the checks below can tell whether GenerateCache
    // disturbed a turn that is already on show.
    const auto designer = b->GetElement();
    b->GenerateCache();
    ASSERT_EQ(b->CurrentQRCounter, 0);
    // The designer's element keeps its turn; the picture is of the box as it stands unturned.
    ASSERT_TRUE(designer->RenderTransform().has_value());
    EXPECT_EQ(designer->RenderTransform()->Angle, 30);
    EXPECT_EQ(readQr(QRPrintCache::Read(0)), QByteArray("turned"));
    const auto printed = b->GetPrintElement();
    ASSERT_TRUE(printed->RenderTransform().has_value());
    EXPECT_EQ(printed->RenderTransform()->Angle, 30);
    // The turn is about the middle of the box: 200 / 2 = 100.
    EXPECT_EQ(printed->RenderTransform()->CenterX, 100);
}

TEST_F(QrPrintCache, PixelSizeTruncatesAndRefusesUnusableBoxes)
{
    EXPECT_EQ(QRPrintCache::PixelSize(198, 198, 600), QSize(1237, 1237));
    EXPECT_EQ(QRPrintCache::PixelSize(100, 50, 480), QSize(500, 250));
    // QSize counts as empty when either side is zero or less. Here 0.1 * 480 / 96 = 0.5 is cut to
    // 0, so the picture is refused although its height would be 250.
    EXPECT_TRUE(QRPrintCache::PixelSize(0.1, 50, 480).isEmpty());
    EXPECT_TRUE(QRPrintCache::PixelSize(-10, 50, 480).isEmpty());
    EXPECT_TRUE(QRPrintCache::PixelSize(std::nan(""), 50, 480).isEmpty());
    // 1e9 * 5 is past the range of int, and like NaN above it has no valid int value, so it has to
    // be refused before the conversion.
    EXPECT_TRUE(QRPrintCache::PixelSize(1e9, 1e9, 480).isEmpty());
    // A box too small for a picture gets no number and prints its modules.
    auto b = qrObject(QStringLiteral("tiny"), 0.1, 0.1);
    b->GenerateCache();
    EXPECT_EQ(b->CurrentQRCounter, -1);
}

TEST_F(QrPrintCache, APictureThatDoesNotFitOnTheDiskIsRefusedAndTheEarlierOneKept)
{
    namespace cache = Rad::Iviru::XCanvas::QRPrintCache;
    QImage first(64, 64, QImage::Format_ARGB32);
    first.fill(Qt::black);
    // Reset has removed the folder, so Write has to create it.
    ASSERT_TRUE(cache::Write(first, 1));
    const QImage kept = cache::Read(1);
    ASSERT_FALSE(kept.isNull());
    QImage second(64, 64, QImage::Format_ARGB32);
    second.fill(Qt::red);
    // With no room the write cannot begin, and with 50 it can begin but not finish. Both must
    // report failure and leave picture 1 as it was.
    for (const long long room : {0LL, 50LL}) {
        SCOPED_TRACE(room);
        // The limit ends with each pass of the loop, which is why the write after the loop can
        // succeed.
        testsupport::FullDisk full(cache::Folder(), room);
        EXPECT_FALSE(cache::Write(second, 1));
    }
    EXPECT_EQ(cache::Read(1), kept);
    EXPECT_TRUE(cache::Write(second, 1));
    EXPECT_EQ(cache::Read(1).pixel(3, 3), qRgb(255, 0, 0));
}
