/*
 * Drives line objects with scripted presses, drags and a release, and compares box, flip, drag
 * state and end points afterwards. A line is held as a box plus a flip value: with flip 0 its ends
 * sit at the top-left and bottom-right corners, with flip 1 at the bottom-left and top-right.
 * Dragging one end across the other therefore changes the box origin, the flip and the handle
 * number together. The line helper puts objects on the fixture's canvas and into the singleton
 * selection, so creating a second line also changes how the first one's handles are drawn.
 */
#include "ManipulationFixture.h"

#include "canvas/XLine.h"
#include "canvas/XRectangle.h"

using namespace CanvasTesting;
using Rad::Iviru::XCanvas::XLine;
using Rad::Iviru::XCanvas::XRectangle;

namespace {

class LineManipulation : public CanvasFixture {
protected:
    // Does the work of place(), but sets flip and stroke before AddShapeToCanvas, so the first
    // element is already built from them. Each call also appends to the selection; a test that
    // needs a single selected line has to clear the list first.
    std::shared_ptr<Open<XLine>> line(const QRectF& box, int flip = 0, double stroke = 1)
    {
        auto made = std::make_shared<Open<XLine>>();
        made->SetBounds(box.x(), box.y(), box.width(), box.height());
        made->flip = flip;
        made->StrokeThickness = stroke;
        made->MainCanvas = canvas;
        made->zIndex = 20 * (++placed);
        made->AddShapeToCanvas();
        made->Selected = true;
        XCanvasSingleton::Instance().XSelectionList->append(made);
        made->AddAdornersToCanvas();
        return made;
    }
};

struct LineStep {
    // An absolute canvas position, not an offset; drag() moves the anchor along, so each step
    // continues from the one before.
    QPointF to;
    QRectF box;
    int state;
    int flip;
};

struct LineScript {
    const char* name;
    QRectF start;
    // 0 for a line falling from top-left to bottom-right, 1 for one rising from bottom-left to
    // top-right.
    int flip;
    QPointF press;
    // Handle numbers run clockwise from 1 at the top-left corner, so a line's ends answer 1 and 5
    // with flip 0, and 3 and 7 with flip 1.
    int pressState;
    std::vector<LineStep> steps;
    // The end that stays put through the whole drag.
    QPointF fixedEnd;
};

} // namespace

TEST_F(LineManipulation, DraggedEndsCrossTheFixedEndAndFlipTheLine)
{
    // In the first script the end at (100, 50) goes to (-20, 50) while (0, 0) stays. The box then
    // spans x from -20 to 0 and y from 0 to 50, the dragged end is its bottom-left corner, so the
    // state turns from 5 to 7 and the flip from 0 to 1. Crossing on both axes, as in the second
    // script, turns 5 into 1 and leaves the flip alone. A second step in a script shows that the
    // drag carries on from the exchanged handle.
    const LineScript scripts[] = {
        {"bottom-right end to the left",
         {0, 0, 100, 50},
         0,
         {100, 50},
         5,
         {{{-20, 50}, {-20, 0, 20, 50}, 7, 1}, {{-30, 50}, {-30, 0, 30, 50}, 7, 1}},
         {0, 0}},
        {"bottom-right end up and left",
         {0, 0, 100, 50},
         0,
         {100, 50},
         5,
         {{{-20, -10}, {-20, -10, 20, 10}, 1, 0}, {{-20, -20}, {-20, -20, 20, 20}, 1, 0}},
         {0, 0}},
        {"top-right end down", {0, 0, 100, 50}, 1, {100, 0}, 3, {{{100, 80}, {0, 50, 100, 30}, 5, 0}}, {0, 50}},
        {"top-left end right", {0, 0, 100, 50}, 0, {0, 0}, 1, {{{130, 10}, {100, 10, 30, 40}, 3, 1}}, {100, 50}},
        {"bottom-left end across both",
         {0, 0, 100, 50},
         1,
         {0, 50},
         7,
         {{{130, -20}, {100, -20, 30, 20}, 3, 1}, {{120, -20}, {100, -20, 20, 20}, 3, 1}},
         {100, 0}},
        {"top-left end inward", {0, 0, 100, 50}, 0, {0, 0}, 1, {{{10, 20}, {10, 20, 90, 30}, 1, 0}}, {100, 50}},
    };
    for (const LineScript& script : scripts) {
        SCOPED_TRACE(script.name);
        // Canvas and selection outlive a script; without clearing them the child count below would
        // include earlier lines.
        canvas->Children().Clear();
        XCanvasSingleton::Instance().XSelectionList->clear();
        auto shape = line(script.start, script.flip);
        press(*shape, script.press);
        ASSERT_EQ(shape->VexDragState, script.pressState);
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const LineStep& step = script.steps[i];
            SCOPED_TRACE(::testing::Message() << "step " << i + 1);
            drag(*shape, step.to);
            EXPECT_TRUE(SameBox(box(*shape), step.box));
            EXPECT_EQ(shape->VexDragState, step.state);
            EXPECT_EQ(shape->flip, step.flip);
            // The pointer holds one end, the other has not moved.
            const auto [start, finish] = shape->EndPoints();
            // Either order is accepted because EndPoints goes by the box corners, not by which end
            // is held: once the bottom-right end has crossed to the top-left, the pointer is at
            // the start and no longer at the finish.
            EXPECT_TRUE((start == script.fixedEnd && finish == step.to)
                        || (finish == script.fixedEnd && start == step.to))
                << "ends " << ::testing::PrintToString(start) << " " << ::testing::PrintToString(finish);
            // The element and its four adorners, so a rebuild during the drag must not leave the
            // old ones behind.
            EXPECT_EQ(canvas->Children().Count(), 5);
        }
    }
}

