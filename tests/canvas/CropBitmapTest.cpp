/*
 * Checks cutting a rectangle out of a picture, either returned in memory or saved to a file. Most
 * tests write a generated picture into a temporary folder, cut it, and compare the result with
 * colours known from the picture's pattern, so a cut taken one pixel off shows up. The in-memory
 * call reports failure with a null result, while saving throws CropError and has to leave an
 * existing target as it was. Failure tests also compare the number of open descriptors before and
 * after each call. Rectangles are given in pixels of the unscaled, upright picture and are scaled
 * along with it.
 */
#include "canvas/CropBitmap.h"

#include "PictureFixtures.h"
#include "support/FullDisk.h"
#include "support/QtPrinters.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

using namespace PictureFixtures;
using platform::StorageFile;
using Rad::Iviru::XCanvas::CropBitmap;
using Rad::Iviru::XCanvas::CropError;

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Each test gets its own fixture object and so its own temporary folder, which means file names
// can repeat between tests without clashing.
class CropBitmapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Puts bytes into the test's folder under the given name. The name need not match the content,
    // which lets a test store plain text as a .png. The write is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    StorageFile file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return StorageFile(path);
    }
    // Gives only a path in the test's folder and creates nothing, so it serves both for outputs
    // and for files that must be missing.
    StorageFile target(const QString& name) const { return StorageFile(dir.filePath(name)); }

    // Returns an empty array when the file cannot be opened. Callers compare with content that is
    // not empty, so an unreadable file fails their check.
    QByteArray contents(const StorageFile& f) const
    {
        QFile in(f.Path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Every pixel of the cut is the source pixel at origin + its own position.
    static void expectCutOfCoordinates(const QImage& cut, QPoint origin, QSize size)
    {
        // The size comes first, since the loops run over the cut's own size and would pass on a
        // cut that is too small or empty. ASSERT leaves this helper at the first wrong pixel
        // instead of reporting thousands, but the calling test goes on.
        ASSERT_EQ(cut.size(), size);
        for (int y = 0; y < cut.height(); ++y)
            for (int x = 0; x < cut.width(); ++x)
                ASSERT_EQ(coordinatesOf(cut.pixel(x, y)), origin + QPoint(x, y)) << "at " << x << "," << y;
    }

    // Deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
};

// Tells the format from the leading bytes alone, because the saving test needs to know which
// encoder ran whatever the file is called.
QString sniffFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    return QStringLiteral("unknown");
}

// Compares red, green and blue separately and ignores alpha. Callers pass a wide tolerance where
// JPEG loss or scaling blurs colours, and a tolerance of 1 where only rounding may differ.
void expectNear(QRgb actual, QRgb expected, int tolerance)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), tolerance);
    EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance);
    EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance);
}

} // namespace

TEST_F(CropBitmapTest, CutsWholePixelsAndPullsTheCutInside)
{
    const StorageFile picture = file(QStringLiteral("coords.png"), encode(coordinatePicture(100, 60), "PNG"));
    // The first three fields are the arguments of the call; origin and cut are the whole-pixel
    // rectangle expected from them.
    struct Case {
        QPointF start;
        QSizeF size;
        double scale;
        QPoint origin;
        QSize cut;
    };
    // Rounding comes before the shift: start 10.7 and width 20.9 give pixels 10 to 29, not an end
    // rounded from 31.6. A cut that fits but starts too far right is moved: 90 + 20 is 10 past the
    // width of 100, so it begins at 80.
    const Case cases[] = {
        {{10.7, 3.2}, {20.9, 5.99}, 1, {10, 3}, {20, 5}}, // each value rounded down by itself
        {{10.7, 3.2}, {20.9, 5.99}, notANumber, {10, 3}, {20, 5}}, // a scale that is not finite is 1
        {{10.7, 3.2}, {20.9, 5.99}, inf, {10, 3}, {20, 5}},
        {{10.7, 3.2}, {20.9, 5.99}, -inf, {10, 3}, {20, 5}},
        {{90, 10}, {20, 10}, 1, {80, 10}, {20, 10}}, // past the right edge: moved left, same width
        {{10, 55}, {5, 10}, 1, {10, 50}, {5, 10}}, // past the bottom: moved up
        {{95, 58}, {100, 60}, 1, {0, 0}, {100, 60}}, // the whole picture, from any start
        {{-5, -3.5}, {10, 10}, 1, {0, 0}, {10, 10}}, // a start before the picture begins at its edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("start %1,%2 size %3x%4 scale %5")
                         .arg(c.start.x())
                         .arg(c.start.y())
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(c.scale)
                         .toStdString());
        const std::shared_ptr<QImage> cut = CropBitmap::GetCroppedBitmapAsync(picture, c.start, c.size, c.scale);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->format(), QImage::Format_ARGB32); // straight alpha
        expectCutOfCoordinates(*cut, c.origin, c.cut);
    }
}

