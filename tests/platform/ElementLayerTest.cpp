/*
 * Builds small element trees, draws them into images and compares single pixels with values worked
 * out by hand; sizes, child rectangles and path outlines are checked directly. Most drawing goes
 * through RenderToImage, while the scene tests put elements into an ElementScene or a plain
 * QGraphicsScene to check who owns them, where they are found and when they repaint. Elements are
 * held by shared pointers, so a scene must let go of them and never delete them. Text sizes come
 * either from a replaceable measurer with fixed widths or from real fonts, so some text tests
 * depend on the fonts installed.
 */
#include "platform/ui/Border.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ElementScene.h"
#include "platform/ui/Path.h"
#include "platform/ui/RenderTarget.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBlock.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform::ui;

namespace {

constexpr QRgb Red = 0xFFFF0000u;
constexpr QRgb Blue = 0xFF0000FFu;
constexpr QRgb Black = 0xFF000000u;
// Fully transparent, which is what a pixel reads as when nothing was drawn on it.
constexpr QRgb None = 0x00000000u;

std::shared_ptr<SolidColorBrush> solid(QRgb colour, double opacity = 1.0)
{
    auto brush = std::make_shared<SolidColorBrush>(QColor::fromRgba(colour));
    // Kept apart from the colour's own alpha, so a test can make an opaque colour with a
    // translucent brush.
    brush->Opacity = opacity;
    return brush;
}

template <typename Element> std::shared_ptr<Element> sized(double width, double height)
{
    auto element = std::make_shared<Element>();
    element->SetWidth(width);
    element->SetHeight(height);
    return element;
}

// The colour channels of a premultiplied pixel brought back to straight colour.
QColor pixelAt(const QImage& picture, int x, int y)
{
    // Half opaque red is stored as alpha 128 and red 128; dividing by the alpha brings red back to
    // 255, so colours can be compared whatever the opacity.
    return QColor::fromRgba(qUnpremultiply(picture.pixel(x, y)));
}

} // namespace

// A scene deletes its top-level items when it goes; elements are held shared and must survive it.
TEST(ElementSceneTest, DestroyingASceneLeavesSharedElementsAlive)
{
    const auto canvas = sized<Canvas>(50, 50);
    const auto box = sized<Rectangle>(10, 10);
    const auto held = sized<Ellipse>(5, 5);
    canvas->Children().Append(box);
    {
        ElementScene scene;
        // The canvas goes in by plain addItem and the other element by AddElement, so that both
        // ways of adding are covered when the scene goes.
        scene.addItem(canvas.get());
        scene.AddElement(held);
        QGraphicsView view(&scene); // a view on it, as the designer has
        EXPECT_EQ(box->scene(), &scene);
        EXPECT_EQ(held->scene(), &scene);
    }
    // The box was only in the scene as the canvas's child, so it must leave with the canvas but
    // keep its parent, as checked below.
    EXPECT_FALSE(canvas->scene());
    EXPECT_FALSE(box->scene());
    EXPECT_FALSE(held->scene());
    EXPECT_EQ(box->parentItem(), canvas.get());
    box->SetWidth(12); // all still alive (ASan would report a use after free)
    EXPECT_EQ(canvas->Children().Count(), 1);
}

TEST(ElementSceneTest, APlainSceneCannotTakeAnElementAsItsOwn)
{
    const auto canvas = sized<Canvas>(50, 50);
    const auto box = sized<Rectangle>(10, 10);
    canvas->Children().Append(box);
    {
        QGraphicsScene scene;
        scene.addItem(canvas.get());
        // The element turns the plain scene down. If it stayed, the scene's destructor would
        // delete an object that shared pointers also own.
        EXPECT_FALSE(canvas->scene());
        EXPECT_FALSE(box->scene());
    }
    EXPECT_EQ(box->parentItem(), canvas.get());
}

