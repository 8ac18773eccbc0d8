// Pointer input on the real page: hit testing, selection, rubber band, dragging, the undo decision, keys,
// two-finger mode, the touch delay and dropped input.
#include "DesignerPageFixture.h"

#include "designer/ZoomSteps.h"

#include <QPointingDevice>
#include <QRandomGenerator>

#include <cmath>

using namespace designertest;

namespace {

// The device is made on the first call and kept in a static, so every touch event sent with it
// comes from one screen: a press sent in one statement and the move or release sent in a later one
// belong to the same touch.
QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Plain pointers in the order of SelectionList, so a comparison with the result checks order as
// well as membership: {a, b} does not equal {b, a}. The pointers own nothing, so the objects must
// be held elsewhere while the result is in use.
QList<XShape*> selection(const LabelPage& page)
{
    QList<XShape*> out;
    for (const auto& s : *page.SelectionList)
        out.append(s.get());
    return out;
}

TEST_F(DesignerPageTest, PressGrabsTheRightObject)
{
    Open();
    // Two boxes overlapping on (60..100, 60..100); a third above both at a higher z on its own area.
    auto first = AddRect(QRectF(20, 20, 80, 80), 0);
    auto second = AddRect(QRectF(60, 60, 80, 80), 0);
    auto top = AddRect(QRectF(200, 20, 60, 60), 40);
    struct Case {
        const char* name;
        QPointF at;
        XShape* expected;
    } cases[] = {
        {"equal z: the earlier object wins", {80, 80}, first.get()},
        {"only the second", {130, 130}, second.get()},
        {"higher object", {230, 50}, top.get()},
        {"empty label", {400, 200}, nullptr},
    };
    // The cases share one page and nothing is reset in between, so each press also has to replace
    // the selection left by the case before. The empty label must come after a hit: it finds the
    // top box still selected, which gives the press something to clear.
    for (const Case& c : cases) {
        Press(c.at);
        Release(c.at);
        if (c.expected)
            EXPECT_EQ(selection(*page), QList<XShape*>{c.expected}) << c.name;
        else
            EXPECT_TRUE(page->SelectionList->isEmpty()) << c.name;
        EXPECT_EQ(page->currentPointerID, 0u) << c.name;
    }
}

// An object whose box covers points it does not answer to, as a flat line's box does beside its stroke.
class BoxOnlyCover : public XRectangle {
public:
    using XShape::ContainsPoint;
    // The value -1 means that the point meets nothing, whereas a handle answers with 1 or more.
    // The using line above keeps any other overloads of ContainsPoint callable, which this
    // override would otherwise hide.
    int ContainsPoint(const QPointF&) const override { return -1; }
};

// Crowded, overlapping, turned objects, some with equal z-indices: a press takes the object the canvas's own
// hit rule names (the highest uncovered object under the point, the first of equals).
TEST_F(DesignerPageTest, APressOnACrowdedLabelTakesTheTopUncoveredObject)
{
    Open();
    // A fixed seed gives the same layout and the same points on each run, so a failing point comes
    // up again.
    QRandomGenerator random(11);
    for (int i = 0; i < 80; ++i) {
        // The z-index is 20 times a number from 0 to 29. That is 30 possible values for 80
        // objects, so several objects must share one.
        const auto shape =
            AddRect(QRectF(random.bounded(300), random.bounded(150), 20 + random.bounded(80), 10 + random.bounded(60)),
                    20 * random.bounded(30));
        if (i % 5 == 0) {
            shape->rotated = true;
            shape->SetRotatedAngle(random.bounded(360));
        }
    }
    int taken = 0;
    for (int i = 0; i < 300; ++i) {
        PointerArgs e;
        e.Position = QPointF(random.bounded(400.0), random.bounded(220.0));
        // The expected object is worked out before the press, so nothing the press changes can
        // slip into the expectation. The handlers are called directly with a canvas position,
        // which leaves out the mapping from viewport pixels.
        const std::shared_ptr<XShape> top = XShape::TopShapeAt(*page->ShapeList, e.Position);
        page->cv_PointerPressed(e);
        if (top) {
            ++taken;
            EXPECT_EQ(selection(*page), QList<XShape*>{top.get()}) << e.Position.x() << "," << e.Position.y();
        }
        page->cv_PointerReleased(e);
        // Each point has to start with nothing selected: a selected object has handles that answer
        // to a press, and those left from the point before could take the press meant for another
        // object.
        page->ClearAllSelection();
    }
    // Points over no object are not checked, so the loop could pass by missing everything. More
    // than 100 of the 300 points must have hit something.
    EXPECT_GT(taken, 100);
}

TEST_F(DesignerPageTest, BlockedHandleStartsARubberBand)
{
    Open();
    auto low = AddRect(QRectF(40, 40, 100, 60), 0);
    Press({60, 60});
    Release({60, 60});
    ASSERT_EQ(selection(*page), QList<XShape*>{low.get()});
    // The corner of low's box, (40 + 100, 40 + 60). Low was clicked first because the handles
    // belong to a selected object; without one here, the later checks would pass for the wrong
    // reason.
    const QPointF handle(140, 100);
    ASSERT_GE(low->ContainsPoint(Seen(handle)), 1) << "low's bottom-right handle is there";

    // A higher object over the handle takes the press: no resize of the low one.
    auto high = AddRect(QRectF(120, 80, 100, 60), 20);
    // The higher box covers 120 to 220 across and 80 to 140 down, so (140, 100) lies inside it and
    // the drag moves that box instead.
    Drag(handle, {200, 200});
    EXPECT_EQ(QRectF(low->x, low->y, low->width, low->height), QRectF(40, 40, 100, 60));
    EXPECT_EQ(selection(*page), QList<XShape*>{high.get()});
    // An object is held both in the object list and among the canvas's children, and has to leave
    // both so that the second half starts with low alone. The selection is emptied as well,
    // because it still holds the removed object.
    page->ShapeList->removeAll(high);
    page->mainCanvas->Children().Remove(high->GetElement());
    page->ClearAllSelection();

    // A higher box that answers to no press: the handle is blocked and, nothing else being hit, a rubber
    // band starts.
    auto cover = std::make_shared<BoxOnlyCover>();
    // The box and z-index are those of the higher box in the first half, so the answer to the hit
    // test is the only difference that matters.
    cover->x = 120;
    cover->y = 80;
    cover->width = 100;
    cover->height = 60;
    cover->zIndex = 20;
    cover->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(cover);
    // This point lies left of the cover, which starts at x = 120, so the press reaches low and
    // brings its handles back.
    Press({60, 60});
    Release({60, 60});
    ASSERT_EQ(selection(*page), QList<XShape*>{low.get()});
    Press(handle);
    EXPECT_EQ(low->VexDragState, -1);
    EXPECT_EQ(page->marqueeStart, 1);
    EXPECT_NE(page->marquee, nullptr);
    EXPECT_TRUE(page->SelectionList->isEmpty());
    // Had the press taken the handle after all, this move would stretch low to about 260 units
    // wide, from x = 40 to 300.
    MoveTo({300, 300});
    Release({300, 300});
    EXPECT_EQ(QRectF(low->x, low->y, low->width, low->height), QRectF(40, 40, 100, 60)) << "not resized";
}

TEST_F(DesignerPageTest, RubberBandDrawnRightToLeftSelectsWhatItMeets)
{
    Open();
    auto a = AddRect(QRectF(20, 20, 40, 40), 0);
    auto b = AddRect(QRectF(100, 20, 40, 40), 20);
    auto far = AddRect(QRectF(400, 200, 40, 40), 40);
    // The band starts on empty label, to the right of b, which ends at x = 140. It spans 10 to 160
    // across and 10 to 80 down, which meets a and b and stays well clear of the third box at x =
    // 400.
    const QPointF from(160, 80), to(10, 10);
    Press(from);
    MoveTo({100, 50});
    MoveTo(to);
    ASSERT_NE(page->marquee, nullptr);
    // The band is measured between the points as the page receives them. Comparing with the
    // nominal 150 by 70 would count the rounding to viewport pixels as an error.
    const QPointF seenFrom = Seen(from), seenTo = Seen(to);
    EXPECT_NEAR(page->marquee->Width(), seenFrom.x() - seenTo.x(), 1e-9);
    EXPECT_NEAR(page->marquee->Height(), seenFrom.y() - seenTo.y(), 1e-9);
    EXPECT_NEAR(page->marquee->CanvasLeft(), seenTo.x(), 1e-9);
    EXPECT_NEAR(page->marquee->CanvasTop(), seenTo.y(), 1e-9);
    EXPECT_EQ(page->marquee->CanvasZIndex(), 20000);
    const auto undoStates = page->undoShapeListList.size();
    Release(to);
    EXPECT_EQ(selection(*page), (QList<XShape*>{a.get(), b.get()}));
    EXPECT_EQ(page->marquee, nullptr);
    EXPECT_EQ(page->undoShapeListList.size(), undoStates) << "an area selection records no undo state";
    (void)far;
}

TEST_F(DesignerPageTest, ControlClickAddsAndThreeSelectedMoveTogether)
{
    Open();
    auto a = AddRect(QRectF(20, 20, 40, 40), 0);
    auto b = AddRect(QRectF(100, 20, 40, 40), 20);
    auto c = AddRect(QRectF(180, 20, 40, 40), 40);
    Press({30, 30});
    Release({30, 30});
    // Control is sent as a key event besides being a modifier of the clicks, as a real keyboard
    // does it, and it stays down until the last of these clicks is released.
    Key(Qt::Key_Control);
    // Control and a press on the only selected object: still that one.
    Press({30, 30}, Qt::ControlModifier);
    Release({30, 30}, Qt::ControlModifier);
    EXPECT_EQ(selection(*page), (QList<XShape*>{a.get()}));
    Press({110, 30}, Qt::ControlModifier);
    Release({110, 30}, Qt::ControlModifier);
    EXPECT_EQ(selection(*page), (QList<XShape*>{a.get(), b.get()}));
    // Control and a press on a selected one of several keeps the selection as it is.
    Press({190, 30}, Qt::ControlModifier);
    Release({190, 30}, Qt::ControlModifier);
    Key(Qt::Key_Control, false);
    ASSERT_EQ(selection(*page), (QList<XShape*>{a.get(), b.get(), c.get()}));

    // A press on the bottom-right handle of one of three moves all three instead of resizing it.
    const QPointF handle(c->x + c->width, c->y + c->height);
    // The expected shift is the difference of the two points as the page sees them, nominally (30,
    // 50), so pixel rounding does not fail the comparison. One shift serves all three boxes, which
    // also proves that they keep their distances.
    const QPointF d = Seen(handle + QPointF(30, 50)) - Seen(handle);
    Press(handle);
    MoveTo(handle + QPointF(10, 20));
    MoveTo(handle + QPointF(30, 50));
    Release(handle + QPointF(30, 50));
    const QList<QRectF> boxes{QRectF(a->x, a->y, a->width, a->height), QRectF(b->x, b->y, b->width, b->height),
                              QRectF(c->x, c->y, c->width, c->height)};
    const QList<QRectF> expected{QRectF(20, 20, 40, 40).translated(d), QRectF(100, 20, 40, 40).translated(d),
                                 QRectF(180, 20, 40, 40).translated(d)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(boxes[i].x(), expected[i].x(), 1e-6) << i;
        EXPECT_NEAR(boxes[i].y(), expected[i].y(), 1e-6) << i;
        EXPECT_DOUBLE_EQ(boxes[i].width(), 40) << i;
        EXPECT_DOUBLE_EQ(boxes[i].height(), 40) << i;
    }
}

TEST_F(DesignerPageTest, ClickSelectRecordsNoUndoStateAndADragRecordsOne)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    // The later counts are compared with this one, so it does not matter what Open and AddRect
    // have recorded by now.
    const auto start = page->undoShapeListList.size();
    Press({70, 70});
    Release({70, 70});
    EXPECT_TRUE(a->Selected);
    EXPECT_EQ(page->undoShapeListList.size(), start);
    Press({70, 70});
    Release({70, 70});
    EXPECT_EQ(page->undoShapeListList.size(), start) << "a second click on the selected object";
    Drag({70, 70}, {120, 90});
    ASSERT_EQ(page->undoShapeListList.size(), start + 1);
    // The newest state mirrors the page after the drag: its x is that of the moved box, near 40 +
    // 50 = 90, not the 40 from before.
    EXPECT_NEAR(page->undoShapeListList.last().at(0)->x, a->x, 1e-9) << "the state holds the moved box";
    EXPECT_GT(a->x, 40);
}

