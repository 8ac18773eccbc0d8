/*
 * Exercises a selection rectangle held as two corners inside an outer rectangle: moving one
 * corner, moving or zooming the whole, and scaling it. A helper sets up a region and then records
 * the name of each property that changes, so tests can compare both the final corners and the
 * order of notifications. A corner change is reported first and the derived rectangle after it.
 * The update calls keep to the outer bounds and the minimum size, while the plain setters, the
 * corner reset and the resize take values as given.
 */
#include "canvas/SelectedRegion.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using Rad::Iviru::XCanvas::SelectedRegion;

namespace {

// A region over an outer rectangle with the given corners, recording every notification after set-up.
class Region {
public:
    // The handler is added last, so the changes made during set-up are not recorded. It captures
    // this and compares the sender with the member's address, so the object must stay where it was
    // built.
    Region(QRectF outer, QPointF topLeft, QPointF bottomRight, double minimum)
    {
        region.SetOuterRect(outer);
        region.ResetCorner(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
        region.SetMinSelectRegionSize(minimum);
        region.AddPropertyChanged([this](SelectedRegion& sender, const QString& name) {
            EXPECT_EQ(&sender, &region);
            names.append(name);
        });
    }

    // Built straight from the two corners, without putting them in order: a crossed pair gives a
    // negative width or height here, whereas SelectedRect stays positive.
    QRectF corners() const
    {
        return {QPointF(region.TopLeftCornerCanvasLeft(), region.TopLeftCornerCanvasTop()),
                QPointF(region.BottomRightCornerCanvasLeft(), region.BottomRightCornerCanvasTop())};
    }

    SelectedRegion region;
    QStringList names;
};

const QString tlLeft = QStringLiteral("TopLeftCornerCanvasLeft");
const QString tlTop = QStringLiteral("TopLeftCornerCanvasTop");
const QString brLeft = QStringLiteral("BottomRightCornerCanvasLeft");
const QString brTop = QStringLiteral("BottomRightCornerCanvasTop");
const QString selected = QStringLiteral("SelectedRect");

// Compares the corners and the rectangle derived from them. It suits corners that are in order,
// and regions where SetSelectedRect has not been called since the last corner change.
void expectCorners(const Region& r, QPointF topLeft, QPointF bottomRight)
{
    EXPECT_EQ(r.corners(), QRectF(topLeft, bottomRight));
    // The rectangle always follows the corners.
    EXPECT_EQ(r.region.SelectedRect(), QRectF(topLeft, bottomRight));
}

} // namespace

TEST(SelectedRegionTest, NewRegionIsAllZero)
{
    const SelectedRegion region;
    EXPECT_EQ(region.MinSelectRegionSize(), 0);
    EXPECT_EQ(region.TopLeftCornerCanvasLeft(), 0);
    EXPECT_EQ(region.BottomRightCornerCanvasTop(), 0);
    EXPECT_EQ(region.OuterRect(), QRectF());
    EXPECT_EQ(region.SelectedRect(), QRectF());
}

TEST(SelectedRegionTest, SettersNotifyOnlyRealChanges)
{
    Region r(QRectF(0, 0, 100, 100), {10, 10}, {50, 50}, 5);

    r.region.SetTopLeftCornerCanvasLeft(10);
    r.region.SetOuterRect(QRectF(0, 0, 100, 100));
    // This equals the rectangle already derived from (10, 10) and (50, 50), so it counts as no
    // change.
    r.region.SetSelectedRect(QRectF(10, 10, 40, 40));
    r.region.SetMinSelectRegionSize(8); // a plain value
    EXPECT_TRUE(r.names.isEmpty());

    r.region.SetTopLeftCornerCanvasLeft(12);
    r.region.SetBottomRightCornerCanvasTop(60);
    // Each corner change brings a second notification for the rectangle. The new size is 50 - 12 =
    // 38 by 60 - 10 = 50.
    EXPECT_EQ(r.names, (QStringList{tlLeft, selected, brTop, selected}));
    EXPECT_EQ(r.region.SelectedRect(), QRectF(12, 10, 38, 50));

    r.names.clear();
    // A new outer rectangle does not pull the selection along, so nothing else is reported.
    r.region.SetOuterRect(QRectF(0, 0, 100, 120));
    EXPECT_EQ(r.names, QStringList{QStringLiteral("OuterRect")});

    // Setting the rectangle leaves the corners alone; the next corner change brings it back to them.
    r.names.clear();
    r.region.SetSelectedRect(QRectF(1, 2, 3, 4));
    EXPECT_EQ(r.names, QStringList{selected});
    EXPECT_EQ(r.corners(), QRectF(QPointF(12, 10), QPointF(50, 60)));
    r.region.SetTopLeftCornerCanvasTop(11);
    EXPECT_EQ(r.region.SelectedRect(), QRectF(12, 11, 38, 49));
}

TEST(SelectedRegionTest, ResetCornerAssignsInOrderWithoutBounds)
{
    Region r(QRectF(0, 0, 100, 100), {0, 0}, {0, 0}, 5);
    r.region.ResetCorner(-10, 20, 300, 20); // out of bounds and thinner than the minimum: taken as given
    // The rectangle is derived again after each of the four assignments, so handlers also see
    // steps in between: after the first two it is (-10, 0, 10, 20), with the top corner still
    // below the bottom one.
    EXPECT_EQ(r.names, (QStringList{tlLeft, selected, tlTop, selected, brLeft, selected, brTop, selected}));
    EXPECT_EQ(r.corners(), QRectF(QPointF(-10, 20), QPointF(300, 20)));
}

// The two numbers are offsets from the corner's present place, not positions. TopRightCorner with
// (5, -7) moves the right edge from 120 to 125 and the top from 30 to 23. With (-500, 500) the
// right edge stops at 50 + 10 = 60 and the top at 70 - 10 = 60.
TEST(SelectedRegionTest, UpdateCornerStopsAtBoundsAndMinimum)
{
    struct Case {
        const char* corner;
        double left, top;
        QPointF topLeft, bottomRight;
    };
    // Outer 200 x 100, corners (50, 30) and (120, 70), minimum 10.
    const Case cases[] = {
        {"TopLeftCorner", -500, -500, {0, 0}, {120, 70}},      {"BottomRightCorner", 500, 500, {50, 30}, {200, 100}},
        {"TopLeftCorner", 500, 500, {110, 60}, {120, 70}}, // across the opposite corner: the minimum apart
        {"BottomRightCorner", -500, -500, {50, 30}, {60, 40}}, {"TopRightCorner", 5, -7, {50, 23}, {125, 70}},
        {"TopRightCorner", -500, 500, {50, 60}, {60, 70}},     {"BottomLeftCorner", -5, 7, {45, 30}, {120, 77}},
        {"BottomLeftCorner", 500, -500, {110, 30}, {120, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.corner) + " " + std::to_string(c.left) + " " + std::to_string(c.top));
        // A new region for each case keeps the start corners the same, since an update moves them
        // for good.
        Region r(QRectF(0, 0, 200, 100), {50, 30}, {120, 70}, 10);
        r.region.UpdateCorner(QString::fromLatin1(c.corner), c.left, c.top);
        expectCorners(r, c.topLeft, c.bottomRight);
    }
}

TEST(SelectedRegionTest, UpdateCornerMovesTheHorizontalEdgeFirst)
{
    Region r(QRectF(0, 0, 200, 100), {50, 30}, {120, 70}, 10);
    r.region.UpdateCorner(QStringLiteral("TopLeftCorner"), 5, 5);
    EXPECT_EQ(r.names, (QStringList{tlLeft, selected, tlTop, selected}));

    r.names.clear();
    r.region.UpdateCorner(QStringLiteral("BottomRightCorner"), 0, 0); // no change, no notification
    EXPECT_TRUE(r.names.isEmpty());
}

// Names are matched exactly, case included, and the check comes before any corner is touched, so a
// refused call leaves corners and notifications as they were.
TEST(SelectedRegionTest, UnknownCornerNameIsRefused)
{
    Region r(QRectF(0, 0, 200, 100), {50, 30}, {120, 70}, 10);
    for (const QString& name : {QStringLiteral("topLeftCorner"), QStringLiteral(""), QStringLiteral("TopLeft")}) {
        try {
            r.region.UpdateCorner(name, 1, 1);
            ADD_FAILURE() << "accepted " << name.toStdString();
        } catch (const std::invalid_argument& e) {
            // The two spaces before "is" are part of the expected message.
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("cornerName: ") + name + "  is not recognized.");
        }
    }
    EXPECT_TRUE(r.names.isEmpty());
    expectCorners(r, {50, 30}, {120, 70});
}