TEST(ElementSceneTest, RemovingAnAddedElementLetsGoOfIt)
{
    auto element = sized<Rectangle>(3, 3);
    std::weak_ptr<Rectangle> watch = element;
    ElementScene scene;
    scene.AddElement(element);
    // From here the scene's reference is the only one left, so the weak pointer tells whether the
    // scene has let go.
    element.reset();
    ASSERT_FALSE(watch.expired()); // the scene holds it
    // The pointer made by lock() lives only to the end of this statement, so it does not keep the
    // element alive for the next check.
    EXPECT_TRUE(scene.RemoveElement(watch.lock()));
    EXPECT_TRUE(watch.expired());
    // An element the scene does not hold is answered with false.
    EXPECT_FALSE(scene.RemoveElement(std::make_shared<Rectangle>()));

    // Clearing deletes the scene's own items and lets elements go.
    const auto kept = sized<Rectangle>(3, 3);
    // One item of each kind: an element that the test owns, and a rectangle that the scene made
    // and has to delete.
    scene.addItem(kept.get());
    scene.addRect(0, 0, 5, 5);
    scene.clear();
    EXPECT_TRUE(scene.items().isEmpty());
    EXPECT_FALSE(kept->scene());
    kept->SetWidth(4);
}

// A field changed after the element is in the scene moves it in the scene's index, or the scene would keep
// looking for it where it was.
TEST(ElementSceneTest, FieldsChangedAfterPlacementReachTheScene)
{
    ElementScene scene;
    const auto path = std::make_shared<Path>();
    path->Data = std::make_shared<RectangleGeometry>(QRectF(0, 0, 10, 10));
    path->Fill = solid(Red);
    scene.AddElement(path);
    // items() asks the scene's index and not the element, so it finds the path only where the
    // index believes it to be.
    EXPECT_EQ(scene.items(QPointF(5, 5)).size(), 1);
    EXPECT_TRUE(scene.items(QPointF(150, 150)).isEmpty());
    // Assigning the field is all the test does; no update call follows, so the assignment itself
    // has to tell the scene.
    path->Data = std::make_shared<RectangleGeometry>(QRectF(100, 100, 100, 100));
    EXPECT_EQ(scene.items(QPointF(150, 150)).size(), 1);
    path->Stroke = solid(Black);
    path->StrokeThickness = 40; // the stroke reaches 20 beyond the geometry
    // The left edge at 100 now reaches out to 80, so x = 85 is hit although it lies outside the
    // geometry.
    EXPECT_EQ(scene.items(QPointF(85, 150)).size(), 1);
}

TEST(ShapeTest, RectangleAndEllipseDrawTheirStrokeInsideTheBox)
{
    const auto rectangle = sized<Rectangle>(20, 10);
    rectangle->Fill = solid(Red);
    rectangle->Stroke = solid(Blue);
    // Drawn inside the box, the line covers columns 0 and 1 on the left, so column 2 is the first
    // with the fill. A stroke centred on the edge would cover only column 0.
    rectangle->StrokeThickness = 2;
    const QImage drawn = RenderToImage(*rectangle, QSize(20, 10));
    EXPECT_EQ(drawn.pixel(0, 0), Blue);
    EXPECT_EQ(drawn.pixel(19, 9), Blue);
    EXPECT_EQ(drawn.pixel(1, 5), Blue);
    EXPECT_EQ(drawn.pixel(2, 5), Red);
    EXPECT_EQ(drawn.pixel(10, 5), Red);

    const auto ellipse = sized<Ellipse>(20, 10);
    ellipse->Fill = solid(Red);
    const QImage oval = RenderToImage(*ellipse, QSize(20, 10));
    EXPECT_EQ(oval.pixel(10, 5), Red);
    // The corners of the box lie outside the oval and stay untouched.
    EXPECT_EQ(oval.pixel(0, 0), None);
    EXPECT_EQ(oval.pixel(19, 9), None);
}

TEST(ShapeTest, RoundedRectangleCutsItsCorners)
{
    const auto rectangle = sized<Rectangle>(40, 40);
    rectangle->Fill = solid(Red);
    rectangle->RadiusX = 10;
    rectangle->RadiusY = 10;
    const QImage drawn = RenderToImage(*rectangle, QSize(40, 40));
    // The middle of this pixel, (1.5, 1.5), is about 12 from the corner circle's centre (10, 10),
    // outside its radius of 10.
    EXPECT_EQ(drawn.pixel(1, 1), None);
    EXPECT_EQ(drawn.pixel(38, 38), None);
    EXPECT_EQ(drawn.pixel(20, 1), Red);
    EXPECT_EQ(drawn.pixel(5, 5), Red); // inside the quarter circle of radius 10 about (10, 10)
}

