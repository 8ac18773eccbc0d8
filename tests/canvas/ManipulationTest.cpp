/*
 * Plays scripted pointer drags, nudges and direct setter calls on rectangles, texts and images and
 * compares the resulting box, drag state, angle and canvas children. A press chooses the drag
 * state and sets the static anchor; each move is measured from that anchor, which the test helper
 * then advances to the pointer. States 1 to 8 are the handles clockwise from the top-left, 0 moves
 * the body, 10 turns the object and -1 means no drag. Most expectations are plain arithmetic on
 * one start box, and the singleton selection and canvas have to be emptied between scripts that
 * share a test.
 */
#include "ManipulationFixture.h"

#include "canvas/XImage.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"

#include <cmath>
#include <vector>

using namespace CanvasTesting;
using Rad::Iviru::XCanvas::XImage;
using Rad::Iviru::XCanvas::XRectangle;
using Rad::Iviru::XCanvas::XText;

namespace {

struct Step {
    // Where the pointer goes, in canvas coordinates; the travel of a step is its distance from the
    // step before, or from the press.
    QPointF to;
    QRectF box; // expected after the step
    int state;
};

// run() reads only the press, its state and the steps. The caller has to place the object at the
// start box and put the name into the trace itself.
struct Script {
    const char* name;
    QRectF start;
    QPointF press;
    int pressState;
    std::vector<Step> steps;
};

class Manipulation : public CanvasFixture {
protected:
    // Press, then every step with the expected box and drag state after it; the element and four adorners stay
    // on the canvas, rebuilt for the new box.
    void run(XShape& shape, const Script& script)
    {
        press(shape, script.press);
        // A failed ASSERT leaves only run(), not the calling test, so a loop over scripts goes on
        // to the next one.
        ASSERT_EQ(shape.VexDragState, script.pressState);
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            SCOPED_TRACE(::testing::Message() << "step " << i + 1);
            drag(shape, step.to);
            EXPECT_TRUE(SameBox(box(shape), step.box));
            EXPECT_EQ(shape.VexDragState, step.state);
            EXPECT_EQ(canvas->Children().Count(), 5);
            EXPECT_TRUE(canvas->Children().Contains(shape.GetElement()));
            const auto& outline = *shape.GetBoundingAdornerElement();
            EXPECT_TRUE(canvas->Children().Contains(shape.GetBoundingAdornerElement()));
            // The outline stands at the unrotated box position even for a turned object, since the
            // turn is carried by the render transform.
            EXPECT_EQ(QPointF(outline.CanvasLeft(), outline.CanvasTop()), QPointF(shape.x, shape.y));
            EXPECT_EQ(shape.GetElement()->CanvasLeft(), shape.x);
            EXPECT_EQ(shape.GetElement()->CanvasTop(), shape.y);
        }
    }
};

// Right edge at 200, bottom at 150, centre at (150, 125); the expected values below are worked out
// from these.
const QRectF Start(100, 100, 100, 50);

} // namespace