TEST_F(CropBitmapTest, ScaledCutIsTakenFromTheScaledPicture)
{
    // 801 x 600 at scale 0.5 is 400 x 300; start (11, 7) and size (40, 30) become (5, 3) and 20 x 15.
    const StorageFile picture = file(QStringLiteral("gradient.png"), encode(gradientPicture(801, 600), "PNG"));
    // Start and size are halved first and rounded down afterwards: 11 becomes 5.5 and then 5, 7
    // becomes 3.5 and then 3.
    const auto cut = CropBitmap::GetCroppedBitmapAsync(picture, {11, 7}, {40, 30}, 0.5);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->size(), QSize(20, 15));
    // The four corners and a middle pixel are enough to catch a shifted origin or a wrong scale in
    // either direction.
    for (const QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 14), QPoint(19, 14), QPoint(10, 7)}) {
        // Scaled pixel (x, y) covers source pixels from about 2x to 2x + 2.
        const double sourceX = (5 + p.x()) * 801.0 / 400 + 1, sourceY = (3 + p.y()) * 2.0 + 1;
        // The gradient's red grows by 1 every 4 source pixels and its green every 3. For p = (10,
        // 7), sourceX is 15 * 801 / 400 + 1, about 31, so red should be near 7.8; sourceY is 10 *
        // 2 + 1 = 21, so green should be near 7.
        EXPECT_NEAR(qRed(cut->pixel(p)), sourceX / 4, 1.5) << p.x() << "," << p.y();
        EXPECT_NEAR(qGreen(cut->pixel(p)), sourceY / 3, 1.5) << p.x() << "," << p.y();
    }
}

TEST_F(CropBitmapTest, ScaledCutsOfEveryFormat)
{
    // 800 x 600 at a quarter is 200 x 150; the cut (300, 200) 200 x 200 becomes (75, 50) 50 x 50, which
    // straddles the centre (100, 75) of the quarters.
    for (const char* format : {"PNG", "JPEG", "BMP"}) {
        SCOPED_TRACE(format);
        const StorageFile picture = file(QStringLiteral("quadrants.") + QString::fromLatin1(format).toLower(),
                                         encode(quadrantPicture(800, 600), format, 95));
        const auto cut = CropBitmap::GetCroppedBitmapAsync(picture, {300, 200}, {200, 200}, 0.25);
        ASSERT_TRUE(cut);
        ASSERT_EQ(cut->size(), QSize(50, 50));
        // The samples lie well away from the quarter borders, where scaling and JPEG mix colours.
        // Cut pixel (5, 5) is scaled pixel (80, 55), left of and above the centre; (45, 45) is
        // (120, 95), right of and below it.
        expectNear(cut->pixel(5, 5), qRgb(255, 0, 0), 40);
        expectNear(cut->pixel(45, 5), qRgb(0, 255, 0), 40);
        expectNear(cut->pixel(5, 45), qRgb(0, 0, 255), 40);
        expectNear(cut->pixel(45, 45), qRgb(255, 255, 255), 40);
    }
}

TEST_F(CropBitmapTest, AlphaStaysStraight)
{
    QImage source(4, 4, QImage::Format_ARGB32);
    // Half transparent on purpose: multiplied by its alpha, this colour would be stored as about
    // (100, 50, 25), so a cut left in that form cannot match.
    source.fill(qRgba(200, 100, 50, 128));
    const StorageFile picture = file(QStringLiteral("half.png"), encode(source, "PNG"));
    const auto cut = CropBitmap::GetCroppedBitmapAsync(picture, {1, 1}, {2, 2}, 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->format(), QImage::Format_ARGB32);
    EXPECT_EQ(cut->pixel(0, 0), qRgba(200, 100, 50, 128));
}

