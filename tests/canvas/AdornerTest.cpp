/*
 * Checks the parts that surround a selected canvas object: the bounding outline, the resize
 * handles, and the bar and point used for turning. The tests place an object of known bounds
 * through the fixture, call the object's build, replace, turn or add methods, and compare the
 * resulting elements with positions worked out by hand. The handle size and the poster flag live
 * in shared singletons, so an object created in one place changes the measurements of those
 * created later. A replaced element starts without a transform, so the matching turn call has to
 * follow the replacement.
 */
#include "ManipulationFixture.h"

#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"

using namespace CanvasTesting;
using platform::ui::Canvas;
using Rad::Iviru::XCanvas::XImage;
using Rad::Iviru::XCanvas::XLine;
using Rad::Iviru::XCanvas::XRectangle;

namespace {

// Colours are 0xAARRGGBB with full alpha, so they differ from the 0 that stands for no fill at
// all.
constexpr QRgb DarkGreen = 0xFF006400u;
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Gray = 0xFF808080u;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Adorners : public CanvasFixture {};

QPointF centreOf(const QRectF& r)
{
    return r.center();
}

} // namespace

TEST_F(Adorners, PlacementSizesAndSquaresFollowTheBox)
{
    // A 100 x 40 object at (10, 20) with handles of 4.
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    // Every number below is derived from a handle size of 4, so the test stops here if the shared
    // size is different.
    ASSERT_EQ(XCanvasSingleton::Instance().HandleSize, 4.0);

    const auto& outline = *shape->GetBoundingAdornerElement();
    EXPECT_EQ(QPointF(outline.CanvasLeft(), outline.CanvasTop()), QPointF(10, 20));
    EXPECT_EQ(outline.Width(), 100);
    EXPECT_EQ(outline.Height(), 40);
    EXPECT_TRUE(dynamic_cast<const platform::ui::Rectangle*>(&outline));

    const auto& handles = *shape->GetHandlesElement();
    // The handles element reaches one handle size beyond the box on each side: 10 - 4 = 6 and 20 -
    // 4 = 16, with a width of 100 + 2 * 4 = 108 and a height of 40 + 2 * 4 = 48.
    EXPECT_EQ(QPointF(handles.CanvasLeft(), handles.CanvasTop()), QPointF(6, 16));
    EXPECT_EQ(handles.Width(), 108);
    EXPECT_EQ(handles.Height(), 48);
    const QList<QRectF> squares = Squares(handles);
    ASSERT_EQ(squares.size(), 8);
    // Clockwise from the top left corner, with corners and edge midpoints alternating. The squares
    // are compared by index, so a change in drawing order fails here even if the same eight places
    // are covered.
    const QPointF expectedCentres[8] = {{10, 20},  {60, 20}, {110, 20}, {110, 40},
                                        {110, 60}, {60, 60}, {10, 60},  {10, 40}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(squares[i].size(), QSizeF(4, 4));
        // The squares are centred on the outline and not set outside it: the first covers 8 to 12
        // across, within an element that starts at 6.
        EXPECT_EQ(OnCanvas(handles, centreOf(squares[i])), expectedCentres[i]);
    }

    for (const auto& rotation : {shape->GetRotationBarHandlesElement(), shape->GetRotationPointHandlesElement()}) {
        // Both rotation elements share one box. It starts half a handle left of the object's
        // centre, 60 - 2 = 58, and its width of 102 takes it to 160, which is 50 past the object's
        // right edge at 110.
        EXPECT_EQ(QPointF(rotation->CanvasLeft(), rotation->CanvasTop()), QPointF(58, 20));
        EXPECT_EQ(rotation->Width(), 102);
        EXPECT_EQ(rotation->Height(), 40);
    }
    const QList<QRectF> point = Squares(*shape->GetRotationPointHandlesElement());
    ASSERT_EQ(point.size(), 1);
    // The rotation point sits 25 to the right of the object's edge, 110 + 25 = 135, level with the
    // centre at 20 + 40 / 2 = 40.
    EXPECT_EQ(OnCanvas(*shape->GetRotationPointHandlesElement(), centreOf(point[0])), QPointF(135, 40));
    const QList<QRectF> marker = Squares(*shape->GetRotationBarHandlesElement());
    ASSERT_EQ(marker.size(), 1);
    EXPECT_EQ(marker[0].size(), QSizeF(2, 2));
    EXPECT_EQ(OnCanvas(*shape->GetRotationBarHandlesElement(), centreOf(marker[0])), QPointF(60, 40));
}

