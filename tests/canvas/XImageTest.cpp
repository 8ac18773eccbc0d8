/*
 * Checks how a picture object exchanges or copies its element while it is on a canvas.
 * ReplaceImage builds a new element and puts it at the old one's place among the canvas children,
 * with its position, z-index and visible adorners restored. GetCloneElement builds another element
 * for printing and must leave the shown one in place. Drawn pixels confirm that the result looks
 * as the properties say.
 */
#include "canvas/XImage.h"
#include "platform/ui/RenderTarget.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Rad::Iviru::XCanvas;
using platform::ui::Canvas;
using platform::ui::UIElement;

namespace {

// The using declarations make these inherited members public here, so the test can look for them
// among the canvas children.
struct PictureProbe : XImage {
    using XImage::adornerElement;
    using XImage::element;
    using XImage::handlesElement;
    using XImage::rotationHandlesElement;
    using XImage::rotationPointHandlesElement;
};

// The fill is needed because a new QImage has undefined pixels, and one colour makes any sampled
// point valid.
std::shared_ptr<QImage> filled(QColor colour)
{
    auto picture = std::make_shared<QImage>(8, 4, QImage::Format_ARGB32);
    picture->fill(colour);
    return picture;
}

} // namespace

TEST(XImageTest, ReplaceImageSwapsThePictureOnTheCanvasWithItsAdorners)
{
    auto canvas = std::make_shared<Canvas>();
    canvas->SetWidth(100);
    canvas->SetHeight(100);
    auto other = std::make_shared<platform::ui::ImageElement>();
    // An unrelated element goes in first, so the picture sits at index 1. An element merely put
    // back at the front would be noticed.
    canvas->Children().Append(other);

    PictureProbe picture;
    picture.x = 10;
    picture.y = 20;
    picture.width = 40;
    picture.height = 20;
    picture.zIndex = 60;
    picture.MainCanvas = canvas;
    picture.SetImage(filled(Qt::red), nullptr);
    picture.AddShapeToCanvas();
    picture.SetupZIndex(60);
    // The outline and the handles are shown; the rotation adorners are not.
    canvas->Children().Append(picture.adornerElement);
    canvas->Children().Append(picture.handlesElement);
    // Holding the old element keeps it alive after its removal, so the new one cannot get the same
    // address and the comparison by pointer is sound.
    const std::shared_ptr<UIElement> old = picture.GetElement();

    const auto stream = std::make_shared<QBuffer>();
    const auto blue = filled(Qt::blue);
    picture.ReplaceImage(blue, stream);

    const std::shared_ptr<UIElement> fresh = picture.GetElement();
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(canvas->Children().Contains(old));
    EXPECT_EQ(picture.bitmapImage->Full(), blue);
    EXPECT_EQ(picture.fileStream, stream);
    // The other element, the picture and its two shown adorners make four. Adding the hidden
    // rotation adorners would raise the count.
    ASSERT_EQ(canvas->Children().Count(), 4);
    EXPECT_EQ(canvas->Children().at(0), other);
    EXPECT_EQ(canvas->Children().at(1), fresh);
    EXPECT_EQ(canvas->Children().at(2), picture.adornerElement);
    EXPECT_EQ(canvas->Children().at(3), picture.handlesElement);
    EXPECT_FALSE(canvas->Children().Contains(picture.rotationHandlesElement));
    EXPECT_EQ(Canvas::GetLeft(*fresh), 10);
    EXPECT_EQ(Canvas::GetTop(*fresh), 20);
    EXPECT_EQ(Canvas::GetZIndex(*fresh), 60);

    const QImage drawn = platform::ui::RenderToImage(*canvas, QSize(100, 100));
    // The centre of the box: 10 + 40 / 2 and 20 + 20 / 2 give (30, 30), where opaque blue must
    // have replaced the red.
    EXPECT_EQ(drawn.pixel(30, 30), 0xFF0000FFu);

    // Off any canvas the picture is still swapped and the element rebuilt.
    PictureProbe loose;
    loose.width = 8;
    loose.height = 4;
    loose.ReplaceImage(blue, stream);
    EXPECT_EQ(loose.bitmapImage->Full(), blue);
    EXPECT_TRUE(loose.GetElement());
}

TEST(XImageTest, PrintCopyLeavesTheShownElement)
{
    PictureProbe picture;
    picture.width = 8;
    picture.height = 4;
    picture.FillOpacity = 0.4;
    picture.SetImage(filled(Qt::red), nullptr);
    const std::shared_ptr<UIElement> shown = picture.GetElement();
    const auto copy = picture.GetCloneElement();
    EXPECT_NE(copy, shown);
    EXPECT_EQ(picture.GetElement(), shown);
    EXPECT_EQ(picture.GetImage(), copy); // the copy became the image element
    EXPECT_EQ(copy->Opacity(), 0.4);
    // An opacity of 0.4 over 255 levels gives 102, with one level allowed for rounding.
    EXPECT_NEAR(qAlpha(platform::ui::RenderToImage(*copy, QSize(8, 4)).pixel(4, 2)), 102, 1);
}