TEST_F(DesignerPageTest, ReleaseSnapsOneMovedObjectToTheGridButNotAGroup)
{
    Open();
    XSingleton& state = XSingleton::Instance();
    state.SnapToGrid = true;
    state.DivisionsPerInch = 4; // a grid of 24 units
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    // The drag is 31 to the right and 13 down. Without snapping the box would end near (71, 53),
    // and neither number is a multiple of 24.
    Drag({70, 70}, {101, 83});
    auto onGrid = [](double v) { return std::abs(v / 24 - std::round(v / 24)) < 1e-9; };
    EXPECT_TRUE(onGrid(a->x) && onGrid(a->y)) << a->x << ", " << a->y;
    EXPECT_DOUBLE_EQ(a->GetElement()->CanvasLeft(), a->x);

    auto b = AddRect(QRectF(200, 40, 60, 60), 20);
    page->SelectAll();
    // A shift of about 13 takes b from 200 to about 213, which is off the grid, since the nearest
    // multiples of 24 are 192 and 216. Snapping each member by itself would have put b on one of
    // them.
    Drag({a->x + 30, a->y + 30}, {a->x + 43, a->y + 37});
    // The singleton outlives this test, so the flag is put back here and does not reach the next
    // one.
    state.SnapToGrid = false;
    EXPECT_FALSE(onGrid(b->x)) << "a group keeps its offsets";
}