TEST_F(LineManipulation, HitCodesKnowTheEndsAndThinLines)
{
    auto diagonal = line({0, 0, 100, 50});
    struct Case {
        QPointF point;
        int flip0;
        int flip1;
    };
    // A corner without an end counts as body, hence 0 for (100, 0) with flip 0. The body is the
    // whole box and not the stroke: (80, 10) is far from the falling diagonal and still answers 0.
    // (-4, -4) is the outermost point of the end's square, which reaches 4 units each way; with
    // flip 1 there is no end there, and the point lies outside the box.
    const Case cases[] = {
        {{0, 0}, 1, 0},    {{100, 50}, 5, 0},  {{100, 0}, 0, 3}, {{0, 50}, 0, 7},
        {{-4, -4}, 1, -1}, {{104, 54}, 5, -1}, {{80, 10}, 0, 0}, {{50, 55}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.point));
        diagonal->flip = 0;
        EXPECT_EQ(diagonal->ContainsPoint(c.point), c.flip0);
        diagonal->flip = 1;
        EXPECT_EQ(diagonal->ContainsPoint(c.point), c.flip1);
    }
    // Touch: squares of 6 handles up to zoom 3, of 2 above it.
    diagonal->flip = 0;
    // Six handles of 4 make a square of 24, which reaches 12 units out and just takes in (-12,
    // -12). Above zoom 3 the square is 8 wide and reaches only 4.
    XShape::DesignerPointer = {true, 2};
    EXPECT_EQ(diagonal->ContainsPoint({-12, -12}), 1);
    XShape::DesignerPointer = {true, 4};
    EXPECT_EQ(diagonal->ContainsPoint({-12, -12}), -1);
    EXPECT_EQ(diagonal->ContainsPoint({-4, -4}), 1);
    // The pointer state is static, so the thin-line checks below would otherwise run as touch at
    // zoom 4.
    XShape::DesignerPointer = {};

    // A box without height could hardly be hit, so the body reaches 2 units to either side of the
    // line: 98 and 102 count, 97.9 does not.
    auto flat = line({0, 100, 100, 0});
    EXPECT_EQ(flat->ContainsPoint({50, 98}), 0);
    EXPECT_EQ(flat->ContainsPoint({50, 102}), 0);
    EXPECT_EQ(flat->ContainsPoint({50, 97.9}), -1);
    auto upright = line({200, 0, 0, 100});
    EXPECT_EQ(upright->ContainsPoint({198, 50}), 0);
    EXPECT_EQ(upright->ContainsPoint({202, 50}), 0);
    EXPECT_EQ(upright->ContainsPoint({202.1, 50}), -1);
}

