/*
 * Checks what rectangles and ellipses look like, both as element properties and as rendered
 * pixels: dashes, gradient and picture fills, rounded corners, rotation, and the reduced copy used
 * for printing. Helpers make a red box with a black outline and read the fill back as an expected
 * brush type, so a wrong fallback shows as a wrong colour or a null pointer. Tests set fields on a
 * shape and then ask for a new element. Where two results could share the same properties by
 * chance, the element is drawn and single pixels are compared.
 */
#include "canvas/ShapeBrushes.h"
#include "canvas/XEllipse.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "platform/ui/RenderTarget.h"

#include "ObjectFixtures.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cmath>

using namespace Rad::Iviru::XCanvas;
using namespace platform::ui;

namespace {

template <typename Kind> std::shared_ptr<Kind> boxAt(double x, double y, double width, double height)
{
    auto shape = ObjectFixtures::placed<Kind>(x, y, width, height);
    shape->fillColor = QColor(Qt::red);
    shape->strokeColor = QColor(Qt::black);
    return shape;
}

// Gives null when the fill is another kind of brush, so a null check on the result is also a check
// of the brush type.
template <typename Brush> std::shared_ptr<Brush> fillOf(const Path& path)
{
    return std::dynamic_pointer_cast<Brush>(path.Fill.Get());
}

std::shared_ptr<QImage> bluePicture()
{
    auto picture = std::make_shared<QImage>(4, 4, QImage::Format_ARGB32);
    picture->fill(Qt::blue);
    return picture;
}

// Colours drawn with transparency are stored multiplied by their alpha, and pixel() returns them
// that way. Half-transparent blue is stored as blue 128 with alpha 128, and undoing this gives 255
// again for comparing with the plain colour.
QRgb straight(const QImage& picture, int x, int y)
{
    return qUnpremultiply(picture.pixel(x, y));
}

} // namespace

TEST(ShapeVisualsTest, DashPatternsByStyleName)
{
    struct Case {
        const char* style;
        std::optional<QList<double>> pattern;
    };
    // Lengths alternate between dash and gap, so each list has an even count. An unknown name, a
    // wrong case or no name at all gives an unbroken line, the same as Solid.
    const Case cases[] = {
        {"Solid", std::nullopt},
        {"Dash", QList<double>{3, 1}},
        {"Dot", QList<double>{1, 1}},
        {"Dash Dot", QList<double>{3, 1, 1, 1}},
        {"Dash Dot Dot", QList<double>{3, 1, 1, 1, 1, 1}},
        {"Long Dash", QList<double>{5, 2}},
        {"Long Short Dash", QList<double>{5, 1, 3, 1}},
        {"Very Long Dash", QList<double>{10, 3}},
        {"dash", std::nullopt}, // names compare exactly
        {"Dotted", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style ? c.style : "(none)");
        XRectangle shape;
        shape.strokeStyle = c.style ? QString::fromLatin1(c.style) : QString();
        EXPECT_EQ(shape.CreateDashArray(), c.pattern);
        const auto path = std::dynamic_pointer_cast<Path>(shape.GetNewElement());
        // The element must carry the same pattern as the function returns, including its absence.
        EXPECT_EQ(path->StrokeDashArray.Get(), c.pattern);
    }
}