TEST_F(CropBitmapTest, ColoursAreConvertedToSRgb)
{
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(qRgb(200, 100, 50));
    source.setColorSpace(QColorSpace::AdobeRgb);
    const StorageFile picture = file(QStringLiteral("adobe.png"), encode(source, "PNG"));
    ASSERT_EQ(QImage(picture.Path()).colorSpace(), QColorSpace(QColorSpace::AdobeRgb)); // the profile is stored

    const QRgb expected =
        QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb).map(qRgb(200, 100, 50));
    // Guards the test itself: if the conversion left this colour unchanged, a cut that ignored the
    // profile would pass as well.
    ASSERT_NE(expected, qRgb(200, 100, 50));
    const auto cut = CropBitmap::GetCroppedBitmapAsync(picture, {0, 0}, {2, 2}, 1);
    ASSERT_TRUE(cut);
    expectNear(cut->pixel(1, 1), expected, 1);
}

TEST_F(CropBitmapTest, RectanglesAreThoseOfThePictureUprightAsItsExifOrientationShowsIt)
{
    // Stored 40 x 20, red on the left, blue on the right; the tag shows it 20 x 40, red on top.
    QImage source(40, 20, QImage::Format_ARGB32);
    source.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            source.setPixel(x, y, qRgb(0, 0, 255));
    const StorageFile picture = file(QStringLiteral("turned.jpg"), withExifRotation(encode(source, "JPEG", 95)));
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    // Start and size refer to the picture as shown, 20 wide and 40 high. The first case would not
    // even fit into the stored 40 x 20 pixels. In the last, (0, 20) and 20 x 20 become (0, 10) and
    // 10 x 10 of a 10 x 20 picture.
    const struct {
        QPointF start;
        QSizeF size;
        double scale;
        QSize expected;
        QRgb top, bottom;
    } cases[] = {
        {{0, 0}, {20, 40}, 1, {20, 40}, red, blue}, // the whole picture
        {{0, 20}, {20, 20}, 1, {20, 20}, blue, blue}, // its lower half
        {{4, 2}, {12, 14}, 1, {12, 14}, red, red}, // inside its upper half
        {{0, 0}, {20, 40}, 0.5, {10, 20}, red, blue}, // scaled
        {{0, 20}, {20, 20}, 0.5, {10, 10}, blue, blue}, // a scaled cut of the lower half
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.y());
        const auto cut = CropBitmap::GetCroppedBitmapAsync(picture, c.start, c.size, c.scale);
        ASSERT_TRUE(cut);
        ASSERT_EQ(cut->size(), c.expected);
        // Samples one pixel in from the top and bottom edges, in the middle column, so that edge
        // blur does not decide the result.
        expectNear(cut->pixel(cut->width() / 2, 1), c.top, 40);
        expectNear(cut->pixel(cut->width() / 2, cut->height() - 2), c.bottom, 40);
    }
    // Saving has to follow the same upright coordinates. Applied to the stored pixels, this cut
    // would be pulled up to (0, 0) and come out red.
    const StorageFile saved = target(QStringLiteral("lower.png"));
    CropBitmap::SaveCroppedBitmapAsync(picture, saved, {0, 20}, {20, 20});
    const QImage written(saved.Path());
    ASSERT_EQ(written.size(), QSize(20, 20));
    expectNear(written.pixel(10, 2), blue, 40);
    expectNear(written.pixel(10, 17), blue, 40);
}

