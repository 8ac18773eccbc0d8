// Pictures decoded at the size they are drawn: the screen copy follows the largest size shown, the full
// picture is shared while someone holds it and gone afterwards, and an image element draws from the copy
// that fits the device.
#include "platform/ui/Picture.h"
#include "platform/ui/ImageElement.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

using platform::ui::ImageElement;
using platform::ui::Picture;

namespace {

// The pattern is a board of 50-pixel squares. At (60, 10) the sum 1 + 0 is odd and gives red,
// while at (60, 60) the sum 1 + 1 is even and gives blue.
QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / 50 + y / 50) % 2 ? qRgb(200, 30, 30) : qRgb(20, 40, 220));
    return image;
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(PictureTest, TheScreenCopyGrowsWithTheSizeShownAndNeverBeyondTheWhole)
{
    const std::shared_ptr<Picture> picture = Picture::FromBytes(png(stripes(QSize(1600, 1200))));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->Scaled());
    EXPECT_EQ(picture->size(), QSize(1600, 1200));
    // The size is already known here, yet no decoded pixels are held.
    EXPECT_EQ(picture->sizeInBytes(), 0) << "nothing decoded before it is drawn";

    const auto small = picture->ForPixels(QSize(160, 120));
    ASSERT_TRUE(small);
    EXPECT_GE(small->width(), 160);
    EXPECT_LE(small->width(), 200) << "decoded at about the size asked";
    EXPECT_EQ(picture->sizeInBytes(), small->sizeInBytes());
    EXPECT_EQ(picture->ForPixels(QSize(100, 75)), small) << "a smaller size reuses the copy";
    // This asks for more than the first 160 x 120, so the copy must have been decoded with some
    // room to spare, within the 200 allowed above.
    EXPECT_EQ(picture->ForPixels(QSize(170, 130)), small) << "the room kept spares a decode";

    const auto larger = picture->ForPixels(QSize(800, 600));
    // The test still holds the small copy, so the new one cannot reuse its address and the pointer
    // comparison is reliable.
    EXPECT_NE(larger, small);
    EXPECT_GE(larger->width(), 800);
    // A request beyond the picture gives its own size, never an enlarged copy.
    EXPECT_EQ(picture->ForPixels(QSize(5000, 5000))->size(), QSize(1600, 1200));
}

TEST(PictureTest, TheFullPictureIsSharedWhileHeldAndLetGoAfterwards)
{
    const std::shared_ptr<Picture> picture = Picture::FromBytes(png(stripes(QSize(400, 300))));
    ASSERT_TRUE(picture);
    // A weak pointer watches the full picture without keeping it alive. It expires after the block
    // only if the Picture holds no owning reference itself.
    std::weak_ptr<const QImage> seen;
    {
        const auto full = picture->Full();
        ASSERT_TRUE(full);
        EXPECT_EQ(full->size(), QSize(400, 300));
        EXPECT_EQ(picture->Full(), full);
        seen = full;
    }
    EXPECT_TRUE(seen.expired());
    EXPECT_EQ(picture->sizeInBytes(), 0);
}

TEST(PictureTest, PicturesWithoutTheirOwnBytesAreKeptWhole)
{
    const QImage image = stripes(QSize(300, 200));
    const auto whole = std::make_shared<const QImage>(image);
    // Bytes of another picture (an edited one keeps its file's stream) cannot stand for it.
    QBuffer other;
    other.setData(png(stripes(QSize(30, 20))));
    other.open(QIODevice::ReadOnly);
    // Neither stream can replace the image: one is null and the other decodes to 30 x 20 instead
    // of 300 x 200. The same image object must then come back even for a 10 x 10 request.
    for (QIODevice* stream : {static_cast<QIODevice*>(nullptr), static_cast<QIODevice*>(&other)}) {
        const std::shared_ptr<Picture> picture = Picture::Of(whole, stream);
        ASSERT_TRUE(picture);
        EXPECT_FALSE(picture->Scaled());
        EXPECT_EQ(picture->ForPixels(QSize(10, 10)), whole);
        EXPECT_EQ(picture->Full(), whole);
    }
    QBuffer own;
    own.setData(png(image));
    own.open(QIODevice::ReadOnly);
    // The position is put inside the PNG signature, so the picture can be recognised only from the
    // start of the stream. The caller's position must be back afterwards.
    own.seek(7);
    EXPECT_TRUE(Picture::Of(whole, &own)->Scaled());
    EXPECT_EQ(own.pos(), 7);
    EXPECT_FALSE(Picture::FromBytes(QByteArray("not a picture")));
}

TEST(PictureTest, AnImageElementDrawsFromACopyOfTheSizeItTakesOnTheDevice)
{
    const QImage image = stripes(QSize(1600, 1200));
    const std::shared_ptr<Picture> picture = Picture::FromBytes(png(image));
    ImageElement element;
    // The 80 x 60 box is painted at scale 2, so it takes 160 x 120 device pixels, and the copy
    // should follow that size.
    element.ShowFilled(std::shared_ptr<const Picture>(picture), 80, 60);
    QImage drawn(160, 120, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.scale(2, 2);
        element.paint(painter);
    }
    // The bound is 120000 bytes, at four bytes a pixel. The whole picture would take 7680000.
    EXPECT_LE(picture->sizeInBytes(), qint64(200 * 150 * 4));
    // The same stripes as the whole picture drawn into the box.
    ImageElement whole;
    whole.ShowFilled(std::make_shared<const QImage>(image), 80, 60);
    QImage expected(160, 120, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        // The reference shrinks the whole picture tenfold while drawing, so it needs smoothing to
        // be comparable with a copy scaled on decoding.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(2, 2);
        whole.paint(painter);
    }
    int differing = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            differing += std::abs(qRed(drawn.pixel(x, y)) - qRed(expected.pixel(x, y))) > 60;
    // The two reds differ by 180, so a difference above 60 marks a clearly wrong pixel. Up to 383
    // of the 19200 may differ, which leaves room for the edges of squares only 5 pixels wide.
    EXPECT_LT(differing, 160 * 120 / 50);
}