TEST(ShapeTest, LineRunsBetweenItsPointsWithFlatEnds)
{
    auto line = sized<Line>(20, 10);
    line->X1 = 2;
    line->Y1 = 5;
    line->X2 = 18;
    line->Y2 = 5;
    line->Stroke = solid(Black);
    // Two units to each side of y = 5, so rows 3 to 6 are inked and row 2 is not.
    line->StrokeThickness = 4;
    const QImage drawn = RenderToImage(*line, QSize(20, 10));
    EXPECT_EQ(drawn.pixel(2, 4), Black);
    // The line ends at x = 18, so column 17 is the last one inked.
    EXPECT_EQ(drawn.pixel(17, 6), Black);
    EXPECT_EQ(drawn.pixel(1, 5), None); // flat caps end at the points
    EXPECT_EQ(drawn.pixel(18, 5), None);
    EXPECT_EQ(drawn.pixel(10, 2), None);
}

TEST(PathGeometryTest, FiguresOfLinesAndArcs)
{
    // A half disc: from (0, 10) along a clockwise half circle of radius 10 to (20, 10), closed along y = 10.
    PathGeometry geometry;
    PathFigure figure;
    figure.StartPoint = QPointF(0, 10);
    // The ends are 20 apart and the radius is 10, so the arc is exactly half a circle about (10,
    // 10).
    figure.Segments.append(ArcSegment{QPointF(20, 10), QSizeF(10, 10), 0, false, SweepDirection::Clockwise});
    figure.IsClosed = true;
    geometry.Figures.append(figure);
    const QPainterPath half = geometry.ToPath();
    EXPECT_NEAR(half.boundingRect().top(), 0, 1e-6); // clockwise on screen goes up first
    EXPECT_NEAR(half.boundingRect().bottom(), 10, 1e-6);
    EXPECT_TRUE(half.contains(QPointF(10, 1)));
    EXPECT_FALSE(half.contains(QPointF(10, 11)));

    // The same ends counter-clockwise bulge downwards; the large arc of a smaller circle goes all the way.
    geometry.Figures[0].Segments[0] =
        ArcSegment{QPointF(20, 10), QSizeF(10, 10), 0, false, SweepDirection::Counterclockwise};
    // The lower half of the same circle reaches y = 10 + 10 = 20.
    EXPECT_NEAR(geometry.ToPath().boundingRect().bottom(), 20, 1e-6);

    // Radii too small to reach are scaled up; a zero radius draws a straight line.
    geometry.Figures[0].Segments[0] = ArcSegment{QPointF(20, 10), QSizeF(1, 1), 0, false, SweepDirection::Clockwise};
    // The radius of 1 grows to 10, half the distance between the ends, which gives the first half
    // circle again with its top at 0.
    EXPECT_NEAR(geometry.ToPath().boundingRect().top(), 0, 1e-6);
    // With the straight arc this is a triangle of (0, 10), (20, 10) and (20, 0), whose long side
    // is y = 10 - x / 2. At x = 15 that side is at 7.5 - 5 = 2.5, so (15, 8) is inside; at x = 5
    // it is at 7.5, so (5, 2) is above it and outside.
    geometry.Figures[0].Segments = {LineSegment{QPointF(20, 10)}, LineSegment{QPointF(20, 0)},
                                    ArcSegment{QPointF(0, 10), QSizeF(0, 0), 0, false, SweepDirection::Clockwise}};
    const QPainterPath triangle = geometry.ToPath();
    EXPECT_TRUE(triangle.contains(QPointF(15, 8)));
    EXPECT_FALSE(triangle.contains(QPointF(5, 2)));
}

TEST(BrushTest, GradientRunsAlongRelativePointsAndPads)
{
    const auto rectangle = sized<Rectangle>(100, 10);
    // Over a width of 100 the stops fall at x = 20 and x = 60, so x = 40 is halfway between the
    // colours.
    rectangle->Fill = std::make_shared<LinearGradientBrush>(
        QPointF(0, 0), QPointF(1, 0), QList<GradientStop>{{QColor::fromRgba(Red), 0.2}, {QColor::fromRgba(Blue), 0.6}});
    const QImage drawn = RenderToImage(*rectangle, QSize(100, 10));
    EXPECT_EQ(drawn.pixel(5, 5), Red); // before the first stop: its colour
    EXPECT_EQ(drawn.pixel(95, 5), Blue); // after the last
    const QColor middle = pixelAt(drawn, 40, 5);
    EXPECT_NEAR(middle.red(), 128, 4);
    EXPECT_NEAR(middle.blue(), 128, 4);

    // On a wide box a diagonal gradient follows the box's proportions: the corners of the other diagonal
    // are the middle colour.
    const auto wide = sized<Rectangle>(200, 20);
    wide->Fill = std::make_shared<LinearGradientBrush>(
        QPointF(0, 0), QPointF(1, 1), QList<GradientStop>{{QColor::fromRgba(Red), 0}, {QColor::fromRgba(Blue), 1}});
    const QImage diagonal = RenderToImage(*wide, QSize(200, 20));
    // In relative terms the corner (1, 0) projects onto the middle of the line from (0, 0) to (1,
    // 1). Measured at right angles on the real 200 by 20 box it would fall at about 0.99, almost
    // pure blue.
    EXPECT_NEAR(pixelAt(diagonal, 199, 0).red(), 128, 8);
    EXPECT_NEAR(pixelAt(diagonal, 0, 19).red(), 128, 8);
}

