// The arithmetic of the label view: grid lines, ruler marks, gradient stops, grid opacity, dash patterns.
#include "designer/PageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rad::Iviru::XCanvas;
using PageGeometry::GridLine;

namespace {

// Checks the label view's geometry functions as plain arithmetic, with no page or window. Grid
// lines are tested over a table of units and divisions, whose expected spacings derive from 96
// pixels per inch; the remaining tests use small tables or single calls. The ruler tests fill a
// RulerInput, pass a fixed text measure in place of real fonts and compare tick and number
// positions with values worked out by hand.
struct GridCase {
    const char* name;
    int divisions;
    const char* units;
    double spacing;
    int majorEvery; // every n-th line is major; 1 when all are
};

class GridLinesTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLinesTest, SpacingMajorsAndZValues)
{
    const GridCase c = GetParam();
    const QSizeF size(336, 192); // 3.5 x 2 in
    const QList<GridLine> lines = PageGeometry::GridLines(size, c.divisions, QString::fromLatin1(c.units), 336);
    ASSERT_GE(lines.size(), 4);
    // Bottom edge first, then horizontals, the right edge, then verticals.
    EXPECT_EQ(lines.front().line, QLineF(0, 192, 336, 192));
    EXPECT_TRUE(lines.front().major);
    EXPECT_EQ(lines.front().zIndex, PageGeometry::MinorGridZ);
    QList<GridLine> horizontal, vertical;
    // The list has no field that tells rows from columns, so its order does: entries before the
    // right edge are horizontal, those after it vertical.
    bool pastRightEdge = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const GridLine& l = lines.at(i);
        // A horizontal line does not have both ends at x = 336, and the flag lets this branch run
        // once.
        if (!pastRightEdge && l.line.x1() == 336 && l.line.x2() == 336) {
            pastRightEdge = true;
            EXPECT_EQ(l.zIndex, PageGeometry::MinorGridZ);
            // The right edge is drawn in the major colour but stays at the minor depth, so it is
            // checked apart from the regular lines.
            EXPECT_EQ(l.color(), PageGeometry::LightGray());
            continue;
        }
        (pastRightEdge ? vertical : horizontal).append(l);
    }
    ASSERT_TRUE(pastRightEdge);
    for (const QList<GridLine>* set : {&horizontal, &vertical}) {
        const double extent = set == &horizontal ? 192 : 336;
        // Lines start at 0 and stop before the far edge, which has its own line: at spacing 24 the
        // height gives 192 / 24 = 8 lines, the last at 168. With 19.2 the width gives 17.5,
        // rounded up to 18. The 1e-9 keeps a quotient a hair above a whole number from adding a
        // line.
        ASSERT_EQ(set->size(), qsizetype(std::ceil(extent / c.spacing - 1e-9))) << c.name;
        for (qsizetype i = 0; i < set->size(); ++i) {
            const GridLine& l = set->at(i);
            const double at = set == &horizontal ? l.line.y1() : l.line.x1();
            EXPECT_NEAR(at, i * c.spacing, 1e-9) << c.name << " line " << i;
            const bool major = i % c.majorEvery == 0;
            EXPECT_EQ(l.major, major) << c.name << " line " << i;
            EXPECT_EQ(l.zIndex, major ? PageGeometry::MajorGridZ : PageGeometry::MinorGridZ);
            EXPECT_EQ(l.color(), major ? PageGeometry::LightGray() : PageGeometry::WhiteSmoke());
        }
    }
}

