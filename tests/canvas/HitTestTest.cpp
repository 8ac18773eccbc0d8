#include "ManipulationFixture.h"

#include "canvas/XRectangle.h"
#include "canvas/XText.h"

using namespace CanvasTesting;
using Rad::Iviru::XCanvas::XRectangle;
using Rad::Iviru::XCanvas::XText;

namespace {

class HitTest : public CanvasFixture {};

struct HitCase {
    QPointF point;
    bool touch;
    double zoom;
    int code;
};

void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << '(' << c.point.x() << ", " << c.point.y() << ") " << (c.touch ? "touch" : "mouse") << " at zoom " << c.zoom;
}

} // namespace

TEST_F(HitTest, CodesForMouseAndTouchAtEveryZoom)
{
    // An unrotated 100 x 40 object at (10, 20), handles of 4.
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    const HitCase cases[] = {
        {{13, 23}, false, 1, 1},
        {{6, 16}, false, 1, 1},
        {{5.9, 16}, false, 1, -1},
        {{60, 20}, false, 1, 2},
        {{110, 20}, false, 1, 3},
        {{110, 40}, false, 1, 4},
        {{110, 60}, false, 1, 5},
        {{60, 60}, false, 1, 6},
        {{10, 60}, false, 1, 7},
        {{10, 40}, false, 1, 8},
        {{60, 40}, false, 1, 0},
        {{135, 40}, false, 1, 10},
        {{131, 40}, false, 1, 10},
        {{115, 40}, false, 1, -1},
        {{30, 30}, false, 1, 0},
        {{60, 80}, false, 1, -1},
        // Fingers get squares of 24 up to a zoom of 3, the normal ones above.
        {{21, 31}, true, 1, 1},
        {{21, 31}, true, 3, 1},
        {{21, 31}, true, 3.2, 0},
        {{-2.1, 8}, true, 1, -1},
        {{-2, 8}, true, 1, 1},
        {{-2, 8}, true, 3.2, -1},
        {{147, 40}, true, 1, 10},
        {{147, 40}, true, 3, 10},
        {{147, 40}, true, 3.2, -1},
        {{21, 31}, false, 1, 0},
        {{21, 31}, false, 3.2, 0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        XShape::DesignerPointer = {c.touch, c.zoom};
        EXPECT_EQ(shape->ContainsPoint(c.point), c.code);
    }
}

TEST_F(HitTest, TheMiddleOfATinyObjectMovesIt)
{
    auto tiny = place<XRectangle>(QRectF(0, 0, 6, 6));
    EXPECT_EQ(tiny->ContainsPoint(QPointF(3, 3)), 0);
    EXPECT_EQ(tiny->ContainsPoint(QPointF(0, 0)), 1);
    // The centre square does not grow for touch.
    XShape::DesignerPointer = {true, 1};
    EXPECT_EQ(tiny->ContainsPoint(QPointF(3, 3)), 0);
    EXPECT_EQ(tiny->ContainsPoint(QPointF(5.5, 5.5)), 1);
    EXPECT_EQ(tiny->ContainsPoint(QPointF(5, 5)), 0);
}

TEST_F(HitTest, TheRightHandleWinsWhereItOverlapsTheRotationPoint)
{
    auto narrow = place<XRectangle>(QRectF(0, 0, 20, 40));
    EXPECT_EQ(narrow->ContainsPoint(QPointF(22, 20)), 4);
    EXPECT_EQ(narrow->ContainsPoint(QPointF(26, 20)), 10);
}

TEST_F(HitTest, RotatedHitsFollowTheDrawnHandles)
{
    auto shape = place<XText>(QRectF(10, 20, 100, 40));
    for (double angle : {30.0, 90.0, 180.0, -45.0, 225.0}) {
        SCOPED_TRACE(angle);
        shape->rotated = true;
        shape->Rotate(angle);
        // Every drawn handle square's centre answers its own number, wherever the turn put it.
        const auto& handles = *shape->GetHandlesElement();
        const QList<QRectF> squares = Squares(handles);
        ASSERT_EQ(squares.size(), 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(shape->ContainsPoint(OnCanvas(handles, squares[i].center())), i + 1) << "handle " << i + 1;
        const auto& point = *shape->GetRotationPointHandlesElement();
        EXPECT_EQ(shape->ContainsPoint(OnCanvas(point, Squares(point).first().center())), 10);
        // The unrotated handle place is empty now, unless the turn brings something else there.
        if (angle == 90.0) {
            EXPECT_EQ(shape->ContainsPoint(QPointF(135, 40)), -1);
        }
    }
}

TEST_F(HitTest, BodyTestsCountEdgesDifferently)
{
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    EXPECT_FALSE(shape->ContainsPoint(10.0, 30.0));
    EXPECT_EQ(shape->ContainsPointSimple(QPointF(10, 30)), 0);
    EXPECT_TRUE(shape->ContainsPoint(11.0, 30.0));
    EXPECT_EQ(shape->ContainsPointSimple(QPointF(9.9, 30)), -1);
    // Handles do not count for the simple test.
    EXPECT_EQ(shape->ContainsPointSimple(QPointF(135, 40)), -1);
    // The simple test undoes the rotation, the two-number test does not.
    shape->rotated = true;
    shape->Rotate(90);
    EXPECT_EQ(shape->ContainsPointSimple(QPointF(60, 85)), 0);
    EXPECT_EQ(shape->ContainsPointSimple(QPointF(15, 40)), -1);
    EXPECT_TRUE(shape->ContainsPoint(15.0, 40.0));
}

TEST_F(HitTest, MarqueeMeetsTheTurnedBounds)
{
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    struct Case {
        const char* what;
        QRectF marquee;
        bool within;
    };
    const Case unrotated[] = {
        {"inside the object", QRectF(40, 30, 5, 5), true},    {"around it", QRectF(0, 0, 200, 200), true},
        {"across part of it", QRectF(100, 50, 50, 50), true}, {"spanned backwards", QRectF(150, 100, -50, -50), true},
        {"beside it", QRectF(120, 20, 30, 30), false},        {"below it", QRectF(10, 70, 100, 10), false},
    };
    for (const Case& c : unrotated) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shape->WithinRectangle(c.marquee), c.within);
    }
    // Turned by 45 degrees the bounds reach 49.5 units either side of the centre (60, 40) across and down; a
    // marquee in the corner of those bounds, off the turned box itself, still selects it.
    shape->rotated = true;
    shape->Rotate(45);
    EXPECT_TRUE(shape->WithinRectangle(QRectF(11, -9, 2, 2)));
    EXPECT_EQ(shape->ContainsPointSimple(QPointF(12, -8)), -1);
    EXPECT_EQ(shape->ContainsPointSimple(QPointF(13, -7)), -1);
    EXPECT_FALSE(shape->WithinRectangle(QRectF(0, -20, 10, 10)));
    EXPECT_TRUE(shape->WithinRectangle(QRectF(0, 80, 30, 10)));
}