TEST(BrushTest, EachBrushHasItsOwnOpacityApartFromTheElement)
{
    // Stretched over 20 columns each of the two pixels covers ten, so columns 2 and 17 are well
    // away from where the colours meet.
    auto picture = std::make_shared<QImage>(2, 1, QImage::Format_ARGB32);
    picture->setPixel(0, 0, Red);
    picture->setPixel(1, 0, Blue);
    auto texture = std::make_shared<ImageBrush>(picture);
    texture->Opacity = 0.5;
    const auto rectangle = sized<Rectangle>(20, 10);
    rectangle->Fill = texture;
    const QImage drawn = RenderToImage(*rectangle, QSize(20, 10));
    EXPECT_NEAR(qAlpha(drawn.pixel(2, 5)), 128, 1);
    EXPECT_EQ(pixelAt(drawn, 2, 5).red(), 255);
    EXPECT_EQ(pixelAt(drawn, 17, 5).blue(), 255);

    // Element opacity 0.5 over a brush of opacity 0.5: a quarter.
    texture->Opacity = 1.0;
    // A new brush replaces the picture, so only these two opacities multiply: 0.5 * 0.5 * 255 is
    // about 64.
    rectangle->Fill = solid(Red, 0.5);
    rectangle->SetOpacity(0.5);
    EXPECT_NEAR(qAlpha(RenderToImage(*rectangle, QSize(20, 10)).pixel(10, 5)), 64, 1);
}

// The element's opacity applies to what it draws as a whole: its stroke does not let its fill show through.
TEST(BrushTest, ElementOpacityTreatsTheElementAsOneLayer)
{
    const auto rectangle = sized<Rectangle>(20, 20);
    rectangle->Fill = solid(Red);
    rectangle->Stroke = solid(Blue);
    rectangle->StrokeThickness = 4;
    rectangle->SetOpacity(0.5);
    const QImage drawn = RenderToImage(*rectangle, QSize(20, 20));
    const QColor edge = pixelAt(drawn, 3, 10); // the stroke's inner half lies over the fill
    EXPECT_NEAR(edge.alpha(), 128, 1);
    // If the opacity were applied to fill and stroke one after the other, the red below would show
    // through the half opaque blue, and this would not be 0.
    EXPECT_EQ(edge.red(), 0);
    EXPECT_EQ(edge.blue(), 255);
}