TEST_F(LineManipulation, ThinLinesAreStraightenedAndFramed)
{
    // The box has no height, yet its frame is drawn 1 unit high so that it stays visible.
    auto flat = line({10, 100, 100, 0});
    auto geometry = std::dynamic_pointer_cast<platform::ui::LineGeometry>(flat->GetGeometry());
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->StartPoint, QPointF(10, 100));
    EXPECT_EQ(geometry->EndPoint, QPointF(110, 100));
    EXPECT_EQ(flat->GetBoundingAdornerElement()->Height(), 1);
    EXPECT_EQ(flat->GetBoundingAdornerElement()->Width(), 100);

    // The box height of 2 is below the stroke of 3, so the line is drawn level through the middle,
    // at 100 + 2 / 2 = 101, and the flip makes no difference.
    auto slanted = line({10, 100, 100, 2}, 1, 3);
    geometry = std::dynamic_pointer_cast<platform::ui::LineGeometry>(slanted->GetGeometry());
    EXPECT_EQ(geometry->StartPoint, QPointF(10, 101));
    EXPECT_EQ(geometry->EndPoint, QPointF(110, 101));

    // Both sides are below the stroke, so both ends fall on the centre, (10 + 0.25, 10 + 0.4),
    // while the frame keeps at least 1 unit each way.
    auto dot = line({10, 10, 0.5, 0.8}, 0, 1);
    geometry = std::dynamic_pointer_cast<platform::ui::LineGeometry>(dot->GetGeometry());
    EXPECT_EQ(geometry->StartPoint, QPointF(10.25, 10.4));
    EXPECT_EQ(geometry->EndPoint, QPointF(10.25, 10.4));
    EXPECT_EQ(dot->GetBoundingAdornerElement()->Width(), 1);
    EXPECT_EQ(dot->GetBoundingAdornerElement()->Height(), 1);

    // Only the width is below the stroke: x settles at 10 + 0.5, and y keeps its full run from 10
    // to 70.
    auto upright = line({10, 10, 1, 60}, 0, 2);
    geometry = std::dynamic_pointer_cast<platform::ui::LineGeometry>(upright->GetGeometry());
    EXPECT_EQ(geometry->StartPoint, QPointF(10.5, 10));
    EXPECT_EQ(geometry->EndPoint, QPointF(10.5, 70));
}

TEST_F(LineManipulation, TwoEndHandlesAndNoRotationAdorners)
{
    auto shape = line({10, 20, 100, 50});
    const auto& handles = *shape->GetHandlesElement();
    // The handles element starts 4 units outside the box and is 8 larger each way, so squares
    // centred on the ends fit inside it.
    EXPECT_EQ(QPointF(handles.CanvasLeft(), handles.CanvasTop()), QPointF(6, 16));
    EXPECT_EQ(handles.Width(), 108);
    EXPECT_EQ(handles.Height(), 58);
    QList<QRectF> squares = Squares(handles);
    ASSERT_EQ(squares.size(), 2);
    EXPECT_EQ(OnCanvas(handles, squares[0].center()), QPointF(10, 20));
    EXPECT_EQ(OnCanvas(handles, squares[1].center()), QPointF(110, 70));
    // A single selected line has opaque dark green squares.
    EXPECT_EQ(FillOf(handles), 0xFF006400u);

    // Setting the field redraws nothing. The second line is made for its place in the selection,
    // and ReplaceHandles then picks up both the new flip and the selection of two.
    shape->flip = 1;
    auto second = line({200, 20, 50, 50});
    shape->ReplaceHandles();
    squares = Squares(*shape->GetHandlesElement());
    ASSERT_EQ(squares.size(), 2);
    EXPECT_EQ(OnCanvas(*shape->GetHandlesElement(), squares[0].center()), QPointF(110, 20));
    EXPECT_EQ(OnCanvas(*shape->GetHandlesElement(), squares[1].center()), QPointF(10, 70));
    // Two selected: white squares, black outline.
    EXPECT_EQ(FillOf(*shape->GetHandlesElement()), 0xFFFFFFFFu);
    const auto* path = dynamic_cast<const platform::ui::Path*>(shape->GetHandlesElement().get());
    ASSERT_TRUE(path && path->Stroke);
    EXPECT_EQ(static_cast<const platform::ui::SolidColorBrush&>(*path->Stroke.Get()).Color.rgba(), 0xFF000000u);

    // Both rotation adorners exist as paths without geometry, so code that handles four adorners
    // works on a line too, although nothing is drawn for them.
    for (const auto& rotation : {shape->GetRotationBarHandlesElement(), shape->GetRotationPointHandlesElement()}) {
        const auto* empty = dynamic_cast<const platform::ui::Path*>(rotation.get());
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->Data);
    }
}