TEST_F(CropBitmapTest, FailuresGiveNoPictureAndLeaveNoStreamOpen)
{
    const StorageFile picture = file(QStringLiteral("coords.png"), encode(coordinatePicture(100, 60), "PNG"));
    const QByteArray png = encode(coordinatePicture(100, 60), "PNG");
    const StorageFile text = file(QStringLiteral("text.png"), "this is not a picture");
    const StorageFile empty = file(QStringLiteral("empty.png"), {});
    // Half of the bytes keep the header, so the size can still be read and the failure comes only
    // while decoding pixels.
    const StorageFile truncated = file(QStringLiteral("truncated.png"), png.left(png.size() / 2));
    const StorageFile huge = file(QStringLiteral("huge.png"), pngHeaderOnly(100000, 100000));
    const StorageFile missing = target(QStringLiteral("missing.png"));
    // Makes sure the header is accepted and really announces this size; otherwise the huge cases
    // would fail merely as unreadable files. At 4 bytes a pixel the picture would take 40 GB.
    ASSERT_EQ(QImageReader(huge.Path()).size(), QSize(100000, 100000));
    // Opening a named pipe without a writer for reading would wait for one.
    const StorageFile pipe = target(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe.Path()).constData(), 0600), 0);

    struct Case {
        const char* what;
        StorageFile file;
        QSizeF size;
        double scale;
    };
    // A width of 0.9 rounds down to no pixels. Scales of 0 and -1 are refused, unlike scales that
    // are not finite, which count as 1. Scaling the huge picture by 0.001 would give only 100 x
    // 100, yet it has to fail too.
    const Case cases[] = {
        {"wider than the picture", picture, {101, 10}, 1},
        {"taller than the picture", picture, {10, 61}, 1},
        {"no width", picture, {0.9, 10}, 1},
        {"no height", picture, {10, 0}, 1},
        {"size not a number", picture, {notANumber, 10}, 1},
        {"scale 0", picture, {10, 10}, 0},
        {"negative scale", picture, {10, 10}, -1},
        {"a scale too large to hold", picture, {10, 10}, 1e7},
        {"not a picture", text, {10, 10}, 1},
        {"empty file", empty, {10, 10}, 1},
        {"truncated picture", truncated, {10, 10}, 1},
        {"huge picture", huge, {10, 10}, 1},
        {"huge picture scaled down", huge, {10, 10}, 0.001},
        {"missing file", missing, {10, 10}, 1},
        {"named pipe", pipe, {10, 10}, 1},
    };
    // Counted after all the files are set up, so any later difference comes from the calls under
    // test.
    const int descriptors = openDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CropBitmap::GetCroppedBitmapAsync(c.file, {0, 0}, c.size, c.scale));
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