TEST(RenderTargetTest, RendersACanvasAtAPixelSizeAndDpi)
{
    const auto canvas = sized<Canvas>(96, 48); // one inch by half an inch
    const auto back = sized<Rectangle>(96, 48);
    back->Fill = solid(0xFFFFFFFFu);
    const auto front = sized<Rectangle>(10, 10);
    front->Fill = solid(Red);
    const auto under = sized<Rectangle>(10, 10);
    under->Fill = solid(Blue);
    canvas->Children().Append(back);
    canvas->Children().Append(front);
    canvas->Children().Append(under);
    Canvas::SetLeft(*front, 48);
    Canvas::SetTop(*front, 24);
    Canvas::SetLeft(*under, 53);
    Canvas::SetTop(*under, 29);
    // Children are stacked by z index before their order of adding, so this one goes beneath the
    // front box although it was added later.
    Canvas::SetZIndex(*under, -1);
    // Has to be lower still, or the white background would hide the blue box at -1.
    Canvas::SetZIndex(*back, -2);

    const QImage label = RenderToImage(*canvas, 300.0);
    // 96 units are one inch, so 300 dpi gives 96 * 300 / 96 = 300 pixels across and 150 down.
    EXPECT_EQ(label.size(), QSize(300, 150));
    // The resolution travels with the image, in dots per metre: 300 / 0.0254 is about 11811.
    EXPECT_EQ(label.dotsPerMeterX(), 11811); // 300 dpi
    EXPECT_EQ(label.pixel(160, 85), Red); // (51.2, 27.2) in canvas units: the front box
    EXPECT_EQ(label.pixel(190, 105), Blue); // (60.8, 33.6): only the box under it
    EXPECT_EQ(label.pixel(5, 5), 0xFFFFFFFFu);

    const QImage stretched = RenderToImage(*canvas, QSize(48, 48));
    // Pixel (26, 26) is (52, 26) on the canvas, inside the front box, which spans 48 to 58 across
    // and 24 to 34 down.
    EXPECT_EQ(stretched.pixel(26, 26), Red); // x halved, y as it was
    // Sizes that cannot be drawn give a null image: an empty one, one with too long a side, one
    // with too many pixels in all, and a resolution that would need a billion pixels across.
    EXPECT_TRUE(RenderToImage(*canvas, QSize(0, 10)).isNull());
    EXPECT_TRUE(RenderToImage(*canvas, QSize(40000, 10)).isNull());
    EXPECT_TRUE(RenderToImage(*canvas, QSize(20000, 20000)).isNull()); // 1.6 GB
    EXPECT_TRUE(RenderToImage(*canvas, 1e9).isNull());
}

TEST(RenderTargetTest, ARotatedElementTurnsAboutItsCentre)
{
    const auto bar = sized<Rectangle>(40, 40);
    // Two stops at the same place make a hard edge at the middle, so each half has one plain
    // colour to look for.
    bar->Fill = std::make_shared<LinearGradientBrush>(
        QPointF(0, 0), QPointF(1, 0), QList<GradientStop>{{QColor::fromRgba(Red), 0.5}, {QColor::fromRgba(Blue), 0.5}});
    // With y pointing down, 90 degrees takes (5, 20) to (20, 5) about the centre (20, 20), so the
    // left side ends up on top.
    bar->SetRenderTransform(RotateTransform{90, 20, 20});
    const QImage drawn = RenderToImage(*bar, QSize(40, 40));
    EXPECT_EQ(drawn.pixel(20, 5), Red); // the left half turned up
    EXPECT_EQ(drawn.pixel(20, 35), Blue);
}

TEST(BorderTest, BackgroundLineAndChildAlignment)
{
    const auto border = sized<Border>(40, 20);
    border->Background = solid(Red);
    border->BorderBrush = solid(Blue);
    border->BorderThickness = Thickness(2);
    const auto child = sized<Rectangle>(10, 6);
    child->Fill = solid(Black);
    border->SetChild(child);

    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        QRectF expected;
    };
    // The line of 2 leaves a slot of 36 by 16 at (2, 2). Centred, the child starts at 2 + (36 -
    // 10) / 2 = 15 and 2 + (16 - 6) / 2 = 7; right and bottom give 38 - 10 = 28 and 18 - 6 = 12.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, QRectF(2, 2, 10, 6)},
        {HorizontalAlignment::Center, VerticalAlignment::Center, QRectF(15, 7, 10, 6)},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, QRectF(28, 12, 10, 6)},
        {HorizontalAlignment::Stretch, VerticalAlignment::Stretch, QRectF(15, 7, 10, 6)}, // sized: centred
    };
    for (const Case& c : cases) {
        child->SetHorizontalAlignment(c.horizontal);
        child->SetVerticalAlignment(c.vertical);
        EXPECT_EQ(border->ChildRect(QSizeF(40, 20)), c.expected);
    }
    // Without a size the child fills the slot inside the line.
    const auto filler = std::make_shared<Rectangle>();
    filler->Fill = solid(Black);
    border->SetChild(filler);
    // The slot is 40 - 2 * 2 wide and 20 - 2 * 2 high.
    EXPECT_EQ(border->ChildRect(QSizeF(40, 20)), QRectF(2, 2, 36, 16));

    border->SetChild(child);
    // The loop above left the child on Stretch, which would centre it; the pixel at (2, 2) needs
    // it back in the corner.
    child->SetHorizontalAlignment(HorizontalAlignment::Left);
    child->SetVerticalAlignment(VerticalAlignment::Top);
    const QImage drawn = RenderToImage(*border, QSize(40, 20));
    EXPECT_EQ(drawn.pixel(0, 0), Blue);
    EXPECT_EQ(drawn.pixel(1, 19), Blue);
    EXPECT_EQ(drawn.pixel(2, 2), Black);
    EXPECT_EQ(drawn.pixel(30, 10), Red);
}