// Zero divisions must give the same grid as 4. The huge counts come out as 10 per inch (96 / 10 =
// 9.6) and 5 per centimetre, so a large number cannot produce an endless list of lines. The names
// become test name suffixes and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Grids, GridLinesTest,
                         ::testing::Values(GridCase{"inches4", 4, "Inches", 24, 2},
                                           GridCase{"inches5", 5, "Inches", 19.2, 1},
                                           GridCase{"inches8", 8, "Inches", 12, 4},
                                           GridCase{"zeroMeans4", 0, "Inches", 24, 2},
                                           GridCase{"centimetres4", 4, "Centimeters", 96.0 / 4 / 2.54, 2},
                                           GridCase{"centimetres1", 1, "Centimeters", 96.0 / 2.54, 1},
                                           // A document's count beyond the panel's range draws its finest grid.
                                           GridCase{"inchesHuge", 2000000000, "Inches", 9.6, 5},
                                           GridCase{"centimetresHuge", 30000, "Centimeters", 96.0 / 5 / 2.54, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridOpacity, NearWhiteSolidsAndGradientsAreFullOthersFaint)
{
    struct Case {
        const char* style;
        // Written as alpha, red, green, blue. 0xFEFFFFFF is white with alpha one step lower and
        // already counts as faint, so closeness to white is not enough. The white "Image" row
        // shows that the colour matters for solids only.
        QRgb colour;
        double opacity;
    } cases[] = {
        {"Solid", 0xFFFFFFFF, 1.0},    {"Solid", 0x00FFFFFF, 1.0},
        {"Solid", 0xFFF0FFFF, 1.0}, // White, Transparent, Azure
        {"Solid", 0xFFE6E6FA, 1.0},    {"Solid", 0xFFFF0000, 0.3},
        {"Solid", 0xFEFFFFFF, 0.3}, // Lavender, red, not white
        {"Gradient", 0xFFFF0000, 1.0}, {"Image", 0xFFFFFFFF, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PageGeometry::GridLineOpacity(QString::fromLatin1(c.style), QColor::fromRgba(c.colour)),
                         c.opacity)
            << c.style << " " << std::hex << c.colour;
}

TEST(GradientBackground, StopOffsetsAndDirections)
{
    struct Case {
        // At 50 the stops span the full range; each step away pulls one end in by 1/250. Ratio 25
        // moves the second stop to 1 - 25/250 = 0.9, and 75 moves the first to 25/250 = 0.1.
        double ratio, first, second;
    } cases[] = {{50, 0, 1}, {0, 0, 0.8}, {100, 0.2, 1}, {25, 0, 0.9}, {75, 0.1, 1}};
    for (const Case& c : cases) {
        const auto [first, second] = PageGeometry::GradientStopOffsets(c.ratio);
        EXPECT_NEAR(first, c.first, 1e-12) << c.ratio;
        EXPECT_NEAR(second, c.second, 1e-12) << c.ratio;
    }
    EXPECT_EQ(PageGeometry::GradientEndPoints(QStringLiteral("Vertical")),
              std::make_pair(QPointF(0, 0), QPointF(0, 1)));
    EXPECT_EQ(PageGeometry::GradientEndPoints(QStringLiteral("Backward Diagonal")),
              std::make_pair(QPointF(0, 1), QPointF(1, 0)));
    // An unknown direction falls back to left to right.
    EXPECT_EQ(PageGeometry::GradientEndPoints(QStringLiteral("Sideways")),
              std::make_pair(QPointF(0, 0), QPointF(1, 0)));
}

TEST(DashPatterns, TableAndUnknownNames)
{
    EXPECT_FALSE(PageGeometry::DashArray(QStringLiteral("Solid")));
    // An unknown name gives no pattern, just like "Solid", so callers cannot tell the two apart.
    EXPECT_FALSE(PageGeometry::DashArray(QStringLiteral("Wavy")));
    EXPECT_EQ(PageGeometry::DashArray(QStringLiteral("Dash Dot Dot")), (QList<double>{3, 1, 1, 1, 1, 1}));
    EXPECT_EQ(PageGeometry::DashArray(QStringLiteral("Very Long Dash")), (QList<double>{10, 3}));
}

// Every character is 6 wide and 10 high.
QSizeF fixedMeasure(const QString& text)
{
    // Makes the expected positions exact: centring "0" shifts it by 3, and "-1" is 12 wide.
    return QSizeF(6.0 * text.size(), 10);
}

TEST(Ruler, HorizontalTicksNumbersAndNegativeSide)
{
    PageGeometry::RulerInput in;
    in.horizontal = true;
    in.limit = 300;
    in.origin = 100;
    in.step = 9.6; // zoom 1, ten ticks per inch
    in.divisions = 10;
    in.measure = fixedMeasure;
    const PageGeometry::RulerMarks marks = PageGeometry::ComputeRuler(in);

    // Forward: x = 100 + 9.6 i below 300 -> i = 0..20; backward: 100 - 9.6 i above 0, i = 1..10.
    EXPECT_EQ(marks.ticks.size(), 21 + 10);
    EXPECT_DOUBLE_EQ(marks.ticks.at(0).position, 100);
    EXPECT_EQ(marks.ticks.at(0).length, 12);
    EXPECT_EQ(marks.ticks.at(1).length, 8);
    EXPECT_EQ(marks.ticks.at(5).length, 12); // half inch
    QStringList texts;
    for (const auto& n : marks.numbers)
        texts << n.text;
    // Forward numbers come first, at ticks 0, 10 and 20, then the backward ones, so "-1" is last
    // although it lies furthest left.
    EXPECT_EQ(texts, (QStringList{"0", "1", "2", "-1"}));
    // "0" centred on the origin, at the top; "-1" centred on its digit with the sign in front.
    EXPECT_EQ(marks.numbers.at(0).topLeft, QPointF(100 - 3, -2));
    // The tick is at 4; half a digit (3) and the sign (6) are taken off, so the text starts at -5,
    // left of the ruler's own start.
    EXPECT_NEAR(marks.numbers.at(3).topLeft.x(), 100 - 96 - 3 - 6, 1e-9);
}

TEST(Ruler, VerticalNumbersSitLeftOfTheTicksAndScrolledOriginMoves)
{
    PageGeometry::RulerInput in;
    in.horizontal = false;
    in.limit = 200;
    in.origin = -50; // scrolled: the label's top edge is above the ruler
    in.step = 96.0 / 10 / 2.54; // centimetres at zoom 1
    in.divisions = 10;
    in.rulerSize = 25;
    in.measure = fixedMeasure;
    const PageGeometry::RulerMarks marks = PageGeometry::ComputeRuler(in);
    ASSERT_FALSE(marks.ticks.isEmpty());
    // Ticks 0 to 13 fall above the ruler (13 x 3.78 - 50 is about -0.9) and must be skipped, not
    // drawn at negative positions.
    for (const auto& t : marks.ticks)
        EXPECT_GT(t.position, 0);
    // No backward pass with the origin off the ruler; the first number shown is 2 (at 25.6 px).
    ASSERT_FALSE(marks.numbers.isEmpty());
    EXPECT_EQ(marks.numbers.front().text, QStringLiteral("2"));
    // Number 2 belongs to tick 20; 5 is half the text height, which centres it on the tick.
    EXPECT_NEAR(marks.numbers.front().topLeft.y(), -50 + 20 * in.step - 5, 1e-9);
    // From the ruler's 25 pixels come off the long tick (12), the digit's width (6) and a gap of
    // 1, leaving 6.
    EXPECT_DOUBLE_EQ(marks.numbers.front().topLeft.x(), 25 - 12 - 6 - 1);
}

TEST(Ruler, DegenerateStepsDrawNothing)
{
    PageGeometry::RulerInput in;
    in.limit = 300;
    in.measure = fixedMeasure;
    // A step of zero or less would never reach the limit. NaN needs its own row because every
    // ordered comparison with it is false, so a plain "step <= 0" test would let it through.
    for (double step : {0.0, -1.0, std::nan("")}) {
        in.step = step;
        EXPECT_TRUE(PageGeometry::ComputeRuler(in).ticks.isEmpty()) << step;
    }
}

} // namespace