TEST_F(Adorners, ZLadderRunsFromTheBarUnderTheObjectToTheRotationPointOnTop)
{
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    // One base value spreads over five consecutive levels, 39 to 43, so objects whose base values
    // lie closer together than that would have overlapping ladders.
    shape->SetupZIndex(40);
    EXPECT_EQ(Canvas::GetZIndex(*shape->GetRotationBarHandlesElement()), 39);
    EXPECT_EQ(Canvas::GetZIndex(*shape->GetElement()), 40);
    EXPECT_EQ(Canvas::GetZIndex(*shape->GetBoundingAdornerElement()), 41);
    EXPECT_EQ(Canvas::GetZIndex(*shape->GetHandlesElement()), 42);
    EXPECT_EQ(Canvas::GetZIndex(*shape->GetRotationPointHandlesElement()), 43);
    EXPECT_EQ(shape->GetRotationHandlesZIndex(), 39);
    EXPECT_EQ(shape->GetBoundingAdornerZIndex(), 41);
    EXPECT_EQ(shape->GetHandlesZIndex(), 42);
    EXPECT_EQ(shape->GetRotationPointHandlesZIndex(), 43);
}

TEST_F(Adorners, HandlesTurnWhiteWhileSeveralObjectsAreSelected)
{
    auto first = place<XRectangle>(QRectF(10, 20, 100, 40));
    EXPECT_EQ(FillOf(*first->GetHandlesElement()), DarkGreen);
    EXPECT_EQ(FillOf(*first->GetRotationPointHandlesElement()), DarkGreen);

    auto second = place<XRectangle>(QRectF(200, 20, 50, 40));
    // The designer redraws every selected object's handles once the selection changed.
    for (const auto& shape : {first, second}) {
        // The turn calls come after the replacements because they act on the element just built.
        // The Contains checks below then show that the new elements reached the canvas as well as
        // the object's members.
        shape->ReplaceHandles();
        shape->RotateHandles();
        shape->ReplaceRotationPoint();
        shape->RotateRotationHandlePoint();
        EXPECT_EQ(FillOf(*shape->GetHandlesElement()), White);
        EXPECT_EQ(FillOf(*shape->GetRotationPointHandlesElement()), White);
        EXPECT_EQ(FillOf(*shape->GetRotationBarHandlesElement()), Gray);
        EXPECT_EQ(FillOf(*shape->GetBoundingAdornerElement()), 0u) << "the outline has no fill";
        EXPECT_TRUE(canvas->Children().Contains(shape->GetHandlesElement()));
        EXPECT_TRUE(canvas->Children().Contains(shape->GetRotationPointHandlesElement()));
    }
}