TEST_F(DesignerPageTest, ArrowsNudgeByOneUnitWithinTheBound)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    Press({70, 70});
    Release({70, 70});
    const auto start = page->undoShapeListList.size();
    // The four steps walk round a square of one unit and end where they began, so each arrow is
    // checked by itself and the final position is (40, 40) again.
    struct Step {
        Qt::Key key;
        double x, y;
    } steps[] = {{Qt::Key_Right, 41, 40}, {Qt::Key_Down, 41, 41}, {Qt::Key_Left, 40, 41}, {Qt::Key_Up, 40, 40}};
    for (const Step& s : steps) {
        Key(s.key);
        Key(s.key, false);
        EXPECT_DOUBLE_EQ(a->x, s.x);
        EXPECT_DOUBLE_EQ(a->y, s.y);
    }
    EXPECT_EQ(page->undoShapeListList.size(), start) << "nudges record no undo state";
    EXPECT_EQ(a->GetElement()->CanvasLeft(), 40) << "the element moved with the object";

    // An object at the left bound does not go further out.
    a->x = -(a->width + 150);
    // The object was moved by writing its field, which leaves its element behind, so the element
    // is put at the same place by hand. The bound lies 150 units plus the object's own width left
    // of the label: -(60 + 150) = -210.
    a->GetElement()->SetCanvasLeft(a->x);
    Key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(a->x, -(60 + 150));
}