TEST_F(CropBitmapTest, SaveChoosesTheEncoderByExtension)
{
    const StorageFile picture = file(QStringLiteral("coords.png"), encode(coordinatePicture(100, 60), "PNG"));
    struct Case {
        const char* name;
        const char* format;
    };
    // The extension is matched without regard to case, and whatever is neither PNG nor BMP,
    // including no extension at all, is written as JPEG.
    const Case cases[] = {
        {"cut.png", "png"},  {"cut.PNG", "png"},   {"cut.bmp", "bmp"},  {"cut.Bmp", "bmp"},
        {"cut.jpg", "jpeg"}, {"cut.jpeg", "jpeg"}, {"cut.tif", "jpeg"}, {"cut", "jpeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StorageFile out = target(QString::fromLatin1(c.name));
        // Rounds down to start (90, 7) and size 20 x 30. As 90 + 20 passes the width of 100, the
        // cut moves to x 80; 7 + 30 fits into the height of 60, so y stays.
        CropBitmap::SaveCroppedBitmapAsync(picture, out, {90.5, 7.9}, {20.2, 30.7});
        const QByteArray written = contents(out);
        EXPECT_EQ(sniffFormat(written), QString::fromLatin1(c.format));
        const QImage back = QImage::fromData(written);
        ASSERT_EQ(back.size(), QSize(20, 30));
        if (QByteArray(c.format) != "jpeg") // lossless: exactly the cut, moved inside at x 80
            expectCutOfCoordinates(back.convertToFormat(QImage::Format_ARGB32), {80, 7}, {20, 30});
    }
}

TEST_F(CropBitmapTest, SaveKeepsTheSourceResolution)
{
    QImage source = coordinatePicture(30, 20);
    // The two directions differ so that swapping them, or using one for both, is noticed.
    source.setDotsPerMeterX(11811); // 300 dpi
    source.setDotsPerMeterY(5906); // 150 dpi
    for (const char* sourceFormat : {"PNG", "JPEG", "BMP"}) {
        const StorageFile picture =
            file(QStringLiteral("dpi.") + QString::fromLatin1(sourceFormat).toLower(), encode(source, sourceFormat));
        for (const char* extension : {".png", ".jpg", ".bmp"}) {
            SCOPED_TRACE(std::string(sourceFormat) + " to " + extension);
            const StorageFile out = target(QStringLiteral("dpi-out") + QString::fromLatin1(extension));
            CropBitmap::SaveCroppedBitmapAsync(picture, out, {2, 2}, {10, 10});
            const QImage back(out.Path());
            ASSERT_FALSE(back.isNull());
            // A metre value times 0.0254 is dots per inch: 11811 gives 299.9994. Rounding absorbs
            // what is lost when a format stores the resolution in another unit.
            EXPECT_EQ(qRound(back.dotsPerMeterX() * 0.0254), 300);
            EXPECT_EQ(qRound(back.dotsPerMeterY() * 0.0254), 150);
        }
    }
}

TEST_F(CropBitmapTest, SaveReplacesTheWholeTarget)
{
    const StorageFile picture = file(QStringLiteral("coords.png"), encode(coordinatePicture(100, 60), "PNG"));
    // Far larger than a 4 x 4 cut, so writing over the start without shortening the file would
    // leave a long tail.
    const StorageFile out = file(QStringLiteral("old.png"), QByteArray(200000, 'x'));
    CropBitmap::SaveCroppedBitmapAsync(picture, out, {0, 0}, {4, 4});
    const QByteArray written = contents(out);
    EXPECT_LT(written.size(), 10000);
    EXPECT_TRUE(written.endsWith(QByteArray("IEND\xAE\x42\x60\x82", 8))); // nothing of the old file after it
}

TEST_F(CropBitmapTest, SaveFailuresReachTheCallerAndLeaveTheTargetAlone)
{
    const StorageFile picture = file(QStringLiteral("coords.png"), encode(coordinatePicture(100, 60), "PNG"));
    const StorageFile text = file(QStringLiteral("text.png"), "this is not a picture");
    const StorageFile huge = file(QStringLiteral("huge.png"), pngHeaderOnly(100000, 100000));
    const StorageFile missing = target(QStringLiteral("missing.png"));
    const StorageFile existing = file(QStringLiteral("existing.png"), "keep me");
    const StorageFile unreachable = target(QStringLiteral("no/such/folder/cut.png"));

    struct Case {
        const char* what;
        StorageFile source, out;
        QSizeF size;
    };
    // The first five cases aim at a file that already exists, to show that a bad source or
    // rectangle is noticed without harming it. Only the last has a good source and fails on the
    // target.
    const Case cases[] = {
        {"not a picture", text, existing, {10, 10}},      {"missing source", missing, existing, {10, 10}},
        {"huge picture", huge, existing, {10, 10}},       {"cut larger than the picture", picture, existing, {101, 10}},
        {"cut without area", picture, existing, {0, 10}}, {"target folder missing", picture, unreachable, {10, 10}},
    };
    const int descriptors = openDescriptors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(CropBitmap::SaveCroppedBitmapAsync(c.source, c.out, {0, 0}, c.size), CropError);
        EXPECT_EQ(openDescriptors(), descriptors);
        EXPECT_EQ(contents(existing), QByteArray("keep me"));
    }
    EXPECT_FALSE(QFile::exists(unreachable.Path()));
}

TEST_F(CropBitmapTest, ACutOnAFullDiskSaysWhyAndLeavesTheTargetAlone)
{
    const StorageFile picture = file(QStringLiteral("coords.png"), encode(coordinatePicture(100, 60), "PNG"));
    const StorageFile existing = file(QStringLiteral("existing.png"), "keep me");
    // With 0 there is no room for the first byte; 60 bytes are too few for this 50 x 30 cut, so a
    // write that gets partly through is covered too.
    for (const long long room : {0LL, 60LL}) {
        SCOPED_TRACE(room);
        // Created after both files are in place and destroyed at the end of each round, so the
        // setup is not affected and the next round starts afresh.
        testsupport::FullDisk full(dir.path(), room);
        try {
            CropBitmap::SaveCroppedBitmapAsync(picture, existing, {0, 0}, {50, 30});
            ADD_FAILURE() << "the cut was reported as written";
        } catch (const CropError& e) {
            // The message has to carry both the target's path and the system's reason, since the
            // caller has nothing else to show.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Cannot write %1: %2").arg(existing.Path(), testsupport::FullDisk::Reason()));
        }
        EXPECT_EQ(contents(existing), QByteArray("keep me"));
    }
}
