// Pictures decoded upright by every EXIF orientation a camera writes (exiv2 writes the tag): the size from the
// header, the whole picture, a cut of it and a scaled cut all mean the picture as it is shown; a picture held
// as its bytes is drawn upright at any size.
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

using platform::ui::Picture;
using platform::ui::PictureDecoder;

namespace {

const QRgb Red = qRgb(230, 20, 20), Green = qRgb(20, 200, 20), Blue = qRgb(20, 20, 230), White = qRgb(250, 250, 250);

// Stored 80 x 40: red, green / blue, white quarters.
QByteArray QuarteredJpeg(int orientation, const QString& folder)
{
    QImage stored(80, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            stored.setPixel(x, y, y < 20 ? (x < 40 ? Red : Green) : (x < 40 ? Blue : White));
    const QString path = folder + QStringLiteral("/o%1.jpg").arg(orientation);
    if (!stored.save(path, "JPEG", 95))
        return {};
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"),
                {QStringLiteral("-M"), QStringLiteral("set Exif.Image.Orientation Short %1").arg(orientation), path});
    if (!exiv2.waitForFinished(30000) || exiv2.exitCode() != 0)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40
           && std::abs(qBlue(a) - qBlue(b)) < 40;
}

// The colours of the four quarters of an upright picture: top left, top right, bottom left, bottom right.
std::string Quarters(const QImage& image, const std::array<QRgb, 4>& expected)
{
    const int w = image.width(), h = image.height();
    const QPoint at[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    for (int i = 0; i < 4; ++i)
        if (!Near(image.pixel(at[i]), expected[size_t(i)]))
            return "quarter " + std::to_string(i) + " is " + QString::number(image.pixel(at[i]), 16).toStdString();
    return {};
}

TEST(PictureDecoder, EveryExifOrientationIsDecodedUprightWholeCutAndScaled)
{
    QTemporaryDir folder;
    // What each orientation shows, by its EXIF definition: the upright quarters.
    const struct {
        int orientation;
        std::array<QRgb, 4> quarters;
    } cases[] = {
        {1, {Red, Green, Blue, White}}, {2, {Green, Red, White, Blue}}, // as stored; mirrored
        {3, {White, Blue, Green, Red}}, {4, {Blue, White, Red, Green}}, // turned half; flipped
        {5, {Red, Blue, Green, White}}, {6, {Blue, Red, White, Green}}, // transposed; a quarter clockwise
        {7, {White, Green, Blue, Red}}, {8, {Green, White, Red, Blue}}, // transversed; a quarter back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QByteArray jpeg = QuarteredJpeg(c.orientation, folder.path());
        ASSERT_FALSE(jpeg.isEmpty());
        const QSize upright = c.orientation >= 5 ? QSize(40, 80) : QSize(80, 40);
        EXPECT_EQ(PictureDecoder::UprightSize(jpeg), upright);

        const QImage whole = PictureDecoder::Decode(jpeg, 64);
        ASSERT_EQ(whole.size(), upright);
        EXPECT_EQ(Quarters(whole, c.quarters), "");
        const QImage half = PictureDecoder::Decode(jpeg, 64, upright / 2);
        ASSERT_EQ(half.size(), upright / 2);
        EXPECT_EQ(Quarters(half, c.quarters), "");

        // Cuts of each upright quarter, whole and at half size, hold that quarter's colour only.
        for (int q = 0; q < 4; ++q) {
            for (const int divisor : {1, 2}) {
                const QSize size = upright / divisor;
                const QRect quarter(q % 2 ? size.width() / 2 : 0, q / 2 ? size.height() / 2 : 0, size.width() / 2,
                                    size.height() / 2);
                QByteArray bytes = jpeg;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                QImageReader reader(&buffer);
                PictureDecoder::Prepare(reader, 64);
                const QImage cut = PictureDecoder::Read(reader, size, quarter);
                ASSERT_EQ(cut.size(), quarter.size()) << q << " / " << divisor;
                const QRgb want = c.quarters[size_t(q)];
                EXPECT_EQ(Quarters(cut, {want, want, want, want}), "") << q << " / " << divisor;
            }
        }

        // Held as its bytes and drawn: upright at any size.
        const std::shared_ptr<Picture> picture = Picture::FromBytes(jpeg);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), upright);
        ASSERT_TRUE(picture->Full());
        EXPECT_EQ(Quarters(*picture->Full(), c.quarters), "");
        const std::shared_ptr<const QImage> small = picture->ForPixels(upright / 4);
        ASSERT_TRUE(small);
        EXPECT_EQ(Quarters(*small, c.quarters), "");
    }
    EXPECT_FALSE(PictureDecoder::UprightSize(QByteArray("not a picture")).isValid());
    EXPECT_TRUE(PictureDecoder::Decode(QByteArray("not a picture"), 64).isNull());
}

} // namespace