// A nudge records no undo state, yet it changes the document: the title, the autosave and the question on
// closing all know of it.
TEST_F(DesignerPageTest, ANudgeMarksTheDocumentChanged)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    Press({70, 70});
    Release({70, 70});
    // Naming the document also makes it count as unchanged, which the second half relies on: after
    // the nudge, the same call clears the mark again.
    page->SetDocumentName(QStringLiteral("/labels/shelf.labelxml"));
    ASSERT_FALSE(page->HasUnsavedChanges());
    ASSERT_FALSE(page->AutosaveTimer->isActive());
    const auto undo = page->undoShapeListList.size();

    Key(Qt::Key_Right);
    Key(Qt::Key_Right, false);
    EXPECT_DOUBLE_EQ(a->x, 41);
    EXPECT_TRUE(page->HasUnsavedChanges());
    EXPECT_EQ(page->window()->windowTitle(), QStringLiteral("shelf.labelxml* — Tagwright"));
    EXPECT_TRUE(page->AutosaveTimer->isActive()) << "the autosave is due";
    EXPECT_EQ(page->undoShapeListList.size(), undo) << "still no undo state";

    // Clearing the record first lets the check below compare the whole list with the one question
    // asked on closing.
    dialogs.shown.clear();
    dialogs.answers = {QStringLiteral("Cancel")};
    EXPECT_FALSE(page->ConfirmClose()) << "closing asks, and Cancel keeps the window";
    EXPECT_EQ(dialogs.shown,
              QStringList{QStringLiteral("Do you want to save the changes to shelf.labelxml before closing?")});

    // Nothing selected: the arrows move nothing and change nothing.
    page->SetDocumentName(QStringLiteral("/labels/shelf.labelxml"));
    page->ClearAllSelection();
    Key(Qt::Key_Left);
    Key(Qt::Key_Left, false);
    EXPECT_DOUBLE_EQ(a->x, 41);
    EXPECT_FALSE(page->HasUnsavedChanges());
}