TEST(ShapeVisualsTest, GradientStopsAndDirections)
{
    struct Ratio {
        double ratio, first, second;
    };
    // Up to 50 the second stop moves from 0.8 to 1 while the first stays at 0. Above 50 the first
    // moves from 0 to 0.2 while the second stays at 1. A ratio of 25 gives 0.8 + 0.2 * 25 / 50 =
    // 0.9, and 75 gives 0.2 * 25 / 50 = 0.1.
    for (const Ratio& r :
         {Ratio{0, 0, 0.8}, Ratio{25, 0, 0.9}, Ratio{50, 0, 1.0}, Ratio{75, 0.1, 1.0}, Ratio{100, 0.2, 1.0}}) {
        SCOPED_TRACE(r.ratio);
        const auto [first, second] = GradientStopOffsets(r.ratio);
        EXPECT_NEAR(first, r.first, 1e-12);
        EXPECT_NEAR(second, r.second, 1e-12);
    }
    struct Direction {
        const char* name;
        QPointF start, end;
    };
    // Start and end are fractions of the box, so they are the same for any size. The unknown name
    // "Sideways" falls back to horizontal.
    const Direction directions[] = {
        {"Horizontal", {0, 0}, {1, 0}},        {"Vertical", {0, 0}, {0, 1}}, {"Forward Diagonal", {0, 0}, {1, 1}},
        {"Backward Diagonal", {0, 1}, {1, 0}}, {"Sideways", {0, 0}, {1, 0}},
    };
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        auto shape = boxAt<XRectangle>(0, 0, 40, 20);
        shape->fillStyle = QStringLiteral("Gradient");
        shape->gradientDirection = QString::fromLatin1(d.name);
        shape->startColor = QColor(Qt::red);
        shape->endColor = QColor(Qt::blue);
        shape->GradientRatio = 0;
        shape->FillOpacity = 0.25;
        const auto path = std::dynamic_pointer_cast<Path>(shape->GetNewElement());
        const auto gradient = fillOf<LinearGradientBrush>(*path);
        ASSERT_TRUE(gradient);
        EXPECT_EQ(gradient->StartPoint, d.start);
        EXPECT_EQ(gradient->EndPoint, d.end);
        ASSERT_EQ(gradient->GradientStops.size(), 2);
        EXPECT_EQ(gradient->GradientStops[0].Color, QColor(Qt::red));
        EXPECT_EQ(gradient->GradientStops[0].Offset, 0);
        EXPECT_EQ(gradient->GradientStops[1].Color, QColor(Qt::blue));
        EXPECT_NEAR(gradient->GradientStops[1].Offset, 0.8, 1e-12);
        // The fill opacity goes to the brush and leaves the element at 1, so the outline is not
        // faded with it.
        EXPECT_EQ(gradient->Opacity, 0.25);
        EXPECT_EQ(path->Opacity(), 1.0);
    }
}

TEST(ShapeVisualsTest, TextureFillAndItsFallbacks)
{
    // The shape is gone once the lambda returns, so the path must keep its own hold on the picture
    // to be drawn later. Red fill and green font colour tell the two fallbacks apart.
    const auto withTexture = [](std::shared_ptr<QImage> picture) {
        auto shape = boxAt<XEllipse>(0, 0, 30, 30);
        shape->fillStyle = QStringLiteral("Image");
        shape->FontColor = QColor(Qt::green);
        shape->FillOpacity = 0.5;
        if (picture) {
            shape->fontTexturePaint = std::make_shared<XBackground>();
            shape->fontTexturePaint->SetBitmapImage(std::move(picture));
        }
        return std::dynamic_pointer_cast<Path>(shape->GetNewElement());
    };
    const auto picture = bluePicture();
    const auto textured = fillOf<ImageBrush>(*withTexture(picture));
    ASSERT_TRUE(textured);
    EXPECT_EQ(textured->ImageSource, picture);
    EXPECT_EQ(textured->Opacity, 0.5);

    // No texture record: the solid fill colour; a picture that cannot paint: the font colour.
    const auto none = fillOf<SolidColorBrush>(*withTexture(nullptr));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Color, QColor(Qt::red));
    // A record that has no picture counts as no texture and gives the fill colour. That differs
    // from a record holding a null image, tested next, which gives the font colour.
    auto emptyRecord = boxAt<XRectangle>(0, 0, 30, 30);
    emptyRecord->fillStyle = QStringLiteral("Image");
    emptyRecord->fontTexturePaint = std::make_shared<XBackground>();
    EXPECT_EQ(fillOf<SolidColorBrush>(*emptyRecord->DrawPath())->Color, QColor(Qt::red));
    const auto broken = fillOf<SolidColorBrush>(*withTexture(std::make_shared<QImage>()));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Color, QColor(Qt::green));
    EXPECT_EQ(broken->Opacity, 0.5);

    // Drawn, the picture fills the ellipse at the fill's opacity.
    const auto shown = withTexture(picture);
    const QImage drawn = RenderToImage(*shown, QSize(30, 30));
    // The mask drops the alpha byte, which is checked by itself on the next line: 0.5 * 255 is
    // 127.5, hence 128 give or take 1.
    EXPECT_EQ(straight(drawn, 15, 15) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_NEAR(qAlpha(drawn.pixel(15, 15)), 128, 1);
    // Pixel (1, 1) is in the box but outside the ellipse: its centre is 13.5 from the middle on
    // both axes, and with radii of 15 that gives 0.81 + 0.81, more than 1.
    EXPECT_EQ(qAlpha(drawn.pixel(1, 1)), 0);
}