TEST_F(HitTest, PressPicksTheTopObjectThatIsNotCovered)
{
    auto low = place<XRectangle>(QRectF(0, 0, 100, 100), false); // z 20
    auto high = place<XRectangle>(QRectF(50, 50, 100, 100), false); // z 40
    auto twin = place<XRectangle>(QRectF(200, 0, 50, 50), false); // z 60
    const QList<std::shared_ptr<XShape>> shapes = {low, high, twin};

    EXPECT_EQ(XShape::TopShapeAt(shapes, QPointF(75, 75)), high);
    EXPECT_EQ(XShape::TopShapeAt(shapes, QPointF(25, 25)), low);
    EXPECT_EQ(XShape::TopShapeAt(shapes, QPointF(300, 300)), nullptr);
    // The low object's bottom-right handle lies under the high object's body: it cannot be grabbed, and the
    // press goes to the higher object.
    EXPECT_EQ(low->ContainsPoint(QPointF(100, 100)), 5);
    EXPECT_TRUE(XShape::ShapeBlocked(shapes, *low, QPointF(100, 100)));
    EXPECT_FALSE(XShape::ShapeBlocked(shapes, *high, QPointF(100, 100)));
    EXPECT_EQ(XShape::TopShapeAt(shapes, QPointF(100, 100)), high);
    // A handle that sticks out over nothing higher still counts.
    EXPECT_EQ(XShape::TopShapeAt(shapes, QPointF(150, 150)), high);

    // Equal z-indices: the first in the list wins.
    twin->zIndex = high->zIndex;
    twin->SetBounds(50, 50, 100, 100);
    EXPECT_EQ(XShape::TopShapeAt({high, twin}, QPointF(75, 75)), high);
    EXPECT_EQ(XShape::TopShapeAt({twin, high}, QPointF(75, 75)), twin);
}