TEST_F(LineManipulation, BodyMovesUntilTheBoundAndLeavesTheEndsAlone)
{
    auto shape = line({0, 0, 50, 10});
    press(*shape, {25, 5});
    ASSERT_EQ(shape->VexDragState, 0);
    // The pointer travels 200 to the left, which leaves the right edge at -150, exactly 150 units
    // off the canvas and still allowed. One unit more is refused.
    drag(*shape, {-175, 5});
    EXPECT_TRUE(SameBox(box(*shape), {-200, 0, 50, 10}));
    drag(*shape, {-176, 5});
    EXPECT_TRUE(SameBox(box(*shape), {-200, 0, 50, 10}));
    EXPECT_EQ(shape->GetHandlesElement()->CanvasLeft(), -204);
    // The bar is centred on the box: half the width of 50, less 2.
    EXPECT_EQ(shape->GetRotationBarHandlesElement()->CanvasLeft(), -200 + 25 - 2);
    // States a line does not have change nothing.
    shape->VexDragState = 10;
    drag(*shape, {0, 100});
    shape->VexDragState = 4;
    drag(*shape, {10, 100});
    EXPECT_TRUE(SameBox(box(*shape), {-200, 0, 50, 10}));
    EXPECT_EQ(shape->GetRotatedAngle(), 0);
}

TEST_F(LineManipulation, PrintCopyTurnsWithTheElement)
{
    auto shape = line({0, 0, 100, 50});
    EXPECT_EQ(shape->PrintEndPoints(), shape->EndPoints());
    shape->rotated = true;
    shape->SetRotatedAngle(90);
    // A quarter turn about the centre (50, 25) takes (0, 0), which is (-50, -25) from it, to (25,
    // -50) from it, so to (75, -25).
    const auto [start, finish] = shape->PrintEndPoints();
    EXPECT_NEAR(start.x(), 75, 1e-9);
    EXPECT_NEAR(start.y(), -25, 1e-9);
    EXPECT_NEAR(finish.x(), 25, 1e-9);
    EXPECT_NEAR(finish.y(), 75, 1e-9);
    // The same turn as the element the preview would place.
    const auto clone = shape->GetCloneElement();
    ASSERT_TRUE(clone->RenderTransform());
    EXPECT_EQ(clone->RenderTransform()->Angle, 90);
    // The box starts at the canvas origin, so the clone's own coordinates equal canvas coordinates
    // and the two results can be compared directly.
    const QPointF turned = clone->RenderTransform()->TransformPoint(QPointF(0, 0));
    EXPECT_NEAR(turned.x(), start.x(), 1e-9);
    EXPECT_NEAR(turned.y(), start.y(), 1e-9);
}

TEST_F(LineManipulation, SnappingAnEndAcrossTheFixedEndKeepsTheLineOnIt)
{
    // SetUp leaves the label empty; this test needs one with a size before the release snaps.
    // TearDown drops it again.
    auto label = std::make_shared<Rad::Iviru::Value::LabelVO>();
    label->Width = 4;
    label->Height = 3;
    XSingleton::Instance().LabelVO = label;
    // From (5, 0) to (11, 50); the grid of 24 pulls the dragged end to (0, 48), left of the fixed end.
    auto shape = line({5, 0, 6, 50});
    press(*shape, {11, 50});
    ASSERT_EQ(shape->VexDragState, 5);
    // No move comes before the release, so the crossing is caused by the snap alone: 11 is nearer
    // to 0 than to 24, and 50 is nearest to 48. The box then spans x from 0 to the fixed 5, and
    // the flip must change with it.
    shape->mouseUp(true, 4);
    EXPECT_TRUE(SameBox(box(*shape), {0, 0, 5, 48}));
    EXPECT_EQ(shape->flip, 1);
    const auto [start, finish] = shape->EndPoints();
    EXPECT_EQ(start, QPointF(0, 48));
    EXPECT_EQ(finish, QPointF(5, 0));
    EXPECT_EQ(shape->VexDragState, -1);
}
