/*
 * Checks how an image element fits a small two-coloured picture into its box. The painting tests
 * set size, stretch mode and source on a fresh element, paint it once through paintIntoBox and
 * read single pixels back. Exact colours are compared, and full transparency stands for nothing
 * drawn.
 */
#include "platform/ui/ImageElement.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using platform::ui::ImageElement;
using platform::ui::Stretch;

namespace {

// A 20 x 10 picture: red left half, blue right half.
std::shared_ptr<QImage> wideRedBlue()
{
    auto picture = std::make_shared<QImage>(20, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture->setPixel(x, y, x < 10 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return picture;
}

// The box is the size of the canvas, not of the element, so a canvas larger than the element also
// shows what spills over.
QImage paintIntoBox(const ImageElement& element, QSize box)
{
    QImage canvas(box, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    element.paint(painter);
    return canvas;
}

} // namespace

TEST(ImageElementTest, NewElementHasNoSizeUniformStretchAndNoSource)
{
    const ImageElement element;
    // An unset size is NaN, which is unequal even to itself, so an equality check could not pass
    // here.
    EXPECT_TRUE(std::isnan(element.Width()));
    EXPECT_TRUE(std::isnan(element.Height()));
    EXPECT_EQ(element.Stretch(), Stretch::Uniform);
    EXPECT_FALSE(element.Source());
}

// A 20 x 10 picture in a 40 x 40 box, probed on the box's middle row and column.
TEST(ImageElementTest, StretchModesPlaceThePicture)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), none = qRgba(0, 0, 0, 0);
    struct Case {
        Stretch stretch;
        QRgb left, right; // (1, 20) and (38, 20)
        QRgb top, bottom; // (10, 1) and (10, 38)
    };
    // UniformToFill takes the larger ratio, max(40/20, 40/10) = 4. The 80 x 40 result starts at x
    // -20, which puts its colour border, 40 pixels in, at x 20.
    const Case cases[] = {
        {Stretch::None, none, none, none, none}, // 20 x 10 centred: (10..30, 15..25)
        {Stretch::Fill, red, blue, red, red}, // 40 x 40
        {Stretch::Uniform, red, blue, none, none}, // 40 x 20 centred: (0..40, 10..30)
        {Stretch::UniformToFill, red, blue, red, red}, // 80 x 40 centred, cut: red up to x 20, blue after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stretch));
        ImageElement element;
        element.SetWidth(40);
        element.SetHeight(40);
        element.SetStretch(c.stretch);
        element.SetSource(wideRedBlue());
        // The canvas leaves 20 spare pixels on the right and below. An uncut UniformToFill picture
        // would reach x 60 and colour the probe at (45, 20).
        const QImage shown = paintIntoBox(element, QSize(60, 60));
        EXPECT_EQ(shown.pixel(1, 20), c.left);
        EXPECT_EQ(shown.pixel(38, 20), c.right);
        EXPECT_EQ(shown.pixel(10, 1), c.top);
        EXPECT_EQ(shown.pixel(10, 38), c.bottom);
        EXPECT_EQ(shown.pixel(45, 20), none); // never outside its box
        EXPECT_EQ(shown.pixel(20, 45), none);
    }
    // None: the picture's own size, centred.
    ImageElement natural;
    natural.SetWidth(40);
    natural.SetHeight(40);
    natural.SetStretch(Stretch::None);
    natural.SetSource(wideRedBlue());
    const QImage shown = paintIntoBox(natural, QSize(40, 40));
    EXPECT_EQ(shown.pixel(11, 16), red);
    EXPECT_EQ(shown.pixel(28, 24), blue);
    // Column 9 and row 14 lie directly outside the picture, which begins at column 10 and row 15.
    EXPECT_EQ(shown.pixel(9, 20), none);
    EXPECT_EQ(shown.pixel(20, 14), none);
}

TEST(ImageElementTest, PaintsNothingWithoutSourceOrSize)
{
    // NaN is the width of an element that was never sized. Fill would cover the middle probe if
    // anything were drawn.
    for (const auto& [width, height, hasSource] : {std::tuple{40.0, 40.0, false}, std::tuple{std::nan(""), 40.0, true},
                                                   std::tuple{0.0, 40.0, true}, std::tuple{40.0, -1.0, true}}) {
        ImageElement element;
        element.SetWidth(width);
        element.SetHeight(height);
        element.SetStretch(Stretch::Fill);
        if (hasSource)
            element.SetSource(wideRedBlue());
        const QImage shown = paintIntoBox(element, QSize(40, 40));
        EXPECT_EQ(shown.pixel(20, 20), qRgba(0, 0, 0, 0)) << width << " x " << height;
    }
}