TEST(ShapeVisualsTest, ClonePathIsTheReducedPrintCopy)
{
    auto shape = boxAt<XRectangle>(5, 5, 40, 20);
    shape->fillStyle = QStringLiteral("Gradient");
    shape->strokeStyle = QStringLiteral("Dot");
    shape->StrokeThickness = 3;
    shape->FillOpacity = 0.5;
    shape->rotated = true;
    shape->SetRotatedAngle(30);
    const auto drawnPath = shape->DrawPath();
    // The print copy drops the gradient and the rotation but keeps the dashes, thickness and size.
    const auto copy = shape->ClonePath();
    EXPECT_EQ(shape->path, drawnPath); // only DrawPath is remembered
    EXPECT_NE(copy, drawnPath);
    EXPECT_EQ(copy->Opacity(), 0.5); // the whole element, outline too
    EXPECT_FALSE(copy->RenderTransform());
    const auto fill = fillOf<SolidColorBrush>(*copy);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->Color, QColor(Qt::red));
    // The opacity has moved from the brush to the element. Left on both, it would be applied twice
    // and the inside would come out at a quarter.
    EXPECT_EQ(fill->Opacity, 1.0);
    EXPECT_EQ(copy->StrokeDashArray.Get(), (QList<double>{1, 1}));
    EXPECT_EQ(copy->StrokeThickness, 3);
    EXPECT_EQ(copy->Width(), 40);
    EXPECT_EQ(copy->Stretch, Stretch::Fill);

    // In DrawPath the fill opacity is the fill's alone: the outline stays opaque.
    shape->fillStyle = QStringLiteral("Solid");
    // Rotation and dots are switched off so that pixel (1, 10) surely falls on the 3 wide left
    // outline and (20, 10) on the inside. A gap in the dots or a turn would change what is
    // sampled.
    shape->rotated = false;
    shape->strokeStyle = QStringLiteral("Solid");
    const QImage drawn = RenderToImage(*shape->DrawPath(), QSize(40, 20));
    const QImage printed = RenderToImage(*shape->ClonePath(), QSize(40, 20));
    EXPECT_EQ(qAlpha(drawn.pixel(1, 10)), 255);
    EXPECT_NEAR(qAlpha(drawn.pixel(20, 10)), 128, 1);
    EXPECT_NEAR(qAlpha(printed.pixel(1, 10)), 128, 1);
    EXPECT_NEAR(qAlpha(printed.pixel(20, 10)), 128, 1);
}