TEST_F(Manipulation, EveryHandleExchangesWhenPulledPastTheOppositeEdge)
{
    // In the first script the corner (200, 150) stays. Pulling the top-left to (230, 180) gives a
    // width of 200 - 230 = -30 and a height of 150 - 180 = -30, which becomes a 30 x 30 box
    // starting at the fixed corner, and handle 1 becomes 5. Crossing one axis only swaps along
    // that axis: 1 becomes 3 sideways and 7 downwards. The second steps check that the drag then
    // grows the box from the new handle instead of flipping back.
    const Script scripts[] = {
        {"top-left past both",
         Start,
         {100, 100},
         1,
         {{{230, 180}, {200, 150, 30, 30}, 5}, {{240, 190}, {200, 150, 40, 40}, 5}}},
        {"top-left past the right edge", Start, {100, 100}, 1, {{{230, 110}, {200, 110, 30, 40}, 3}}},
        {"top-left past the bottom edge", Start, {100, 100}, 1, {{{110, 180}, {110, 150, 90, 30}, 7}}},
        {"top edge",
         Start,
         {150, 100},
         2,
         {{{150, 180}, {100, 150, 100, 30}, 6}, {{160, 190}, {100, 150, 100, 40}, 6}}},
        {"top-right", Start, {200, 100}, 3, {{{70, 180}, {70, 150, 30, 30}, 7}}},
        {"right edge", Start, {200, 125}, 4, {{{70, 125}, {70, 100, 30, 50}, 8}, {{60, 125}, {60, 100, 40, 50}, 8}}},
        {"bottom-right", Start, {200, 150}, 5, {{{70, 70}, {70, 70, 30, 30}, 1}}},
        {"bottom-right past the left edge", Start, {200, 150}, 5, {{{70, 160}, {70, 100, 30, 60}, 7}}},
        {"bottom edge", Start, {150, 150}, 6, {{{150, 70}, {100, 70, 100, 30}, 2}}},
        {"bottom-left", Start, {100, 150}, 7, {{{230, 70}, {200, 70, 30, 30}, 3}}},
        {"left edge", Start, {100, 125}, 8, {{{230, 125}, {200, 100, 30, 50}, 4}}},
        // Within the handle: plain resizes with the opposite edges fixed.
        {"bottom-right grows", Start, {200, 150}, 5, {{{210, 170}, {100, 100, 110, 70}, 5}}},
        {"top-left shrinks", Start, {100, 100}, 1, {{{110, 105}, {110, 105, 90, 45}, 1}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // run() expects exactly five children, so the previous script's object has to be gone.
        canvas->Children().Clear();
        XCanvasSingleton::Instance().XSelectionList->clear();
        auto shape = place<XRectangle>(script.start);
        run(*shape, script);
    }
}

TEST_F(Manipulation, ASideBetweenTheMinimumsTakesTheMinimumOfItsSign)
{
    // Boxes are compared to a millionth of a unit, fine enough to tell the minimum of 0.1 from a
    // collapsed side.
    auto shape = place<XRectangle>(Start);
    // Right edge pulled onto the left edge: width 0 becomes the positive minimum.
    run(*shape, {"", Start, {200, 125}, 4, {{{100, 125}, {100, 100, 0.1, 50}, 4}}});
    canvas->Children().Clear();
    auto other = place<XRectangle>(Start);
    // Just past it: -0.05 becomes -0.1, then the exchange makes it 0.1 left of the old left edge.
    run(*other, {"", Start, {200, 125}, 4, {{{99.95, 125}, {99.9, 100, 0.1, 50}, 8}}});
}

TEST_F(Manipulation, KeptRatioResizesCornersAndMovesOnEdges)
{
    // For corners the width decides and the pointer's vertical travel is ignored. Pulling the
    // top-left to (80, 100) makes the width 120 and the height 60, so the top moves up to 150 - 60
    // = 90 although the pointer stayed at 100. The next step to (90, 90) takes 10 off the width,
    // giving 110 x 55 with the top at 95.
    const Script scripts[] = {
        // Inverse ratio 0.5: width 140 gives height 70, top-left fixed.
        {"bottom-right", Start, {200, 150}, 5, {{{240, 150}, {100, 100, 140, 70}, 5}}},
        // Pulled at the top-left, the bottom-right corner stays.
        {"top-left", Start, {100, 100}, 1, {{{80, 100}, {80, 90, 120, 60}, 1}, {{90, 90}, {90, 95, 110, 55}, 1}}},
        {"top-right", Start, {200, 100}, 3, {{{220, 130}, {100, 90, 120, 60}, 3}}},
        {"bottom-left", Start, {100, 150}, 7, {{{60, 100}, {60, 100, 140, 70}, 7}}},
        // An edge handle moves the object instead, for the rest of the drag.
        {"right edge",
         Start,
         {200, 125},
         4,
         {{{220, 130}, {120, 105, 100, 50}, 0}, {{230, 130}, {130, 105, 100, 50}, 0}}},
        {"top edge", Start, {150, 100}, 2, {{{150, 90}, {100, 90, 100, 50}, 0}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        canvas->Children().Clear();
        XCanvasSingleton::Instance().XSelectionList->clear();
        auto picture = place<XImage>(script.start);
        // Set after placing, which is early enough because the ratio is applied during the drag.
        // The inverse ratio is height over width, and 0.5 matches the start box.
        picture->MaintainAspectRatio = true;
        picture->InverseAspectRatio = 0.5;
        run(*picture, script);
    }
}

TEST_F(Manipulation, BodyStepsStopExactlyAtTheBound)
{
    // Canvas 400 x 300; a 50 x 50 object may go until 150 units lie between it and the canvas.
    const QRectF square(0, 0, 50, 50);
    // For a 50 x 50 object the limits are x from -200 to 550 and y from -200 to 450: 150 units of
    // gap plus its own size on the left and top, 150 past 400 and 300 on the right and bottom.
    // Reaching a limit is allowed, going one unit past it is not.
    const Script scripts[] = {
        {"left",
         square,
         {25, 25},
         0,
         {{{-175, 25}, {-200, 0, 50, 50}, 0},
          {{-176, 25}, {-200, 0, 50, 50}, 0},
          // The refused travel is lost: coming back moves at once.
          {{-175, 25}, {-199, 0, 50, 50}, 0}}},
        {"up", square, {25, 25}, 0, {{{25, -175}, {0, -200, 50, 50}, 0}, {{25, -176}, {0, -200, 50, 50}, 0}}},
        {"right", square, {25, 25}, 0, {{{575, 25}, {550, 0, 50, 50}, 0}, {{576, 25}, {550, 0, 50, 50}, 0}}},
        {"down", square, {25, 25}, 0, {{{25, 475}, {0, 450, 50, 50}, 0}, {{25, 476}, {0, 450, 50, 50}, 0}}},
        // A diagonal step beyond one bound is refused whole, not carried out along the other axis.
        {"diagonal", square, {25, 25}, 0, {{{-175, 25}, {-200, 0, 50, 50}, 0}, {{-176, 35}, {-200, 0, 50, 50}, 0}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        canvas->Children().Clear();
        auto shape = place<XRectangle>(script.start);
        run(*shape, script);
        // After a refused step the adorners must stand where the object does. The handles start 4
        // units outside the box, and the bar sits at half the width of 50, less 2.
        const auto& handles = *shape->GetHandlesElement();
        EXPECT_EQ(QPointF(handles.CanvasLeft(), handles.CanvasTop()), QPointF(shape->x - 4, shape->y - 4));
        const auto& bar = *shape->GetRotationBarHandlesElement();
        EXPECT_EQ(QPointF(bar.CanvasLeft(), bar.CanvasTop()), QPointF(shape->x + 23, shape->y));
    }
}

TEST_F(Manipulation, AMoveShiftsWithoutRebuilding)
{
    auto shape = place<XRectangle>(Start);
    // The same pointers after the drag show that a body move shifts the existing elements instead
    // of making new ones.
    const auto element = shape->GetElement();
    const auto handles = shape->GetHandlesElement();
    press(*shape, {150, 125});
    drag(*shape, {160, 130});
    EXPECT_EQ(shape->GetElement(), element);
    EXPECT_EQ(shape->GetHandlesElement(), handles);
    EXPECT_TRUE(SameBox(box(*shape), {110, 105, 100, 50}));
}

TEST_F(Manipulation, ASelectionAtTheBoundStopsTogether)
{
    auto left = place<XRectangle>(QRectF(0, 0, 50, 50));
    auto right = place<XRectangle>(QRectF(200, 0, 50, 50));
    const QList<std::shared_ptr<XShape>> selection = {left, right};
    // Only the left object is pressed, which also sets the anchor shared by the whole selection.
    // The right one gets its body state by hand, since a press at that point would miss it.
    left->mouseDown({25, 25});
    for (const auto& shape : selection)
        shape->VexDragState = 0;
    // The first step takes the left object to its limit of -200. The second would take it to -205
    // and is refused for both, though the right one has room. The third, 20 to the right of the
    // refused position, moves both and leaves the left one at -180.
    for (double px : {-175.0, -180.0, -160.0}) {
        XShape::mouseMoveSelection(selection, {px, 25});
        XShape::anchor = QPointF(px, 25);
        EXPECT_EQ(right->x - left->x, 200) << "after the step to " << px;
    }
    EXPECT_EQ(left->x, -180);
    // Objects that are not in a body drag are left to their own step.
    right->VexDragState = -1;
    XShape::mouseMoveSelection(selection, {-150, 25});
    EXPECT_EQ(left->x, -170);
    EXPECT_EQ(right->x, 20);
}

TEST_F(Manipulation, TheRotationPointTurnsTheObjectInSteps)
{
    auto shape = place<XRectangle>(Start); // centre (150, 125)
    const QPointF centre(150, 125);
    // A point 100 units from the centre. Since y grows downwards, positive angles run clockwise on
    // screen, as the object's own angle does.
    const auto at = [&](double degrees) {
        const double r = degrees * M_PI / 180;
        return centre + QPointF(100 * std::cos(r), 100 * std::sin(r));
    };
    // The rotation point lies 25 units to the right of the right edge, level with the centre, so
    // direction 0 is an unturned object.
    press(*shape, {225, 125});
    ASSERT_EQ(shape->VexDragState, 10);

    drag(*shape, {250, 125});
    EXPECT_FALSE(shape->rotated);
    EXPECT_EQ(shape->GetRotatedAngle(), 0);
    EXPECT_FALSE(shape->GetElement()->RenderTransform()) << "an unrotated object is not turned to 0";

    struct Case {
        QPointF to;
        double angle;
    };
    // Angles run from -90 up to 270, so the direction up and to the left, (-50, -50) from the
    // centre, reads 225 and not -135. Near a quarter turn the angle snaps: 179.2 is 0.8 away and
    // becomes 180, while 89 is a full degree away and stays. The order matters for the last case,
    // which expects the 30 left by the one before it.
    const Case cases[] = {
        {{150, 200}, 90},
        {{50, 125}, 180},
        {{150, 50}, -90},
        {{200, 75}, -45},
        {{100, 75}, 225},
        {at(89.5), 90},
        {at(89), 89},
        {at(269.5), 270},
        {at(-89.5), -90},
        {at(179.2), 180},
        {at(0.5), 0},
        {at(30), 30},
        // On the centre there is no direction: the angle stays.
        {centre, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        drag(*shape, c.to);
        EXPECT_NEAR(shape->GetRotatedAngle(), c.angle, 1e-9);
        EXPECT_TRUE(std::isfinite(shape->GetRotatedAngle()));
        // Turning back to 0 clears the flag, but the transform remains with an angle of 0, unlike
        // before the first turn, when there is none.
        EXPECT_EQ(shape->rotated, c.angle != 0);
        // The element and every adorner carry the angle.
        for (const auto& shown : {shape->GetElement(), shape->GetBoundingAdornerElement(), shape->GetHandlesElement(),
                                  shape->GetRotationBarHandlesElement(), shape->GetRotationPointHandlesElement()}) {
            ASSERT_TRUE(shown->RenderTransform());
            EXPECT_NEAR(shown->RenderTransform()->Angle, c.angle, 1e-9);
        }
    }
    // The box itself never turns.
    EXPECT_TRUE(SameBox(box(*shape), Start));
}

TEST_F(Manipulation, ARotatedObjectKeepsItsOppositeEdgeOnScreen)
{
    auto shape = place<XText>(Start);
    shape->rotated = true;
    shape->Rotate(90);
    shape->AddAdornersToCanvas();
    // Turned by 90 degrees the top edge lies on the right, at (175, 125) on screen.
    const auto bottomOnScreen = [&] {
        // The middle of the edge opposite the dragged one, turned about the current centre. That
        // centre moves with each resize, so the box coordinates have to shift to hold this point
        // still. Once the state is 6 the box has flipped, and the edge that was the bottom is now
        // its top.
        const platform::ui::RotateTransform turn{90, shape->x + shape->width / 2, shape->y + shape->height / 2};
        const bool flipped = shape->VexDragState == 6;
        return turn.TransformPoint(QPointF(shape->x + shape->width / 2, flipped ? shape->y : shape->y + shape->height));
    };
    // Starts at (125, 125). After the last step the box (65, 115, 100, 20) has its centre at (115,
    // 125), and its top edge, 10 units from there, again lands on (125, 125).
    const QPointF fixedEdge = bottomOnScreen();
    run(*shape, {"top edge",
                 Start,
                 {175, 125},
                 2,
                 {// A local pull of 10 down: x by -5, y by +5, height 10 smaller.
                  {{165, 125}, {95, 105, 100, 40}, 2},
                  // Past the bottom edge: the box flips into the bottom handle without moving on screen.
                  {{115, 125}, {70, 120, 100, 10}, 6},
                  {{105, 125}, {65, 115, 100, 20}, 6}}});
    const QPointF after = bottomOnScreen();
    EXPECT_NEAR(after.x(), fixedEdge.x(), 1e-9);
    EXPECT_NEAR(after.y(), fixedEdge.y(), 1e-9);
    EXPECT_EQ(shape->GetElement()->RenderTransform()->Angle, 90);
    EXPECT_EQ(shape->GetHandlesElement()->RenderTransform()->Angle, 90);
}

TEST_F(Manipulation, ReplacingASizeRebuildsTurned)
{
    auto shape = place<XRectangle>(Start);
    shape->rotated = true;
    shape->Rotate(30);
    const auto before = shape->GetElement();
    shape->ReplaceWidth(80);
    EXPECT_EQ(shape->width, 80);
    // Redrawn where it stands.
    EXPECT_EQ(shape->GetElement(), before);
    EXPECT_TRUE(canvas->Children().Contains(before));
    EXPECT_EQ(shape->GetElement()->Width(), 80);
    ASSERT_TRUE(shape->GetElement()->RenderTransform());
    EXPECT_EQ(shape->GetElement()->RenderTransform()->Angle, 30);
    // The transform's centre is in the element's own coordinates, so it is half the new width and
    // does not depend on x.
    EXPECT_EQ(shape->GetElement()->RenderTransform()->CenterX, 40);
    shape->ReplaceHeight(20);
    // The new height of 20 plus 4 units of handle at each end.
    EXPECT_EQ(shape->GetHandlesElement()->Height(), 28);
    EXPECT_EQ(canvas->Children().Count(), 5);
}

TEST_F(Manipulation, NudgeMovesOneUnitUntilTheBound)
{
    auto shape = place<XRectangle>(QRectF(10, 20, 50, 50));
    struct Case {
        const char* direction;
        QPointF position;
    };
    // The cases build on each other: Down undoes Up and Right undoes Left. Names are matched
    // exactly, so an unknown word and a lower-case one move nothing.
    const Case cases[] = {{"Up", {10, 19}},    {"Down", {10, 20}},     {"Left", {9, 20}},
                          {"Right", {10, 20}}, {"Sideways", {10, 20}}, {"up", {10, 20}}};
    for (const Case& c : cases) {
        shape->Move(QString::fromLatin1(c.direction));
        EXPECT_EQ(QPointF(shape->x, shape->y), c.position) << c.direction;
    }
    EXPECT_EQ(shape->GetHandlesElement()->CanvasLeft(), 6);

    // Placed on the left limit and one unit short of the lower one, so Left is refused at once,
    // the first Down still goes through to 450 and the second is refused.
    shape->SetBounds(-200, 449, 50, 50);
    shape->Move("Left");
    EXPECT_EQ(shape->x, -200);
    shape->Move("Down");
    EXPECT_EQ(shape->y, 450);
    shape->Move("Down");
    EXPECT_EQ(shape->y, 450);
    // The opposite corner of the allowed range, where Right and Up both have no room left.
    shape->SetBounds(550, -200, 50, 50);
    shape->Move("Right");
    shape->Move("Up");
    EXPECT_EQ(QPointF(shape->x, shape->y), QPointF(550, -200));
}

TEST_F(Manipulation, AMissedPressKeepsTheAnchor)
{
    auto shape = place<XRectangle>(Start);
    // An arbitrary value that can be recognised again; the press outside the object must leave it
    // alone.
    XShape::anchor = QPointF(7, 8);
    shape->mouseDown({300, 300});
    EXPECT_EQ(shape->VexDragState, -1);
    EXPECT_EQ(XShape::anchor, QPointF(7, 8));
    // With no drag state the move must not touch the box, even though the pointer and the old
    // anchor are far apart.
    drag(*shape, {310, 310});
    EXPECT_TRUE(SameBox(box(*shape), Start));
    shape->mouseDown({150, 125});
    EXPECT_EQ(XShape::anchor, QPointF(150, 125));
}

TEST_F(Manipulation, PlainGeometrySettersTouchOnlyFields)
{
    auto shape = place<XRectangle>(Start);
    const auto element = shape->GetElement();
    shape->OffsetPos(5, -5);
    EXPECT_TRUE(SameBox(box(*shape), {105, 95, 100, 50}));
    shape->SetSize(10, 20);
    EXPECT_TRUE(SameBox(box(*shape), {105, 95, 10, 20}));
    // The object's x is already 105 here, while its element still stands at the old 100; these
    // setters leave the drawing to the caller.
    EXPECT_EQ(element->CanvasLeft(), 100) << "nothing is redrawn";

    auto picture = place<XImage>(Start);
    // Without a kept ratio the height stays and the reported difference is 0.
    EXPECT_EQ(picture->SetHeightBaseOnAspectRatioAndGetDiffHeight(), 0);
    picture->MaintainAspectRatio = true;
    picture->InverseAspectRatio = 0.75;
    // A width of 100 times 0.75 gives a height of 75, which is 25 more than before.
    EXPECT_EQ(picture->SetHeightBaseOnAspectRatioAndGetDiffHeight(), 25);
    EXPECT_EQ(picture->height, 75);
    picture->width = 40;
    // Works from the current width, so 40 * 0.75 = 30, this time without reporting the difference.
    picture->SetHeightBaseOnAspectRatio();
    EXPECT_EQ(picture->height, 30);
}