TEST_F(DesignerPageTest, DeleteKeyTakesTheSelectionOffAndRecordsOneState)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    auto b = AddRect(QRectF(140, 40, 60, 60), 20);
    // Only a is selected by this click, so b must survive the Delete key both in the list and as
    // the same object.
    Press({70, 70});
    Release({70, 70});
    const auto start = page->undoShapeListList.size();
    Key(Qt::Key_Delete);
    EXPECT_EQ(page->ShapeList->size(), 1);
    EXPECT_EQ(page->ShapeList->at(0), b);
    EXPECT_FALSE(page->mainCanvas->Children().Contains(a->GetElement()));
    EXPECT_EQ(page->undoShapeListList.size(), start + 1);
}

TEST_F(DesignerPageTest, ControlAWithNothingLeavesNothingSelectedAndSelectsAllOtherwise)
{
    Open();
    Key(Qt::Key_Control);
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(page->SelectionList->isEmpty());
    AddRect(QRectF(40, 40, 60, 60), 0);
    AddRect(QRectF(140, 40, 60, 60), 20);
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Control, false);
    EXPECT_EQ(page->SelectionList->size(), 2);
    // Without Control, A does nothing.
    Press({400, 300});
    Release({400, 300});
    // The click on empty label has emptied the selection, so a plain A that selected would show up
    // here as two objects.
    QTest::keyClick(window(), Qt::Key_A);
    EXPECT_TRUE(page->SelectionList->isEmpty());
}