TEST(ShapeVisualsTest, RoundedCornersFollowTheirFlagsAndRadii)
{
    struct Case {
        const char* name;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"all", true, true, true, true},
        {"none", false, false, false, false},
        {"top-left and bottom-right", true, false, false, true},
        {"top-right only", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = boxAt<XRectangle>(10, 20, 100, 50);
        shape->isRoundRect = true;
        shape->roundRectApplyTopLeft = c.topLeft;
        shape->roundRectApplyTopRight = c.topRight;
        shape->roundRectApplyBottomLeft = c.bottomLeft;
        shape->roundRectApplyBottomRight = c.bottomRight;
        const QPainterPath outline = shape->GetGeometry()->ToPath();
        // Rounding cuts corners away but must leave the outer size of the box unchanged.
        EXPECT_EQ(outline.boundingRect(), QRectF(10, 20, 100, 50));
        // A point 2 units in from each corner lies outside a rounded corner (radii 20 x 10) and inside a sharp one.
        EXPECT_EQ(outline.contains(QPointF(12, 22)), !c.topLeft);
        EXPECT_EQ(outline.contains(QPointF(108, 22)), !c.topRight);
        EXPECT_EQ(outline.contains(QPointF(12, 68)), !c.bottomLeft);
        EXPECT_EQ(outline.contains(QPointF(108, 68)), !c.bottomRight);
        EXPECT_TRUE(outline.contains(QPointF(60, 45)));
        // The quarter arc is 20 wide and 10 high: its middle lies on the ellipse about (30, 30) for the top left.
        const double s = std::sqrt(0.5);
        // Just inside the arc's middle, at about (16.2, 23.2), belongs to the shape in either
        // case. Just outside, at about (15.6, 22.6), belongs to it when the corner is sharp, so
        // the pair pins the arc to within 0.3 on each axis.
        EXPECT_TRUE(outline.contains(QPointF(30 - 20 * s + 0.3, 30 - 10 * s + 0.3)));
        EXPECT_EQ(outline.contains(QPointF(30 - 20 * s - 0.3, 30 - 10 * s - 0.3)), !c.topLeft);
    }
    // Without isRoundRect the flags do nothing; radii above half the box are used as they are.
    XRectangle plain;
    plain.width = 10;
    plain.height = 10;
    EXPECT_TRUE(std::dynamic_pointer_cast<RectangleGeometry>(plain.GetGeometry()));
    plain.isRoundRect = true;
    plain.roundRectRadiusX = 80;
    plain.roundRectRadiusY = 80;
    const auto figure = std::dynamic_pointer_cast<PathGeometry>(plain.GetGeometry());
    ASSERT_TRUE(figure);
    // The radius works as a percentage of the side: 80 on a side of 10 gives 8. The top edge
    // starts at 8 and ends at 10 - 8 = 2, so it runs backwards, which shows that the radii are not
    // cut to half the box.
    EXPECT_EQ(figure->Figures[0].StartPoint, QPointF(8, 0));
    EXPECT_EQ(std::get<LineSegment>(figure->Figures[0].Segments[0]).Point, QPointF(2, 0));
    EXPECT_EQ(std::get<ArcSegment>(figure->Figures[0].Segments[1]).Size, QSizeF(8, 8));
}

TEST(ShapeVisualsTest, ARotatedEllipseTurnsAboutItsBoxCentre)
{
    auto shape = boxAt<XEllipse>(10, 10, 60, 20);
    shape->rotated = true;
    shape->SetRotatedAngle(90);
    const auto path = shape->DrawPath();
    ASSERT_TRUE(path->RenderTransform());
    // The centre is relative to the element's own box, 60 / 2 and 20 / 2, and does not include the
    // shape's position of (10, 10).
    EXPECT_EQ(path->RenderTransform()->CenterX, 30);
    EXPECT_EQ(path->RenderTransform()->CenterY, 10);
    EXPECT_EQ(shape->x, 10); // the box is unchanged
    EXPECT_EQ(shape->width, 60);
    const QImage drawn = RenderToImage(*path, QSize(60, 20));
    // Turned by 90 degrees the ellipse is 20 wide and 60 high about (30, 10), so it covers x from
    // 20 to 40 and runs past the top edge. Pixel (5, 10), filled before the turn, is now empty.
    EXPECT_EQ(straight(drawn, 30, 1), qRgb(255, 0, 0)); // turned upright: it crosses the top edge
    EXPECT_EQ(qAlpha(drawn.pixel(5, 10)), 0);
}

TEST(ShapeVisualsTest, ACloneOwnsItsOwnTextureRecord)
{
    // The copies are made through the base type, so the test also covers that each kind passes the
    // texture record on in its own Clone.
    for (const std::shared_ptr<XShape>& source :
         std::vector<std::shared_ptr<XShape>>{std::make_shared<XRectangle>(), std::make_shared<XEllipse>()}) {
        SCOPED_TRACE(source->KindName().toStdString());
        source->fontTexturePaint = std::make_shared<XBackground>();
        source->fontTexturePaint->SetBitmapImage(bluePicture());
        source->fontTexturePaint->FillOpacity = 0.3;
        const auto copy = source->Clone();
        ASSERT_TRUE(copy->fontTexturePaint);
        EXPECT_NE(copy->fontTexturePaint, source->fontTexturePaint);
        // The record is copied but the picture inside it is shared: both records point at the same
        // image.
        EXPECT_EQ(copy->fontTexturePaint->GetBitmapImage(), source->fontTexturePaint->GetBitmapImage());
        EXPECT_EQ(copy->fontTexturePaint->FillOpacity, 0.3);
        source->fontTexturePaint->CleanUpResources(); // the source lets go; the copy still paints
        EXPECT_TRUE(copy->fontTexturePaint->GetBitmapImage());
    }
}
