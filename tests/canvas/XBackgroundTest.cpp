/*
 * Checks the ownership rules of a record that holds fill and stroke settings together with an
 * optional picture, a rotated picture, a stream and an image element. The settings are copied by a
 * clone, the pictures and the stream are shared with it, and the element is its own. Because the
 * stream is shared, it matters which call closes it: SetFileStream and CleanUpResources do, while
 * SetImage lets the old one go still open. After CleanUpResources the record has no element until
 * SetImage gives it a new one.
 */
#include "canvas/XBackground.h"

#include "support/QtPrinters.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using platform::ui::Stretch;
using Rad::Iviru::XCanvas::XBackground;

namespace {

// An opened buffer without data. The tests look at its identity and at whether it is open, so its
// content does not matter.
std::shared_ptr<QBuffer> openStream()
{
    auto stream = std::make_shared<QBuffer>();
    stream->open(QIODevice::ReadOnly);
    return stream;
}

// Left half red, right half blue.
std::shared_ptr<QImage> twoColourPicture()
{
    // A new QImage has undefined pixels, so both are written before use.
    auto picture = std::make_shared<QImage>(2, 1, QImage::Format_ARGB32);
    picture->setPixel(0, 0, qRgb(255, 0, 0));
    picture->setPixel(1, 0, qRgb(0, 0, 255));
    return picture;
}

// Colours are compared as 0xAARRGGBB numbers: the default fill is opaque white and the default
// stroke opaque black. Used for a new record and again after a clean-up, which must leave the
// settings alone.
void expectDefaultSettings(const XBackground& b)
{
    EXPECT_EQ(b.StrokeThickness, 0);
    EXPECT_EQ(b.FillOpacity, 1.0);
    EXPECT_EQ(b.FillColor.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(b.StrokeColor.rgba(), 0xFF000000u);
    EXPECT_EQ(b.FillStyle, QStringLiteral("Solid"));
    EXPECT_EQ(b.StrokeStyle, QStringLiteral("Solid"));
    EXPECT_EQ(b.GradientRatio, 50.0);
    EXPECT_EQ(b.GradientDirection, QStringLiteral("Horizontal"));
    EXPECT_EQ(b.GradientStartColor.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(b.GradientStopColor.rgba(), 0xFF4682B4u);
    EXPECT_TRUE(b.BackgroundFileName.isNull());
}

void expectEmptyElement(const std::shared_ptr<platform::ui::ImageElement>& element)
{
    // A failed assertion leaves this helper only, and the calling test goes on. It is needed here
    // because the next lines dereference the pointer.
    ASSERT_TRUE(element);
    EXPECT_FALSE(element->Source());
    // NaN marks a size that was never set. It is unequal even to itself, so it has to be tested
    // with isnan and not by comparison.
    EXPECT_TRUE(std::isnan(element->Width()));
    EXPECT_TRUE(std::isnan(element->Height()));
}

} // namespace

TEST(XBackgroundTest, NewRecordHasTheDefaultsAndNoPicture)
{
    const XBackground b;
    expectDefaultSettings(b);
    EXPECT_FALSE(b.fileStream);
    EXPECT_FALSE(b.GetFileStream());
    EXPECT_FALSE(b.GetBitmapImage());
    EXPECT_FALSE(b.GetRotatedBitmapImage());
    expectEmptyElement(b.GetImage());
}

TEST(XBackgroundTest, CloneCarriesSettingsAndSharesPictureAndStream)
{
    XBackground source;
    // The settings from here on differ from their defaults, so one that Clone forgot would show up
    // as a default in the copy.
    source.StrokeThickness = 3;
    source.FillOpacity = 0.4;
    source.FillColor = QColor::fromRgba(0x80102030u);
    source.StrokeColor = QColor::fromRgba(0xFF405060u);
    source.FillStyle = QStringLiteral("Image");
    source.StrokeStyle = QStringLiteral("Dash Dot");
    source.GradientRatio = 20;
    source.GradientDirection = QStringLiteral("Backward Diagonal");
    source.GradientStartColor = QColor::fromRgba(0xFF708090u);
    source.GradientStopColor = QColor::fromRgba(0xFFA0B0C0u);
    source.BackgroundFileName = QStringLiteral("paper.png");
    const auto stream = openStream();
    source.SetImage(twoColourPicture(), stream, 400, 300);
    source.SetRotatedBitmapImage(std::make_shared<QImage>(1, 2, QImage::Format_ARGB32));

    const std::shared_ptr<XBackground> copy = source.Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->StrokeThickness, 3);
    EXPECT_EQ(copy->FillOpacity, 0.4);
    EXPECT_EQ(copy->FillColor, source.FillColor);
    EXPECT_EQ(copy->StrokeColor, source.StrokeColor);
    EXPECT_EQ(copy->FillStyle, QStringLiteral("Image"));
    EXPECT_EQ(copy->StrokeStyle, QStringLiteral("Dash Dot"));
    EXPECT_EQ(copy->GradientRatio, 20);
    EXPECT_EQ(copy->GradientDirection, QStringLiteral("Backward Diagonal"));
    EXPECT_EQ(copy->GradientStartColor, source.GradientStartColor);
    EXPECT_EQ(copy->GradientStopColor, source.GradientStopColor);
    EXPECT_EQ(copy->BackgroundFileName, QStringLiteral("paper.png"));

    // The same objects, not copies of them.
    EXPECT_EQ(copy->GetBitmapImage(), source.GetBitmapImage());
    EXPECT_EQ(copy->GetRotatedBitmapImage(), source.GetRotatedBitmapImage());
    EXPECT_EQ(copy->fileStream, stream);
    // Its own element, which shows nothing yet.
    EXPECT_NE(copy->GetImage(), source.GetImage());
    expectEmptyElement(copy->GetImage());

    // The stream is shared: releasing the copy closes it for the source too.
    copy->CleanUpResources();
    EXPECT_FALSE(source.fileStream->isOpen());
    // CleanUpResources dropped the copy's pointer to the picture. The source still holds its own,
    // so the picture survives where the stream's open state did not.
    EXPECT_TRUE(source.GetBitmapImage());
}

TEST(XBackgroundTest, SetFileStreamClosesOnlyAStreamItLetsGo)
{
    XBackground b;
    b.SetFileStream(nullptr); // nothing held: nothing to close

    const auto first = openStream();
    b.SetFileStream(first);
    EXPECT_EQ(b.GetFileStream(), first);
    EXPECT_TRUE(first->isOpen());

    // Closing the held stream before noticing that the new one is the same would leave the record
    // with a closed stream.
    b.SetFileStream(first); // the same stream again
    EXPECT_TRUE(first->isOpen());
    EXPECT_EQ(b.GetFileStream(), first);

    const auto second = openStream();
    b.SetFileStream(second);
    EXPECT_FALSE(first->isOpen());
    EXPECT_TRUE(second->isOpen());
    EXPECT_EQ(b.GetFileStream(), second);

    // Setting null also lets go of the held stream, so it is closed as with any other replacement.
    b.SetFileStream(nullptr);
    EXPECT_FALSE(second->isOpen());
    EXPECT_FALSE(b.GetFileStream());
}

TEST(XBackgroundTest, CleanUpForgetsPicturesAndElementAndKeepsSettings)
{
    for (const bool withStream : {false, true}) {
        SCOPED_TRACE(withStream ? "with a stream" : "without a stream");
        XBackground b;
        const auto stream = withStream ? openStream() : nullptr;
        // The picture is passed as a temporary, so the test keeps no owner of it. A local shared
        // pointer would hold it alive and defeat the check below.
        b.SetImage(twoColourPicture(), stream, 10, 20);
        b.SetRotatedBitmapImage(twoColourPicture());
        // Watches the picture without owning it. It expires only if the record and its element
        // have both let go of it.
        std::weak_ptr<QImage> picture = b.GetBitmapImage();

        b.CleanUpResources();
        expectDefaultSettings(b);
        EXPECT_FALSE(b.GetFileStream());
        EXPECT_FALSE(b.GetBitmapImage());
        EXPECT_FALSE(b.GetRotatedBitmapImage());
        // A new record has an empty element, but a released one has none at all, so code using
        // GetImage after a clean-up must expect null.
        EXPECT_FALSE(b.GetImage());
        EXPECT_TRUE(picture.expired()); // its memory is freed at once
        if (stream) {
            EXPECT_FALSE(stream->isOpen());
        }
    }
}

TEST(XBackgroundTest, SetImageShowsTheBitmapStretchedToTheSize)
{
    XBackground b;
    const auto first = openStream();
    b.SetFileStream(first);

    const auto picture = twoColourPicture();
    const auto stream = openStream();
    b.SetImage(picture, stream, 400, 300);
    EXPECT_TRUE(first->isOpen()); // let go, not closed: a clone may still read it
    EXPECT_EQ(b.GetFileStream(), stream);
    EXPECT_EQ(b.GetBitmapImage(), picture);

    const auto element = b.GetImage();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Width(), 400);
    EXPECT_EQ(element->Height(), 300);
    EXPECT_EQ(element->Stretch(), Stretch::Fill);
    EXPECT_EQ(element->Source(), picture);

    QImage canvas(400, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read, so the drawing on the image
        // is finished.
        QPainter painter(&canvas);
        element->paint(painter);
    }
    // Two pixels stretched over the whole box, each to one half.
    for (const QPoint p : {QPoint(0, 0), QPoint(150, 299), QPoint(190, 150)})
        EXPECT_EQ(canvas.pixel(p), qRgb(255, 0, 0)) << p.x() << "," << p.y();
    // The colours meet at x = 200. The nearest samples, 190 and 210, keep ten pixels away from
    // that edge.
    for (const QPoint p : {QPoint(399, 0), QPoint(250, 299), QPoint(210, 150)})
        EXPECT_EQ(canvas.pixel(p), qRgb(0, 0, 255)) << p.x() << "," << p.y();
}

TEST(XBackgroundTest, SetImageOnAReleasedRecordGivesItANewElement)
{
    XBackground b;
    b.CleanUpResources();
    ASSERT_FALSE(b.GetImage());

    const auto picture = twoColourPicture();
    b.SetImage(picture, nullptr, 40, 30);
    ASSERT_TRUE(b.GetImage());
    EXPECT_EQ(b.GetImage()->Width(), 40);
    EXPECT_EQ(b.GetImage()->Source(), picture);
}