TEST(SelectedRegionTest, UpdateSelectedRectMovesWithoutChangingSize)
{
    Region r(QRectF(0, 0, 200, 100), {150, 10}, {180, 40}, 10);
    // The right edge would reach 210 and stops at 200, so the left edge becomes 200 - 30 = 170 and
    // the width is kept. The right edge moves first because it leads in this direction. The zero
    // vertical offset reports nothing.
    r.region.UpdateSelectedRect(1, 30, 0);
    expectCorners(r, {170, 10}, {200, 40});
    EXPECT_EQ(r.names, (QStringList{brLeft, selected, tlLeft, selected}));

    // Each direction: the leading corner stops at the border, the trailing one keeps the size.
    struct Case {
        double left, top;
        QPointF topLeft, bottomRight;
    };
    // The selection is 70 x 40 throughout. In the first case the bottom is stopped at 100, so the
    // top follows to 60, while the horizontal move by 15 goes through in full: the axes are
    // limited separately.
    const Case cases[] = {
        {15, 500, {65, 60}, {135, 100}}, {500, -500, {130, 0}, {200, 40}}, {-500, 5, {0, 35}, {70, 75}},
        {-20, -500, {30, 0}, {100, 40}}, {0, 0, {50, 30}, {120, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.top));
        Region moved(QRectF(0, 0, 200, 100), {50, 30}, {120, 70}, 10);
        moved.region.UpdateSelectedRect(1, c.left, c.top);
        expectCorners(moved, c.topLeft, c.bottomRight);
    }
}