TEST_F(DesignerPageTest, SecondTouchPointEntersTwoFingerModeAndItsReleaseReturnsToHand)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    const QPoint one = At({70, 70}), two = At({300, 200});
    // Each touchEvent statement sends one event when its temporary sequence object is destroyed at
    // the end of the statement. A finger that is down but does not move is therefore reported as
    // stationary along with the one that does.
    QTest::touchEvent(viewport(), touchScreen()).press(0, one);
    EXPECT_TRUE(a->Selected);
    QTest::touchEvent(viewport(), touchScreen()).stationary(0).press(1, two);
    EXPECT_EQ(page->editMode, LabelPage::EditMode::NONE);
    EXPECT_TRUE(page->multiTap);
    EXPECT_TRUE(page->SelectionList->isEmpty());
    EXPECT_FALSE(page->HandButton->isChecked());
    EXPECT_TRUE(view().PanEnabled());
    // Moving both fingers moves no object.
    QTest::touchEvent(viewport(), touchScreen()).move(0, one + QPoint(30, 30)).move(1, two + QPoint(30, 30));
    EXPECT_DOUBLE_EQ(a->x, 40);
    // Lifting one of the two fingers is enough to leave two-finger mode, although finger 0 is
    // still down. Its own release further on finds no tracked pointer and must not move the
    // object.
    QTest::touchEvent(viewport(), touchScreen()).stationary(0).release(1, two + QPoint(30, 30));
    EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
    EXPECT_FALSE(page->multiTap);
    EXPECT_EQ(page->currentPointerID, 0u);
    EXPECT_TRUE(page->HandButton->isChecked());
    EXPECT_FALSE(view().PanEnabled());
    QTest::touchEvent(viewport(), touchScreen()).release(0, one + QPoint(30, 30));
    EXPECT_DOUBLE_EQ(a->x, 40);
    EXPECT_EQ(page->currentPointerID, 0u);
}

TEST_F(DesignerPageTest, MouseDragAfterTouchStillMovesTheObject)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    const QPoint tap = At({70, 70});
    QTest::touchEvent(viewport(), touchScreen()).press(0, tap);
    QTest::touchEvent(viewport(), touchScreen()).release(0, tap);
    ASSERT_TRUE(page->TouchMode);
    // The first mouse press after touch forgets the tracked pointer; the drag goes on as usual.
    Drag({70, 70}, {120, 70});
    EXPECT_FALSE(page->TouchMode);
    // The drag is 50 long, so the object ends near 90. Had the drag been lost in the change from
    // touch to mouse, it would still be at 40.
    EXPECT_GT(a->x, 80);
    EXPECT_EQ(page->currentPointerID, 0u);
}

TEST_F(DesignerPageTest, PinchZoomsByTheFingersChangeOfDistance)
{
    Open();
    const double before = page->zoomfactor;
    const QPoint centre = viewport()->rect().center();
    // The two fingers lie at equal distances either side of the viewport's centre, so the distance
    // between them is twice the argument and their midpoint stays put.
    auto at = [&](int half) { return std::pair{centre - QPoint(half, 0), centre + QPoint(half, 0)}; };
    QTest::touchEvent(viewport(), touchScreen()).press(0, at(50).first);
    QTest::touchEvent(viewport(), touchScreen()).stationary(0).press(1, at(50).second);
    ASSERT_TRUE(page->InTwoFingerMode());
    // The fingers went down 100 apart, but the ratio counts from the first move: 180 / 120 = 1.5.
    // Counting from the press would give 1.8.
    for (int half : {60, 80, 90}) // from 120 apart (the first move in two-finger mode) to 180
        QTest::touchEvent(viewport(), touchScreen()).move(0, at(half).first).move(1, at(half).second);
    QTest::touchEvent(viewport(), touchScreen()).stationary(0).release(1, at(90).second);
    // The pinch lands on the zoom step nearest to 1.5 times the zoom, as the zoom buttons would step.
    const double expected =
        ZoomSteps::Pinch(before, 1.5, page->ComputeFitWidthZommFactor(), page->ComputeFitHeightZommFactor());
    EXPECT_NEAR(page->zoomfactor, expected, 1e-9);
    // This bound does not use the zoom helper's answer: a zoom rounded to the nearest step can be
    // off the exact product by half a step at most.
    EXPECT_NEAR(page->zoomfactor, before * 1.5, ZoomSteps::Step / 2 + 1e-9);
    EXPECT_DOUBLE_EQ(page->mainCanvas->scale(), page->zoomfactor);
    EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
    QTest::touchEvent(viewport(), touchScreen()).release(0, at(90).first);
}