TEST(BorderTest, WithoutASizeItTakesItsChildsSizeAndLine)
{
    Border border;
    border.BorderThickness = Thickness(1, 2, 3, 4);
    border.SetChild(sized<Rectangle>(10, 6));
    // The width is 1 + 10 + 3 and the height 2 + 6 + 4, so the four numbers stand for left, top,
    // right and bottom.
    EXPECT_EQ(border.RenderSize(), QSizeF(14, 12));
}

namespace {

// Measures every text as 10 units a character, 20 a line; wrapping puts each word on a line.
class FixedMeasurer : public TextMeasurer {
public:
    QSizeF MeasureText(const TextBlock& block, double availableWidth) const override
    {
        ++calls;
        // Noted so that a test can see how much room the block offered; mutable because measuring
        // is const.
        lastWidth = availableWidth;
        const QString text = block.Text;
        if (block.TextWrapping == TextWrapping::NoWrap)
            return QSizeF(10.0 * text.size(), 20);
        // The width offered plays no part in the result: "ab cde" has two words, the longer of
        // three characters, so it measures 30 by 40.
        const QStringList words = text.split(QLatin1Char(' '));
        qsizetype longest = 0;
        for (const QString& word : words)
            longest = std::max(longest, word.size());
        return QSizeF(10.0 * longest, 20.0 * words.size());
    }
    mutable int calls = 0;
    mutable double lastWidth = 0;
};

// The measurer is set for all text blocks at once, so the destructor sets it back to null however
// the test ends, and later tests are not measured with the fixed widths.
struct MeasurerScope {
    explicit MeasurerScope(std::shared_ptr<const TextMeasurer> measurer)
    {
        TextMeasurer::SetCurrent(std::move(measurer));
    }
    ~MeasurerScope() { TextMeasurer::SetCurrent(nullptr); }
};

} // namespace

TEST(TextBlockTest, NaturalSizeComesFromTheMeasurer)
{
    const auto measurer = std::make_shared<FixedMeasurer>();
    MeasurerScope scope(measurer);
    TextBlock block;
    block.Text = QStringLiteral("ab cde");
    // Six characters of 10 units on one line.
    EXPECT_EQ(block.RenderSize(), QSizeF(60, 20));
    block.TextWrapping = TextWrapping::Wrap;
    EXPECT_EQ(block.Measure(QSizeF(0, 0)), QSizeF(30, 40));
    EXPECT_EQ(measurer->lastWidth, 0);
    block.SetWidth(100);
    // The set width replaces the 30 units the text needs, while the height still comes from its
    // two lines.
    EXPECT_EQ(block.Measure(QSizeF(0, 0)), QSizeF(100, 40));
    EXPECT_EQ(measurer->lastWidth, 100); // a set width is the room the lines have
}

TEST(TextBlockTest, LaidOutSizeFollowsFontSizeWrappingAndWeight)
{
    TextBlock block;
    block.FontFamily = QStringLiteral("DejaVu Sans");
    block.Text = QStringLiteral("Label text here");
    block.FontSize = 10.5;
    // An infinite width means that nothing limits the line.
    const QSizeF small = block.NaturalSize(std::numeric_limits<double>::infinity());
    block.FontSize = 21;
    const QSizeF large = block.NaturalSize(std::numeric_limits<double>::infinity());
    EXPECT_GT(small.width(), 0);
    EXPECT_NEAR(large.width() / small.width(), 2.0, 0.01); // fractional sizes scale exactly, no hinting
    EXPECT_NEAR(large.height() / small.height(), 2.0, 0.05);

    block.TextWrapping = TextWrapping::Wrap;
    // No room at all forces a break at every chance, so each of the three words gets its own line.
    const QSizeF wrapped = block.NaturalSize(0);
    EXPECT_LT(wrapped.width(), large.width() / 2);
    EXPECT_NEAR(wrapped.height(), 3 * large.height(), 0.5); // one word a line

    block.TextWrapping = TextWrapping::NoWrap;
    block.FontWeight = FontWeight::Bold;
    EXPECT_GT(block.NaturalSize(1000).width(), large.width());

    // "\r\n" has to count as one break; counted as two it would give four lines instead of three.
    block.Text = QStringLiteral("one\r\ntwo\nthree");
    EXPECT_NEAR(block.NaturalSize(1000).height(), 3 * large.height(), 0.5); // every kind of line break
}

