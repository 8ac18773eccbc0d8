/*
 * Checks how points, moved boxes and resized boxes settle on the grid and on the label's edges.
 * Each test puts a label into the singleton before snapping, because the snap functions take no
 * label, layout or units as arguments. Release tests place a shape, set VexDragState directly or
 * through a press and drag, and call mouseUp, which snaps where allowed and puts the state back to
 * -1. State 0 is a move, and 1 to 8 run clockwise round the box from its top-left corner.
 */
#include "ManipulationFixture.h"

#include "canvas/XImage.h"
#include "canvas/XRectangle.h"

#include <cmath>

using namespace CanvasTesting;
using Rad::Iviru::XCanvas::XImage;
using Rad::Iviru::XCanvas::XRectangle;

namespace {

// 96 canvas units to the inch, divided by 2.54.
constexpr double Centimetre = 37.79527559055118;

class Snapping : public CanvasFixture {
protected:
    // A label of the given size in canvas units.
    static void label(double across, double down, const char* layout = "Portrait")
    {
        // A second call within a test replaces the label for every later snap. Sizes are stored in
        // inches, so 192 across becomes a Width of 2.
        auto value = std::make_shared<Rad::Iviru::Value::LabelVO>();
        value->Width = across / 96;
        value->Height = down / 96;
        value->Layout = QString::fromLatin1(layout);
        XSingleton::Instance().LabelVO = value;
    }
};

double single(double v)
{
    return double(float(v));
}

// Snapped positions are computed in single precision; an optimised build may round the last bit differently.
::testing::AssertionResult Near(QPointF actual, QPointF expected)
{
    // A float near 1000 is exact to about 0.00006, so this absorbs rounding yet stays far below
    // the finest step tested, about 3.78.
    constexpr double tolerance = 1e-3;
    if (std::abs(actual.x() - expected.x()) <= tolerance && std::abs(actual.y() - expected.y()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ") is not near (" << expected.x()
                                         << ", " << expected.y() << ")";
}

struct AxisCase {
    double v;
    double expected;
};

} // namespace

TEST_F(Snapping, InchesOnALabelOneHundredSquare)
{
    label(100, 100);
    // Grid lines lie 24 apart. A midpoint goes down, so 36 gives 24, but 12.5 gives 24 as well.
    // The edge at 100 wins where it is nearer than a line, as for 99. Just outside the label the
    // edge pulls points back, 119 to 100 and -20 to 0, while 125 and -21 are too far out and stay.
    const AxisCase cases[] = {
        {35, 24},   {36, 24},  {37, 48}, {90, 96}, {99, 100},  {101, 100}, {119, 100}, {120, 120},
        {125, 125}, {100, 96}, {-5, 0},  {-20, 0}, {-21, -21}, {0, 0},     {12, 0},    {12.5, 24},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(XShape::SnapPointToGrid({c.v, c.v}, 4), QPointF(c.expected, c.expected));
        // The 7 lies off the grid and would become 0 if the other axis were snapped too.
        EXPECT_EQ(XShape::SnapPointHorizontally({c.v, 7}, 4), QPointF(c.expected, 7));
        EXPECT_EQ(XShape::SnapPointVertically({7, c.v}, 4), QPointF(7, c.expected));
    }
    // A grid line past a nearer edge is never chosen.
    label(90, 90);
    EXPECT_EQ(XShape::SnapPointToGrid({85, 85}, 4), QPointF(90, 90));
}

TEST_F(Snapping, CentimetresStepByTheCentimetre)
{
    XSingleton::Instance().Units = QStringLiteral("Centimeters");
    label(400, 400);
    const double s = Centimetre / 2; // 18.89763779527559
    const AxisCase cases[] = {
        {9, 0},
        {s / 2, 0},
        {10, single(s)},
        {28, single(s)},
        {29, single(2 * s)},
        {100, single(5 * s)},
        {395, single(21 * s)},
        {399, 400},
        {-19, 0},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_TRUE(Near(XShape::SnapPointToGrid({c.v, c.v}, 2), QPointF(c.expected, c.expected)));
    }
    // Five divisions per centimetre.
    EXPECT_NEAR(XShape::SnapPointHorizontally({20, 0}, 5).x(), single(3 * (Centimetre / 5)), 1e-3);
}

TEST_F(Snapping, EveryDivisionsValueOfTheGridPanel)
{
    label(1000, 1000);
    for (const char* units : {"Inches", "Centimeters"}) {
        XSingleton::Instance().Units = QString::fromLatin1(units);
        const double perUnit = XSingleton::Instance().Units == QLatin1String("Inches") ? 96 : Centimetre;
        // Centimetres also run to ten, although ClampGridDivisions keeps at most five there: the
        // snap functions use a positive count as given.
        for (int d = 1; d <= 10; ++d) {
            SCOPED_TRACE(::testing::Message() << units << ", " << d << " divisions");
            const double step = perUnit / d;
            EXPECT_TRUE(Near(XShape::SnapPointToGrid({2.4 * step, 3.6 * step}, d),
                             QPointF(single(2 * step), single(4 * step))));
            EXPECT_TRUE(Near(XShape::SnapPointToGrid({2.45 * step, 0.4 * step}, d), QPointF(single(2 * step), 0)));
        }
    }
}

TEST_F(Snapping, DivisionsFromADocumentAreKeptInRange)
{
    label(1000, 1000);
    // The snap operations take 0, negative and non-finite divisions as the default 4.
    for (double divisions : {0.0, -3.0, std::nan("")}) {
        SCOPED_TRACE(divisions);
        EXPECT_EQ(XShape::SnapPointToGrid({35, 37}, divisions), QPointF(24, 48));
    }
    struct Case {
        int divisions;
        const char* units;
        int kept;
    };
    // Zero and negative counts become the default 4, not the lowest count 1. Counts that are too
    // high are cut to the unit's own maximum, ten for inches and five for centimetres.
    const Case cases[] = {{0, "Inches", 4},      {-7, "Inches", 4},       {1, "Inches", 1},      {10, "Inches", 10},
                          {11, "Inches", 10},    {1000000, "Inches", 10}, {5, "Centimeters", 5}, {6, "Centimeters", 5},
                          {0, "Centimeters", 4}, {3, "Centimeters", 3},   {-1, "Centimeters", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.divisions << " " << c.units);
        EXPECT_EQ(XShape::ClampGridDivisions(c.divisions, QString::fromLatin1(c.units)), c.kept);
    }
    // The release stores them clamped, so a huge count snaps on the finest grid the panel offers.
    auto shape = place<XRectangle>(QRectF(35, 37, 20, 20));
    // A release snaps only while a drag is under way, and it clears the state, so the state is set
    // again before the second release.
    shape->VexDragState = 0;
    shape->mouseUp(true, 1000000);
    EXPECT_EQ(shape->divisionsPerInch, 10);
    // The step is 9.6, so 35 and 37 lie 3.65 and 3.85 steps along and both land on the fourth
    // line.
    EXPECT_TRUE(Near(QPointF(shape->x, shape->y), QPointF(single(38.4), single(38.4))));
    shape->VexDragState = 0;
    shape->mouseUp(true, 0);
    EXPECT_EQ(shape->divisionsPerInch, 4);
    EXPECT_EQ(QPointF(shape->x, shape->y), QPointF(48, 48));
}

TEST_F(Snapping, LandscapeExchangesTheFarEdges)
{
    label(192, 96, "Landscape");
    // Landscape puts the Height of 96 across and the Width of 192 down. So x is 54 past its edge
    // and stays, while y goes to the line at 144.
    EXPECT_EQ(XShape::SnapPointToGrid({150, 150}, 4), QPointF(150, 144));
    label(192, 96, "Portrait");
    EXPECT_EQ(XShape::SnapPointToGrid({150, 150}, 4), QPointF(144, 150));
    // The edge across a Landscape label is its height.
    label(192, 96, "Landscape");
    EXPECT_EQ(XShape::SnapPointHorizontally({100, 0}, 4).x(), 96);
    EXPECT_EQ(XShape::SnapPointVertically({0, 185}, 4).y(), 192);
}

TEST_F(Snapping, ReleaseSnapsAMovedObjectsCorner)
{
    label(400, 300);
    auto shape = place<XRectangle>(QRectF(10, 10, 50, 30));
    const auto element = shape->GetElement();
    press(*shape, {35, 25});
    drag(*shape, {60, 52}); // box at (35, 37)
    shape->mouseUp(true, 4);
    EXPECT_TRUE(SameBox(box(*shape), {24, 48, 50, 30}));
    EXPECT_EQ(shape->VexDragState, -1);
    // Moved, not rebuilt, adorners along.
    EXPECT_EQ(shape->GetElement(), element);
    EXPECT_EQ(element->CanvasLeft(), 24);
    // The handles begin 4 above the box, so 44 shows that they followed it to 48.
    EXPECT_EQ(shape->GetHandlesElement()->CanvasTop(), 44);
}

TEST_F(Snapping, ReleaseLeavesWhatMustNotSnap)
{
    label(400, 300);
    struct Case {
        const char* what;
        int state;
        bool snap;
        bool selected;
        double angle;
        bool ratio;
    };
    // A snapped move would take this box to (24, 48), so an unchanged box shows that the release
    // left it alone. The drag state must still be cleared in every row.
    const Case cases[] = {
        {"snapping off", 0, false, true, 0, false},
        {"not selected", 0, true, false, 0, false},
        {"turned", 0, true, true, 0.5, false},
        {"resized turned", 4, true, true, 10, false},
        {"resized with a kept ratio", 5, true, true, 0, true},
        {"no drag", -1, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = place<XImage>(QRectF(35, 37, 50, 31));
        shape->Selected = c.selected;
        shape->rotated = c.angle != 0;
        shape->SetRotatedAngle(c.angle);
        shape->MaintainAspectRatio = c.ratio;
        shape->VexDragState = c.state;
        shape->mouseUp(c.snap, 4);
        EXPECT_TRUE(SameBox(box(*shape), {35, 37, 50, 31}));
        EXPECT_EQ(shape->VexDragState, -1);
    }
}

TEST_F(Snapping, ResizeSnapsOnlyThePulledSide)
{
    label(400, 300);
    struct Case {
        const char* what;
        QRectF start;
        int state;
        QRectF expected;
        QPointF anchor;
    };
    // The side opposite the pulled one stays put: the right edge goes from 62 to 72 with the left
    // at 10, which gives width 62. The anchor is the middle of the pulled side, or the pulled
    // corner, after snapping.
    const Case cases[] = {
        {"right edge", {10, 10, 52, 31}, 4, {10, 10, 62, 31}, {72, 25.5}},
        {"left edge", {10, 10, 52, 31}, 8, {0, 10, 62, 31}, {0, 25.5}},
        {"top edge", {10, 10, 52, 31}, 2, {10, 0, 52, 41}, {36, 0}},
        {"bottom edge", {10, 10, 52, 31}, 6, {10, 10, 52, 38}, {36, 48}},
        {"bottom-right", {10, 10, 52, 31}, 5, {10, 10, 62, 38}, {72, 48}},
        {"top-right on the label's edge", {350, 10, 45, 31}, 3, {350, 0, 50, 41}, {400, 0}},
        {"bottom-left", {37, 10, 52, 31}, 7, {48, 10, 41, 38}, {48, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = place<XRectangle>(c.start);
        shape->VexDragState = c.state;
        shape->mouseUp(true, 4);
        EXPECT_TRUE(SameBox(box(*shape), c.expected));
        EXPECT_EQ(XShape::anchor, c.anchor);
        EXPECT_EQ(shape->GetBoundingAdornerElement()->Width(), c.expected.width());
    }
}

TEST_F(Snapping, ASnappedTopLeftPastTheOppositeCornerFlips)
{
    label(400, 300);
    auto shape = place<XRectangle>(QRectF(40, 40, 5, 5));
    shape->VexDragState = 1;
    // Set directly because SnapResizeToGrid takes no count and is called here without a mouseUp
    // before it.
    shape->divisionsPerInch = 4;
    shape->SnapResizeToGrid();
    // (40, 40) goes to (48, 48), beyond the corner (45, 45).
    EXPECT_TRUE(SameBox(box(*shape), {45, 45, 3, 3}));
    // The pulled corner now lies at the bottom right of the box, so the state changes from 1 to 5.
    EXPECT_EQ(shape->VexDragState, 5);
    shape->mouseUp();
    EXPECT_EQ(shape->VexDragState, -1);
}