TEST_F(DesignerPageTest, TouchDragStartsAfterItsDelayAndADoubleTapInBetweenDropsIt)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    const QPoint from = At({70, 70});
    QTest::touchEvent(viewport(), touchScreen()).press(0, from);
    QTest::touchEvent(viewport(), touchScreen()).move(0, from + QPoint(40, 0));
    EXPECT_DOUBLE_EQ(a->x, 40) << "nothing moves before the delay";
    EXPECT_TRUE(page->TouchMoveWaiting());
    // The macro runs the event loop while it waits, which lets the delayed move fire. It ends as
    // soon as the object has moved and fails after one second.
    QTRY_VERIFY_WITH_TIMEOUT(a->x > 40, 1000);
    const double moved = a->x;
    // Later moves of the same drag take effect at once.
    QTest::touchEvent(viewport(), touchScreen()).move(0, from + QPoint(60, 0));
    EXPECT_GT(a->x, moved);
    QTest::touchEvent(viewport(), touchScreen()).release(0, from + QPoint(60, 0));

    // A fresh drag whose first move waits is dropped by a double tap that comes in between.
    const double settled = a->x;
    // The press point is taken from the object's present x, because the first drag has moved it.
    // The y of 70 still hits, since that drag was level.
    const QPoint again = At({a->x + 30, 70});
    QTest::touchEvent(viewport(), touchScreen()).press(0, again);
    QTest::touchEvent(viewport(), touchScreen()).move(0, again + QPoint(40, 0));
    PointerArgs tap;
    tap.DeviceType = PointerArgs::Device::Touch;
    tap.Position = view().ToCanvas(again);
    page->mainScroller_DoubleTapped_1(tap);
    // The event loop has to run here: a waiting move that had not been dropped would otherwise
    // never get its chance to fire, and the check would prove nothing.
    QTest::qWait(80);
    EXPECT_DOUBLE_EQ(a->x, settled);
    QTest::touchEvent(viewport(), touchScreen()).release(0, again + QPoint(40, 0));
}

TEST_F(DesignerPageTest, BusyAndPendingQrUpdateDropInput)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    XSingleton& state = XSingleton::Instance();
    // Pointers to the flags let one body test both. Each flag is lowered straight after its drag,
    // because the singleton is shared with whatever runs next.
    for (bool* flag : {&state.Busy, &state.QRDelayUpdateBusy}) {
        *flag = true;
        Drag({70, 70}, {200, 200});
        *flag = false;
        EXPECT_FALSE(a->Selected);
        EXPECT_DOUBLE_EQ(a->x, 40);
        EXPECT_EQ(page->currentPointerID, 0u);
    }
    // While a QR update is pending, a creation tool click changes neither the tool nor the buttons.
    state.QRDelayUpdateBusy = true;
    // A click toggles a checkable button before its handler runs, so refusing the tool also means
    // setting the buttons back to match the mode that stays in force.
    page->RectangleButton->click();
    state.QRDelayUpdateBusy = false;
    EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
    EXPECT_TRUE(page->HandButton->isChecked());
    EXPECT_FALSE(page->RectangleButton->isChecked());
}

TEST_F(DesignerPageTest, KeysAreIgnoredWhileAPopupIsOpen)
{
    Open();
    auto a = AddRect(QRectF(40, 40, 60, 60), 0);
    Press({70, 70});
    Release({70, 70});
    page->DisplayingPopup = true;
    // The object is selected, so either key would show: Right would put it at x = 41 and Delete
    // would empty the list.
    Key(Qt::Key_Right);
    Key(Qt::Key_Delete);
    page->DisplayingPopup = false;
    EXPECT_DOUBLE_EQ(a->x, 40);
    EXPECT_EQ(page->ShapeList->size(), 1);
}

} // namespace