// Text in a label font without the script's letters is drawn by an installed font that has them; what no font
// has is named, each character once. Invisible characters need no glyph.
TEST(TextBlockTest, ScriptsTheLabelFontLacksAreDrawnByAFontThatHasThem)
{
    // Each row pairs a text with the characters expected to be reported. In the last row one Vai
    // letter occurs twice and is listed once. The results rest on the fonts installed where the
    // test runs.
    const struct {
        const char* text;
        const char* uncovered;
    } cases[] = {
        {"Zoë Müller", ""},
        {"Σοφία Παπαδοπούλου", ""},
        {"Дмитрий Иванов", ""},
        {"فاطمة الزهراء", ""},
        {"נועה כהן", ""},
        {"अनन्या शर्मा", ""},
        {"王小明 東京", ""},
        {"さくら 山田", ""},
        {"김민준", ""},
        {"tab\tand\r\nbreak\u200b", ""},
        {"Vai ꔀꔁ and Egyptian 𓀀, ꔀ again", "ꔀꔁ𓀀"},
    };
    // The same answers are expected for each family, since what matters is whether some installed
    // font has the character.
    for (const char* family : {"Arial", "DejaVu Sans", "Nimbus Sans"}) {
        TextBlock block;
        block.FontFamily = QString::fromLatin1(family);
        for (const auto& c : cases)
            EXPECT_EQ(TextBlock::UncoveredCharacters(block.Font(), QString::fromUtf8(c.text)),
                      QString::fromUtf8(c.uncovered))
                << family << ": " << c.text;
    }

    // Drawn, not left blank: the dark pixels of each name at 64 pixels.
    for (const char* name : {"東京", "अनन्या", "김민준", "فاطمة"}) {
        const auto block = sized<TextBlock>(300, 90);
        block->FontFamily = QStringLiteral("Arial");
        block->FontSize = 64;
        block->Text = QString::fromUtf8(name);
        block->Foreground = std::make_shared<SolidColorBrush>(QColor(Qt::black));
        const QImage picture = RenderToImage(*block, QSize(300, 90));
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
        // A count well above zero, so that stray specks do not pass for a drawn name.
        EXPECT_GT(dark, 300) << name;
    }
}