TEST_F(Adorners, KeptRatioDrawsOnlyTheCornersInTheFullSizedElement)
{
    auto picture = place<XImage>(QRectF(10, 20, 100, 40));
    picture->MaintainAspectRatio = true;
    picture->ReplaceHandles();
    const auto& handles = *picture->GetHandlesElement();
    // Leaving out the edge squares does not shrink the element: it keeps the 108 x 48 of the full
    // set, so the corner positions stay the same.
    EXPECT_EQ(handles.Width(), 108);
    EXPECT_EQ(handles.Height(), 48);
    const QList<QRectF> squares = Squares(handles);
    ASSERT_EQ(squares.size(), 4);
    const QPointF corners[4] = {{10, 20}, {110, 20}, {110, 60}, {10, 60}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(OnCanvas(handles, centreOf(squares[i])), corners[i]);
}

TEST_F(Adorners, AddingTwiceLeavesOneSetAndRemovalKeepsTheElements)
{
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    // Adding without regard to what is already there would leave at least nine children, the
    // element and two sets of four.
    shape->AddAdornersToCanvas();
    shape->AddAdornersToCanvas();
    // The element and one set of four.
    EXPECT_EQ(canvas->Children().Count(), 5);
    for (const auto& adorner : {shape->adornerElement, shape->handlesElement, shape->rotationHandlesElement,
                                shape->rotationPointHandlesElement})
        EXPECT_TRUE(canvas->Children().Contains(adorner));

    shape->RemoveAdornersFromCanvas();
    EXPECT_EQ(canvas->Children().Count(), 1);
    EXPECT_TRUE(canvas->Children().Contains(shape->GetElement()));
    EXPECT_TRUE(shape->adornerElement && shape->handlesElement && shape->rotationHandlesElement
                && shape->rotationPointHandlesElement);

    // The designer's redraw: off, then a new set on without another removal.
    shape->AddNewAdornersToCanvas();
    EXPECT_EQ(canvas->Children().Count(), 5);
}

TEST_F(Adorners, EveryAdornerTurnsAboutTheObjectCentre)
{
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    // The flag and the angle are separate settings, and setting the angle is not relied on here to
    // raise the flag.
    shape->rotated = true;
    shape->SetRotatedAngle(30);
    shape->AddAdornersToCanvas();
    const QPointF centre(60, 40);
    for (const auto& adorner : {shape->GetElement(), shape->GetBoundingAdornerElement(), shape->GetHandlesElement(),
                                shape->GetRotationBarHandlesElement(), shape->GetRotationPointHandlesElement()}) {
        ASSERT_TRUE(adorner->RenderTransform());
        EXPECT_EQ(adorner->RenderTransform()->Angle, 30);
        // The turning centre is the object's centre on the canvas.
        const QPointF pivot(adorner->RenderTransform()->CenterX, adorner->RenderTransform()->CenterY);
        // CenterX and CenterY are relative to each element's own top left corner, so they differ
        // between elements that share a pivot. The handles element at (6, 16) needs (54, 24) to
        // reach (60, 40), while the outline at (10, 20) needs (50, 20).
        EXPECT_EQ(pivot + QPointF(adorner->CanvasLeft(), adorner->CanvasTop()), centre);
    }

    // A rebuilt handles element is upright until it is turned again.
    shape->ReplaceHandles();
    EXPECT_FALSE(shape->GetHandlesElement()->RenderTransform());
    shape->RotateHandles();
    ASSERT_TRUE(shape->GetHandlesElement()->RenderTransform());
    EXPECT_EQ(shape->GetHandlesElement()->RenderTransform()->Angle, 30);
    shape->ReplaceRotationPoint();
    EXPECT_FALSE(shape->GetRotationPointHandlesElement()->RenderTransform());
    shape->RotateRotationHandlePoint();
    EXPECT_EQ(shape->GetRotationPointHandlesElement()->RenderTransform()->Angle, 30);
}

TEST_F(Adorners, PosterHandlesAreTwiceAsLarge)
{
    XSingleton::Instance().POSTERAPP = true;
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    // The flag matters only while the object is being placed. It is cleared before the first
    // assertion, since a failed ASSERT leaves the test at once and would otherwise hand the flag
    // on to later tests.
    XSingleton::Instance().POSTERAPP = false;
    ASSERT_EQ(XCanvasSingleton::Instance().HandleSize, 8.0);
    const auto& handles = *shape->GetHandlesElement();
    // The same sums with a handle of 8: 10 - 8 = 2, 20 - 8 = 12, and a width of 100 + 2 * 8 = 116.
    // The square's centre stays on the corner at (10, 20).
    EXPECT_EQ(QPointF(handles.CanvasLeft(), handles.CanvasTop()), QPointF(2, 12));
    EXPECT_EQ(handles.Width(), 116);
    EXPECT_EQ(Squares(handles).first().size(), QSizeF(8, 8));
    EXPECT_EQ(OnCanvas(handles, Squares(handles).first().center()), QPointF(10, 20));
    // Half a handle left of the centre again, now 60 - 8 / 2 = 56.
    EXPECT_EQ(shape->GetRotationPointHandlesElement()->CanvasLeft(), 56);
    // Later objects of the label kind bring the shared size back.
    XRectangle labelKind;
    EXPECT_EQ(XCanvasSingleton::Instance().HandleSize, 4.0);
}

TEST_F(Adorners, GettersBuildOnceAndNewGettersAlwaysRebuild)
{
    XRectangle shape;
    shape.SetBounds(0, 0, 10, 10);
    const auto first = shape.GetHandlesElement();
    EXPECT_EQ(shape.GetHandlesElement(), first);
    const auto fresh = shape.GetNewHandlesElement();
    // The old element is still held by first, so the new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(fresh, first);
    // The rebuilt element also takes the place of the stored one, which the plain getter then
    // returns.
    EXPECT_EQ(shape.GetHandlesElement(), fresh);
    auto mine = std::make_shared<platform::ui::Path>();
    shape.SetBoundingAdornerElement(mine);
    EXPECT_EQ(shape.GetBoundingAdornerElement(), mine);
    // An element set from outside is kept by the plain getter but gives way to a newly built one
    // here.
    EXPECT_NE(shape.GetNewBoundingAdornerElement(), mine);
    EXPECT_NE(shape.GetNewRotationBarHandlesElement(), shape.GetNewRotationBarHandlesElement());
    const auto point = shape.GetRotationPointHandlesElement();
    EXPECT_EQ(shape.GetRotationPointHandlesElement(), point);
}

TEST_F(Adorners, RotateDiffMovesOnlyTheElementsTurningCentre)
{
    auto shape = place<XRectangle>(QRectF(10, 20, 100, 40));
    shape->RotateDiff(30, QPointF(5, -3));
    EXPECT_EQ(shape->GetRotatedAngle(), 30);
    const auto& turn = *shape->GetElement()->RenderTransform();
    // The offset is added to the middle of the element in its own coordinates: 100 / 2 + 5 = 55
    // and 40 / 2 - 3 = 17. The adorners below ignore it and keep turning about (60, 40) on the
    // canvas.
    EXPECT_EQ(QPointF(turn.CenterX, turn.CenterY), QPointF(55, 17));
    for (const auto& adorner : {shape->GetBoundingAdornerElement(), shape->GetHandlesElement(),
                                shape->GetRotationBarHandlesElement(), shape->GetRotationPointHandlesElement()}) {
        ASSERT_TRUE(adorner->RenderTransform());
        const QPointF pivot(adorner->RenderTransform()->CenterX, adorner->RenderTransform()->CenterY);
        EXPECT_EQ(pivot + QPointF(adorner->CanvasLeft(), adorner->CanvasTop()), QPointF(60, 40));
    }
    EXPECT_FALSE(shape->rotated) << "turning does not set the flag";
}