TEST(SelectedRegionTest, UpdateSelectedRectZoomsAboutTheCentre)
{
    struct Case {
        const char* what;
        QSizeF outer;
        QPointF topLeft, bottomRight;
        double minimum, scale, left, top;
        QPointF zoomedTopLeft, zoomedBottomRight;
    };
    // Growing 20 x 10 by 2 adds 10 on the left and right and 5 above and below. Shrinking 10 x 10
    // by 0.5 would give 5 x 5, so it stops at 8 x 8, with the top left taking the whole reduction
    // and the bottom right staying at 60. In the third case the zoomed 40 x 20 is kept while the
    // top stops at 0.
    const Case cases[] = {
        {"grow", {200, 200}, {50, 50}, {70, 60}, 5, 2, 0, 0, {40, 45}, {80, 65}},
        {"shrink, not below 8 x 8", {200, 200}, {50, 50}, {60, 60}, 8, 0.5, 0, 0, {52, 52}, {60, 60}},
        {"zoom, then move at the zoomed size", {200, 200}, {50, 50}, {70, 60}, 5, 2, 10, -100, {50, 0}, {90, 20}},
        // Enlarging a selection that (nearly) fills the picture must not push it past the origin.
        {"pinch on a full selection", {200, 100}, {0, 0}, {200, 100}, 10, 1.5, 0, 0, {0, 0}, {200, 100}},
        {"pinch and move a nearly full one", {200, 100}, {10, 10}, {190, 90}, 10, 1.5, 3, 4, {0, 0}, {200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Region r(QRectF(QPointF(), c.outer), c.topLeft, c.bottomRight, c.minimum);
        r.region.UpdateSelectedRect(c.scale, c.left, c.top);
        expectCorners(r, c.zoomedTopLeft, c.zoomedBottomRight);
    }
}

// NaN fails every ordered comparison, so it could slip through limits into the corners. One NaN
// offset drops the whole move, including the usable 5 on the other axis.
TEST(SelectedRegionTest, NaNUpdatesLeaveTheSelectionAlone)
{
    const double nan = std::nan("");
    Region r(QRectF(0, 0, 200, 100), {50, 30}, {120, 70}, 10);
    r.region.UpdateSelectedRect(1, nan, 5);
    r.region.UpdateSelectedRect(1, 5, nan);
    r.region.UpdateSelectedRect(nan, 0, 0);
    r.region.UpdateCorner(QStringLiteral("TopLeftCorner"), nan, nan);
    expectCorners(r, {50, 30}, {120, 70});
    EXPECT_TRUE(r.names.isEmpty());
}

TEST(SelectedRegionTest, ResizeScalesAllCornersInASafeOrder)
{
    Region r(QRectF(0, 0, 10, 10), {10, 10}, {20, 30}, 5);
    // Growing moves the bottom right first. If the left edge went first, it would go from 10 to 20
    // and meet the right edge, which is still at 20.
    r.region.ResizeSelectedRect(2); // no bounds
    expectCorners(r, {20, 20}, {40, 60});
    EXPECT_EQ(r.names, (QStringList{brLeft, selected, brTop, selected, tlLeft, selected, tlTop, selected}));

    r.names.clear();
    // Shrinking needs the reverse order: with the right edge first, 40 would become 20 and meet
    // the left edge, still at 20.
    r.region.ResizeSelectedRect(0.5);
    expectCorners(r, {10, 10}, {20, 30});
    EXPECT_EQ(r.names, (QStringList{tlLeft, selected, tlTop, selected, brLeft, selected, brTop, selected}));

    r.names.clear();
    r.region.ResizeSelectedRect(1);
    EXPECT_TRUE(r.names.isEmpty());
}

TEST(SelectedRegionTest, CornersOutOfOrderStillSpanARectangle)
{
    Region r(QRectF(0, 0, 100, 100), {10, 10}, {50, 50}, 5);
    // The setter does not stop at the opposite edge, so left is 80 and right is 50. The rectangle
    // takes the smaller value as its left side and 30 as its width.
    r.region.SetTopLeftCornerCanvasLeft(80);
    EXPECT_EQ(r.region.SelectedRect(), QRectF(50, 10, 30, 40));
}

TEST(SelectedRegionTest, RemovedHandlerIsNotCalled)
{
    SelectedRegion region;
    int calls = 0;
    const auto id = region.AddPropertyChanged([&](SelectedRegion&, const QString&) { ++calls; });
    region.SetTopLeftCornerCanvasTop(1);
    EXPECT_EQ(calls, 2); // the corner, then the rectangle
    region.RemovePropertyChanged(id);
    // The value really changes here, so the silence is due to the removed handler.
    region.SetTopLeftCornerCanvasTop(2);
    EXPECT_EQ(calls, 2);
}