TEST(TextBlockTest, LinesAlignInTheBlockAndTakeTheForeground)
{
    const auto block = sized<TextBlock>(200, 40);
    block->FontFamily = QStringLiteral("DejaVu Sans");
    block->FontSize = 30;
    block->Text = QStringLiteral("II");
    block->Foreground = solid(Red);
    // Finds the first and last column with a pixel more than half opaque; both stay -1 if nothing
    // is drawn. The block is captured by reference and drawn anew on each call, so a changed
    // alignment shows in the next one.
    const auto darkColumns = [&] {
        const QImage drawn = RenderToImage(*block, QSize(200, 40));
        int first = -1, last = -1;
        for (int x = 0; x < drawn.width(); ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                if (qAlpha(drawn.pixel(x, y)) > 128) {
                    // The pixels are premultiplied, so for pure red the red channel equals the
                    // alpha, at softened edges too.
                    EXPECT_EQ(qRed(drawn.pixel(x, y)), qAlpha(drawn.pixel(x, y))); // red only
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    const auto [leftFirst, leftLast] = darkColumns();
    block->TextAlignment = TextAlignment::Right;
    const auto [rightFirst, rightLast] = darkColumns();
    block->TextAlignment = TextAlignment::Center;
    const auto [centreFirst, centreLast] = darkColumns();
    EXPECT_LT(leftFirst, 10);
    EXPECT_GT(rightLast, 190);
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, 100, 2);
    // Alignment may shift the letters but not change the width of the ink.
    EXPECT_EQ(leftLast - leftFirst, rightLast - rightFirst);
}

// A cached element is drawn from its picture on screen, and that picture is made again when a field changes.
TEST(ElementSceneTest, CachedElementsRepaintWhenTheyChange)
{
    // The scene rectangle is fixed to the box, and the view below loses its frame and scroll bars,
    // so viewport pixel (20, 20) is the middle of the box.
    ElementScene scene(0, 0, 40, 40);
    const auto box = sized<Rectangle>(40, 40);
    box->Fill = solid(Red);
    box->SetCacheMode(BitmapCache{});
    EXPECT_EQ(box->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    scene.AddElement(box);
    QGraphicsView view(&scene);
    view.setFrameStyle(0);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(40, 40);
    view.show();
    const auto centre = [&] { return view.viewport()->grab().toImage().pixel(20, 20); };
    EXPECT_EQ(centre(), Red);
    box->Fill = solid(Blue);
    // The scene only queues its repaint, so the events have to run before the picture is taken
    // again.
    QApplication::processEvents();
    EXPECT_EQ(centre(), Blue);
    box->SetCacheMode(std::nullopt);
    EXPECT_EQ(box->cacheMode(), QGraphicsItem::NoCache);
}

TEST(TextBlockTest, ForegroundMayBeAGradientOrAPicture)
{
    // Sized by its text, so that the brush spans what is inked.
    const auto block = std::make_shared<TextBlock>();
    block->FontFamily = QStringLiteral("DejaVu Sans");
    block->FontSize = 70;
    block->FontWeight = FontWeight::Bold;
    block->Text = QStringLiteral("IIIIII");
    const auto inkColours = [&] {
        const QImage drawn = RenderToImage(*block, block->RenderSize().toSize());
        std::pair<QColor, QColor> ends; // the leftmost and the rightmost fully inked pixel
        bool found = false;
        for (int x = 0; x < drawn.width(); ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                // Only fully opaque pixels count, because the softened edges of the letters are
                // blends. The first one found in a column decides, and the last column found wins
                // the right end.
                if (qAlpha(drawn.pixel(x, y)) == 255) {
                    if (!found)
                        ends.first = pixelAt(drawn, x, y);
                    ends.second = pixelAt(drawn, x, y);
                    found = true;
                    break;
                }
            }
        }
        return ends;
    };
    // Ten red and ten blue pixels stretched over the text: the leftmost ink must be red and the
    // rightmost blue.
    auto picture = std::make_shared<QImage>(20, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 20; ++x)
        picture->setPixel(x, 0, x < 10 ? Red : Blue);
    block->Foreground = std::make_shared<ImageBrush>(picture);
    auto [left, right] = inkColours();
    EXPECT_EQ(left.rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(right.rgb(), QColor(Qt::blue).rgb());

    // The colours run the other way round from the picture, so a brush left over from before could
    // not pass.
    block->Foreground = std::make_shared<LinearGradientBrush>(
        QPointF(0, 0), QPointF(1, 0), QList<GradientStop>{{QColor::fromRgba(Blue), 0}, {QColor::fromRgba(Red), 1}});
    // The two names are ordinary variables, so tie can assign to them again.
    std::tie(left, right) = inkColours();
    // Not the full 255, since the ink begins and ends a little inside the block and the gradient
    // has already moved on there.
    EXPECT_GT(left.blue(), 200);
    EXPECT_GT(right.red(), 200);
}

// The same path draws into a PDF file: a translucent element stays translucent there (read back by poppler).
TEST(RenderTargetTest, DrawsIntoAPdfPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("label.pdf"));
    const auto canvas = sized<Canvas>(96, 96);
    const auto box = sized<Rectangle>(48, 96);
    box->Fill = solid(Red);
    box->SetOpacity(0.5);
    canvas->Children().Append(box);
    {
        QPdfWriter writer(pdf);
        // At 96 dots per inch on a page of one inch without margins, one canvas unit is one dot
        // and the target rectangle fills the page.
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(1, 1), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Declared after the writer, so the painter finishes first; the file is complete when this
        // block ends, before the reader starts.
        QPainter painter(&writer);
        RenderElement(painter, *canvas, QRectF(0, 0, 96, 96));
    }
    QProcess poppler;
    // Read back at 96 dpi the page has one pixel for each canvas unit. With -singlefile the name
    // gets no page number, so the result is page.png.
    poppler.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   pdf, folder.filePath(QStringLiteral("page"))});
    // Also fails when the program could not be started, so the test needs pdftoppm to be
    // installed.
    ASSERT_TRUE(poppler.waitForFinished(60000));
    const QImage page(folder.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    const QColor half = page.pixelColor(20, 48);
    EXPECT_NEAR(half.red(), 255, 2);
    // Half red over white paper leaves green at 255 * 0.5, about 128, while red stays at 255.
    EXPECT_NEAR(half.green(), 128, 3);
    // The box ends at x = 48, so this spot is bare paper.
    EXPECT_EQ(page.pixelColor(70, 48), QColor(Qt::white));
}
