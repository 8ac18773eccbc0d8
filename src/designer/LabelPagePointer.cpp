// Pointer input, selection and keys: the gesture state machine of the label canvas for mouse, pen and touch,
// the rubber band, two-finger mode, the clean-up of gestures left open, and the keyboard table.

#include "designer/LabelPage.h"

#include "app/state/XSingleton.h"
#include "canvas/XShape.h"
#include "designer/DesignerView.h"

#include <QTimer>
#include <QToolButton>

#include <optional>
#include <vector>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// Clears the release guard however the release handler ends, and forgets the released pointer when it is
// the tracked one, so that the next press never takes the two-finger path by mistake.
class ReleaseScope {
public:
    ReleaseScope(LabelPage& page, quint32 pointerId) : m_page(page), m_pointerId(pointerId) {}
    ~ReleaseScope()
    {
        // Only the tracked pointer is forgotten. When another pointer is released, the id stays,
        // so a gesture still held by the tracked one keeps its owner.
        if (m_page.currentPointerID == m_pointerId)
            m_page.currentPointerID = 0;
        m_page.releaseinAction = false;
    }
    // A copy would run the destructor a second time and drop the release guard while the handler
    // is still working.
    ReleaseScope(const ReleaseScope&) = delete;
    ReleaseScope& operator=(const ReleaseScope&) = delete;

private:
    LabelPage& m_page;
    quint32 m_pointerId;
};

// The two corners may come in any order, since a drag can go up or left. Corners (50, 40) and (10,
// 90) give a rectangle at (10, 40), 40 wide and 50 high.
QRectF spanned(const QPointF& a, const QPointF& b)
{
    return QRectF(a, b).normalized();
}

// Hides the adorners of these objects (takes them off when the objects are on another canvas).
void hideAdornersOf(platform::ui::Canvas& canvas, const XShapeCollection& shapes)
{
    // Hidden, not taken off: the next selection shows them again, redrawn, without Qt taking them out of and
    // back into the canvas's children (each costs time in the number of objects).
    platform::ui::UIElementCollection& children = canvas.Children();
    for (const std::shared_ptr<XShape>& shape : shapes) {
        // Hiding works on the children of the given canvas, so an object that belongs to another
        // one has its adorners removed instead.
        if (shape->MainCanvas.get() != &canvas) {
            shape->RemoveAdornersFromCanvas();
            continue;
        }
        for (const auto& adorner : shape->AdornerElements())
            children.Hide(adorner);
    }
}

} // namespace

// ---- Routing of the view's events ----

void LabelPage::ViewPointerPressed(const PointerArgs& e)
{
    // In two-finger mode presses and moves are dropped, and only a release gets through. The flag
    // is set by enterTwoFingerMode and cleared by SetHandClick.
    if (!m_twoFinger)
        cv_PointerPressed(e);
}

void LabelPage::ViewPointerMoved(const PointerArgs& e)
{
    if (!m_twoFinger)
        cv_PointerMoved(e);
}

void LabelPage::ViewPointerReleased(const PointerArgs& e)
{
    // The release of either finger ends two-finger mode, because this path does not look at the
    // pointer id.
    if (m_twoFinger)
        cv_PointerReleasedDuringTwoFinger(e);
    else
        cv_PointerReleased(e);
}

// ---- Marquee ----

std::shared_ptr<platform::ui::Path> LabelPage::newMarquee(bool rubberBand) const
{
    // The path starts with no size at the origin. sizeMarquee gives it its place, size and outline
    // at the first move, so a press without a move draws nothing visible.
    auto rectangle = std::make_shared<platform::ui::Path>();
    rectangle->Data = std::make_shared<platform::ui::RectangleGeometry>(QRectF(0, 0, 0, 0));
    rectangle->SetWidth(0);
    rectangle->SetHeight(0);
    // The rubber band that selects is a half-transparent grey box. The creation rectangle has no
    // fill and gets its outline only once it is dragged.
    if (rubberBand) {
        rectangle->Fill = std::make_shared<platform::ui::SolidColorBrush>(PageGeometry::Gray());
        rectangle->SetOpacity(0.5);
        rectangle->Stroke = std::make_shared<platform::ui::SolidColorBrush>(PageGeometry::Black());
        rectangle->StrokeThickness = 1;
    } else {
        rectangle->StrokeThickness = 0;
    }
    rectangle->SetCanvasZIndex(PageGeometry::MarqueeZ);
    return rectangle;
}

// Both the rubber band and the creation rectangle are sized here. The anchor stays where the press
// set it, and q becomes the opposite corner.
void LabelPage::sizeMarquee(const QPointF& q)
{
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    const QPointF anchor = canvasState.MarqueeAnchor;
    const double dx = q.x() - anchor.x();
    const double dy = q.y() - anchor.y();
    // Sizes must not be negative, so a drag to the left or up moves the origin instead. With the
    // anchor at (100, 100) and q at (70, 130), the box is 30 by 30 with its left at 70 and its top
    // at 100.
    const double width = dx > 0 ? dx : -dx;
    const double height = dy > 0 ? dy : -dy;
    canvasState.MarqueeEnd = q;
    if (marquee) {
        marquee->StrokeThickness = 1;
        marquee->Stroke = std::make_shared<platform::ui::SolidColorBrush>(PageGeometry::Black());
        marquee->Data = std::make_shared<platform::ui::RectangleGeometry>(QRectF(0, 0, width, height));
        marquee->SetWidth(width);
        marquee->SetHeight(height);
        marquee->SetCanvasLeft(dx > 0 ? anchor.x() : anchor.x() - width);
        marquee->SetCanvasTop(dy > 0 ? anchor.y() : anchor.y() - height);
        marquee->SetCanvasZIndex(PageGeometry::MarqueeZ);
        marquee->update();
    }
    // This tells releaseHand that the pointer really moved and that MarqueeEnd belongs to this
    // gesture.
    marqueeEnd = 1;
}

// This takes the path off the canvas but keeps the pointer. Call it before marquee.reset(), since
// afterwards there is nothing left to find the child by.
void LabelPage::removeMarquee()
{
    if (marquee && mainCanvas)
        mainCanvas->Children().Remove(marquee);
}

// ---- Selection ----

bool LabelPage::ShapeBlocked(const XShape& shape, const QPointF& p) const
{
    // ContainsPointSimple reports a hit with 0. Only a strictly higher z-index blocks, so objects
    // of equal height do not block each other.
    for (const std::shared_ptr<XShape>& other : *ShapeList) {
        if (other->ContainsPointSimple(p) == 0 && other->zIndex > shape.zIndex)
            return true;
    }
    return false;
}

bool LabelPage::FoundInSelection(const std::shared_ptr<XShape>& shape) const
{
    return SelectionList->contains(shape);
}

void LabelPage::AddSelectionToCanvas(const std::shared_ptr<XShape>& shape)
{
    if (!mainCanvas)
        return;
    // The object joins the list before its adorners are drawn, because their colour depends on the
    // size of the selection. Duplicates are not checked here: callers test FoundInSelection or
    // clear the selection first.
    SelectionList->append(shape);
    shape->Selected = true;
    shape->AddAdornersToCanvas();
}

void LabelPage::ClearCanvasSelectionAdorners()
{
    if (mainCanvas)
        hideAdornersOf(*mainCanvas, *SelectionList);
}

void LabelPage::ClearAllSelection()
{
    // The adorners go first, since hiding them walks the list that is emptied below.
    ClearCanvasSelectionAdorners();
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        shape->Selected = false;
    SelectionList->clear();
}

void LabelPage::SelectAll()
{
    if (!mainCanvas)
        return;
    // Objects selected already keep their adorners shown, to be redrawn with the others below; those of
    // objects that are no longer selected (none of this label's) go as a cleared selection's go.
    const XShapeCollection before = *SelectionList;
    // Every flag is dropped and then set again from ShapeList, so an object of the old selection
    // whose flag is still off afterwards is no longer on this label. With A and B selected before
    // and B and C on the label, only A ends up in the list of those left over.
    for (const std::shared_ptr<XShape>& shape : before)
        shape->Selected = false;
    SelectionList->clear();
    // The whole selection first: each object's adorners are then drawn once, in the colour of the selection's
    // size, instead of being drawn again once every object is in.
    for (const std::shared_ptr<XShape>& shape : *ShapeList) {
        SelectionList->append(shape);
        shape->Selected = true;
    }
    XShapeCollection left;
    for (const std::shared_ptr<XShape>& shape : before) {
        if (!shape->Selected || shape->MainCanvas != mainCanvas)
            left.append(shape);
    }
    hideAdornersOf(*mainCanvas, left);
    for (const std::shared_ptr<XShape>& shape : *SelectionList) {
        shape->AddAdornersToCanvas();
        shape->RotateHandles();
        shape->RotateRotationHandlePoint();
    }
}

void LabelPage::SetAllSelectedMoveState()
{
    // A single object keeps the drag state its mouseDown gave it. With two or more, all get state
    // 0, the pressed one included, so this has to run after mouseDown.
    if (SelectionList->size() < 2)
        return;
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        shape->VexDragState = 0;
}

void LabelPage::MoveSelectedShapes(const QString& direction)
{
    // Thousands of selected objects lie all over memory: each is asked for some objects ahead of its move, so
    // that the processor fetches many at once instead of waiting for each in turn.
    const XShapeCollection& selection = *SelectionList;
    const qsizetype count = selection.size();
    constexpr qsizetype Ahead = 4;
    bool moved = false;
    for (qsizetype i = 0; i < count; ++i) {
        for (int stage = 0; stage < 3; ++stage) {
            // Each object is asked for in three stages, 12, 8 and 4 places ahead of its move.
            // Object 12 gets stage 0 at i = 0, stage 1 at i = 4 and stage 2 at i = 8. The first
            // objects get fewer stages, and near the end the bound check skips places past the
            // list.
            if (const qsizetype next = i + (3 - stage) * Ahead; next < count)
                selection.at(next)->PrefetchForMove(stage);
        }
        XShape& shape = *selection.at(i);
        // The position is compared across the call, so a move that leaves every object where it
        // was does not mark the document as changed.
        const QPointF before(shape.x, shape.y);
        shape.Move(direction);
        moved = moved || QPointF(shape.x, shape.y) != before;
    }
    // A nudge records no undo state, yet it is a change the document must not lose.
    if (moved)
        NoteDocumentChanged();
}

void LabelPage::CleanUpDontReset()
{
    // The flag is armed by a press and disarmed by a finished release, so a gesture that ended
    // properly keeps its selection. Callers that want the clean-up regardless set the flag first.
    // The edit mode and the tool buttons are left alone.
    if (!failSafeRequired)
        return;
    marqueeStart = 0;
    marqueeEnd = 0;
    removeMarquee();
    marquee.reset();
    ClearAllSelection();
    currentPointerID = 0;
    failSafeRequired = false;
}

// ---- Gesture ----

void LabelPage::HandleInputMode(const PointerArgs& e)
{
    if (e.DeviceType == PointerArgs::Device::Touch) {
        // One finger draws and drags; it does not pan.
        mainScroller->SetPanEnabled(false);
        TouchMode = true;
        return;
    }
    // The first mouse or pen event after touch clears what the touch left behind. Without this, a
    // finger id that was never released would make a later press look like a second finger.
    if (TouchMode) {
        failSafeRequired = false;
        currentPointerID = 0;
        TouchMode = false;
    }
}

void LabelPage::cv_PointerPressed(const PointerArgs& e)
{
    // Reset even when the press is refused below, so a following touch drag goes through the start
    // delay again.
    objectsStartedMoving = false;
    const XSingleton& state = XSingleton::Instance();
    if (state.Busy || editMode == EditMode::NONE || state.QRDelayUpdateBusy)
        return;
    // From here until a proper release the gesture counts as open, and the clean-up handlers may
    // end it.
    failSafeRequired = true;
    goodRelease = false;
    ScrollBarInvisible();
    const QPointF p = e.Position;

    // A pointer is already down, so this press is a second one: the gesture becomes two-finger
    // mode, and nothing is selected or created.
    if (currentPointerID != 0) {
        multiTap = true;
        enterTwoFingerMode(true);
        return;
    }

    // A press after a gesture that was left open may find its rectangle still on the canvas. It is
    // removed before the pointer to it is dropped.
    marqueeStart = 0;
    marqueeEnd = 0;
    removeMarquee();
    currentPointerID = e.PointerId;
    marquee.reset();
    HandleInputMode(e);
    // The pointer kind and zoom are shared by all objects, so they are brought up to date before
    // the hit tests and mouseDown below.
    XShape::DesignerPointer.TouchMode = e.DeviceType == PointerArgs::Device::Touch;
    XShape::DesignerPointer.zoomfactor = zoomfactor;

    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    if (editMode == EditMode::CREATE) {
        ClearAllSelection();
        marqueeStart = 1;
        canvasState.MarqueeAnchor = p;
        // This value means that no move has come yet. releaseCreate compares against it to tell a
        // click from a drag.
        canvasState.MarqueeEnd = QPointF(-1, -1);
        marquee = newMarquee(false);
        mainCanvas->Children().Append(marquee);
        return;
    }
    if (editMode != EditMode::HAND)
        return;

    marqueeStart = 1;
    // The highest object under the point that no higher object covers; among equal z-indices the first. An
    // object is covered when a body under the point stands higher, so one pass finds the highest such body,
    // instead of a pass over all objects for each object under the point (which grows with their square).
    std::shared_ptr<XShape> winner;
    const XShapeCollection& shapes = *ShapeList;
    // These point into the elements of ShapeList, which saves copying shared pointers. They hold
    // only while the list is unchanged, as it is until the winner is chosen.
    std::vector<const std::shared_ptr<XShape>*> underPoint;
    for (const std::shared_ptr<XShape>& shape : shapes) {
        if (shape->ContainsPoint(p) >= 0)
            underPoint.push_back(&shape);
    }
    if (!underPoint.empty()) {
        // Stays empty when no body lies under the point, and then no candidate counts as covered.
        std::optional<int> highestBody;
        for (const std::shared_ptr<XShape>& shape : shapes) {
            if (shape->ContainsPointSimple(p) == 0 && (!highestBody || shape->zIndex > *highestBody))
                highestBody = shape->zIndex;
        }
        for (const std::shared_ptr<XShape>* candidate : underPoint) {
            const std::shared_ptr<XShape>& shape = *candidate;
            // With candidates at z-index 3 and 5 and the highest body at 5, the first is covered
            // and the second wins. A body at the candidate's own height does not cover it.
            const bool covered = highestBody && *highestBody > shape->zIndex;
            if (!covered && (!winner || shape->zIndex > winner->zIndex))
                winner = shape;
        }
    }
    if (winner) {
        // With at most one object selected, a plain press replaces the selection by the winner.
        // With Control held, the winner is added, and one that is already selected stays in.
        if (SelectionList->size() <= 1) {
            if (!controlKey)
                ClearAllSelection();
            if (!FoundInSelection(winner))
                AddSelectionToCanvas(winner);
        } else if (!FoundInSelection(winner)) {
            // With several objects selected, only a press on an outsider changes the selection. A
            // press on a member keeps them all, so that the group can be dragged together.
            if (!controlKey)
                ClearAllSelection();
            AddSelectionToCanvas(winner);
        }
        // The next move clears this. If it is still set at the release, the press did no more than
        // select, and no undo state is recorded.
        previouslyGotSelection = true;
        winner->mouseDown(p);
        // From here 0 stands for a press on an object: moves drag the selection instead of sizing
        // a rubber band.
        marqueeStart = 0;
    }
    // The selection may have grown or shrunk, and the handle colour depends on its size.
    RedrawHandlesInCorrectColor();
    if (marqueeStart == 0) {
        SetAllSelectedMoveState();
        return;
    }
    // The press met no object: the selection goes, even with Control held, and a rubber band
    // begins.
    ClearAllSelection();
    // MarqueeEnd still holds the value of an earlier gesture here. releaseHand reads it only when
    // marqueeEnd is 1, which sizeMarquee sets together with the new corner.
    canvasState.MarqueeAnchor = p;
    marquee = newMarquee(true);
    mainCanvas->Children().Append(marquee);
}

void LabelPage::moveSelectionTo(const QPointF& q)
{
    // Once a drag is under way, further touch moves skip the delay and move the objects at once.
    objectsStartedMoving = true;
    XShapeCollection moving;
    const qsizetype count = SelectionList->size();
    for (qsizetype i = 0; i < count; ++i) {
        const std::shared_ptr<XShape>& shape = SelectionList->at(i);
        // Only objects that are still on the label are moved; a selected one that has left
        // ShapeList is passed over.
        if (ShapeList->contains(shape))
            moving.append(shape);
    }
    XShape::mouseMoveSelection(moving, q);
    // Set after the move, so mouseMoveSelection starts with the previous point still in the
    // anchor.
    XShape::anchor = q;
}

bool LabelPage::TouchMoveWaiting() const
{
    return m_touchDelay && m_touchDelay->isActive();
}

void LabelPage::cv_PointerMoved(const PointerArgs& e)
{
    if (editMode == EditMode::NONE)
        return;
    // Any move, however small, turns the gesture from a selecting click into a possible drag.
    previouslyGotSelection = false;
    HandleInputMode(e);
    if (multiTap)
        return;
    const QPointF q = e.Position;
    // While a rectangle is being drawn, moves only size it. Which objects it takes in is decided
    // at the release.
    if ((editMode == EditMode::CREATE || editMode == EditMode::HAND) && marqueeStart == 1) {
        sizeMarquee(q);
        return;
    }
    if (editMode != EditMode::HAND || marqueeStart != 0)
        return;
    canMove = true;
    if (!objectsStartedMoving && e.DeviceType == PointerArgs::Device::Touch) {
        // A touch drag starts a little late, so that a double tap or press-and-hold can still claim it.
        m_pendingTouchMove = q;
        // The running timer is not restarted, so the delay counts from the first move, while the
        // pending point follows the finger. When the time is up, the objects go straight to the
        // latest point.
        if (!m_touchDelay->isActive()) {
            // Without this, each touch drag would add one more connection, and a single timeout
            // would move the selection several times.
            m_touchDelay->disconnect();
            connect(m_touchDelay, &QTimer::timeout, this, [this] {
                // The state is checked again because a double tap, a tool change or a new
                // rectangle may have come during the delay.
                if (!canMove || editMode != EditMode::HAND || marqueeStart != 0)
                    return;
                moveSelectionTo(m_pendingTouchMove);
            });
            m_touchDelay->start();
        }
        return;
    }
    moveSelectionTo(q);
}

void LabelPage::endAllDrags()
{
    const XSingleton& state = XSingleton::Instance();
    // Snapping is meant for a single object; a group is let go without it. The drags of all
    // objects on the label are ended, not only those of the selected ones.
    const bool snap = state.SnapToGrid && SelectionList->size() <= 1;
    const qsizetype count = ShapeList->size();
    for (qsizetype i = 0; i < count; ++i)
        ShapeList->at(i)->mouseUp(snap, state.DivisionsPerInch);
}

void LabelPage::releaseCreate(const PointerArgs&)
{
    marqueeStart = 0;
    marqueeEnd = 0;
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    // A click without a drag creates nothing and leaves the creation tool active. The next press
    // removes the empty rectangle.
    if (!marquee || canvasState.MarqueeEnd == QPointF(-1, -1))
        return;
    // Only the top left corner is used from here. CreateShape reads the size from the marquee,
    // which is why that is removed only further down.
    const QRectF r = spanned(canvasState.MarqueeAnchor, canvasState.MarqueeEnd);
    const std::shared_ptr<XShape> created = CreateShape(objectMode, r.topLeft());
    if (created)
        AddShapeToCanvas(created);
    ClearAllSelection();
    if (created) {
        AddSelectionToCanvas(created);
        created->mouseUp();
    }
    editMode = EditMode::HAND;
    ResetButtons();
    marqueeStart = 0;
    marqueeEnd = 0;
    removeMarquee();
    marquee.reset();
    for (const std::shared_ptr<XShape>& shape : *ShapeList)
        shape->VexDragState = 0;
    endAllDrags();
    // The snapshot comes last, so that it holds the object as the ended drags left it.
    SaveStateForUndo();
}

void LabelPage::releaseHand(const PointerArgs&)
{
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    // True for any press on an object, whether it was then dragged or not, and it must be read
    // before the flags are reset. The object drag states below tell the two cases apart.
    const bool click = marqueeStart == 0 && marqueeEnd == 0;
    // Both flags are 1 only after a rubber band was really dragged. The old selection is cleared
    // first, so nothing can be added twice.
    if (marqueeStart == 1 && marqueeEnd == 1 && marquee) {
        removeMarquee();
        ClearAllSelection();
        const QRectF rect = spanned(canvasState.MarqueeAnchor, canvasState.MarqueeEnd);
        const qsizetype count = ShapeList->size();
        for (qsizetype i = 0; i < count; ++i) {
            if (ShapeList->at(i)->WithinRectangle(rect))
                AddSelectionToCanvas(ShapeList->at(i));
        }
    }
    RedrawHandlesInCorrectColor();
    marqueeStart = 0;
    marqueeEnd = 0;
    // Remembered before the reset, so that a gesture that only drew a rubber band records no undo
    // state.
    const bool hadRectangle = marquee != nullptr;
    removeMarquee();
    marquee.reset();

    // Read before endAllDrags, since mouseUp ends the drags. Any state other than -1 counts as a
    // drag.
    bool moved = false;
    for (const std::shared_ptr<XShape>& shape : *ShapeList) {
        if (shape->VexDragState != -1)
            moved = true;
    }
    endAllDrags();

    if (previouslyGotSelection)
        previouslyGotSelection = false; // a click that only selected
    else if (click) {
        if (moved)
            SaveStateForUndo();
    } else if (!hadRectangle) {
        SaveStateForUndo();
    }
}

void LabelPage::cv_PointerReleased(const PointerArgs& e)
{
    // A second release can arrive while the first is still at work, for instance when creating a
    // picture shows a dialog. It is ignored.
    if (releaseinAction)
        return;
    releaseinAction = true;
    // Made only after the guard is taken, so the ignored release above does not clear it. Every
    // return below passes through its destructor.
    ReleaseScope scope(*this, e.PointerId);
    objectsStartedMoving = false;
    // A touch drag let go before the delay has passed never moves the objects.
    m_touchDelay->stop();
    const XSingleton& state = XSingleton::Instance();
    if (state.Busy || editMode == EditMode::NONE)
        return;
    if (state.QRDelayUpdateBusy) {
        goodRelease = true;
        return;
    }
    ScrollBarVisible();
    failSafeRequired = false;
    if (multiTap)
        return;
    goodRelease = true;
    try {
        if (editMode == EditMode::CREATE)
            releaseCreate(e);
        else if (editMode == EditMode::HAND)
            releaseHand(e);
    } catch (const std::exception&) {
        // A failed release ends here; the page stays usable.
    }
}

// ---- Two-finger mode ----

void LabelPage::enterTwoFingerMode(bool fromPress)
{
    // A touch move still waiting must not fire once the gesture belongs to two fingers.
    m_touchDelay->stop();
    ResetButtons();
    ClearAllSelection();
    if (fromPress) {
        marqueeStart = 0;
        marqueeEnd = 0;
        removeMarquee();
    }
    m_twoFinger = true;
    mainScroller->SetPanEnabled(true);
    HandButton->setChecked(false);
    // SetHandClick acts only when the mode is NONE, so this is also what lets the release bring
    // the hand tool back.
    editMode = EditMode::NONE;
}

void LabelPage::mainScroller_ManipulationDelta()
{
    // The mode check keeps the many scroll events of one gesture from entering the mode again.
    if (multiTap && editMode != EditMode::NONE)
        enterTwoFingerMode(false);
}

void LabelPage::cv_PointerReleasedDuringTwoFinger(const PointerArgs&)
{
    multiTap = false;
    currentPointerID = 0;
    marqueeStart = 0;
    marqueeEnd = 0;
    removeMarquee();
    SetHandClick();
}

void LabelPage::mainScroller_DoubleTapped_1(const PointerArgs& e)
{
    // This stops a touch move that is still waiting for its delay, so a double tap does not shift
    // the object.
    if (e.DeviceType == PointerArgs::Device::Touch)
        canMove = false;
    const XSingleton& state = XSingleton::Instance();
    if (state.QRDelayUpdateBusy)
        return;
    const qsizetype n = SelectionList->size();
    std::shared_ptr<XShape> hit;
    for (qsizetype i = 0; i < n; ++i) {
        const std::shared_ptr<XShape>& shape = SelectionList->at(i);
        // Only selected objects can be hit here, and the highest one wins. Among equals, the first
        // in the selection stays.
        if (shape->ContainsPoint(e.Position) >= 0 && (!hit || shape->zIndex > hit->zIndex))
            hit = shape;
    }
    if (hit) {
        failSafeRequired = false;
        if (m_panelHost)
            m_panelHost->PropertiesClick();
    }
    const bool snap = state.SnapToGrid && SelectionList->size() <= 1;
    // The bound is checked again because opening the properties may have changed the selection.
    for (qsizetype i = 0; i < n && i < SelectionList->size(); ++i)
        SelectionList->at(i)->mouseUp(snap, state.DivisionsPerInch);
    currentPointerID = 0;
}

// ---- Clean-up after gestures that end elsewhere ----

void LabelPage::Grid_PointerReleased_1()
{
    // The flag spares one release only, the one that belongs to the paste click, and is used up by
    // it.
    if (NoCleanupFromPasteClick) {
        NoCleanupFromPasteClick = false;
        return;
    }
    if (XSingleton::Instance().QRDelayUpdateBusy)
        return;
    ScrollBarVisible();
    if (!DisplayingPopup) {
        // The clean-up is forced here, even if no press had armed it.
        failSafeRequired = true;
        CleanUpDontReset();
    }
}

void LabelPage::mainGrid_PointerExited_1(PointerArgs::Device device)
{
    ScrollBarVisible();
    if (XCanvasSingleton::Instance().FromSelectImageNoCleanUp || NoCleanUpFromContextMenu || DisplayingPopup)
        return;
    // A mouse or pen that leaves ends its gesture at once. Control is forgotten too, since its
    // release may never reach this page. SetHandClick changes nothing unless the mode is NONE, so
    // a chosen creation tool stays chosen.
    if (device != PointerArgs::Device::Touch) {
        failSafeRequired = true;
        CleanUpDontReset();
        SetHandClick();
        currentPointerID = 0;
        controlKey = false;
    } else if (!goodRelease) {
        // For touch, only a gesture without a good release is cleaned up; after a finished one the
        // selection stays.
        failSafeRequired = true;
        CleanUpDontReset();
        SetHandClickAndResetPointerID();
    }
}

void LabelPage::BottomBar_PointerReleased_1()
{
    if (XSingleton::Instance().QRDelayUpdateBusy)
        return;
    ScrollBarVisible();
    // With this set, a touch that then leaves the grid does not clear the selection.
    goodRelease = true;
    failSafeRequired = false;
}

void LabelPage::RulerHorzCanvas_PointerReleased_1()
{
    if (XSingleton::Instance().QRDelayUpdateBusy)
        return;
    ScrollBarVisible();
    failSafeRequired = false;
}

// ---- Keys ----

void LabelPage::CoreWindow_KeyDown(platform::AcceleratorKeyEventArgs& e)
{
    if (DisplayingPopup)
        return;
    const int key = int(e.Key);
    auto nudge = [&](const char* direction) {
        // Moves the elements where they are; a nudge never rebuilds the scene.
        MoveSelectedShapes(QString::fromLatin1(direction));
        e.Handled = true;
    };
    switch (key) {
    case 37: nudge("Left"); break;
    case 38: nudge("Up"); break;
    case 39: nudge("Right"); break;
    case 40: nudge("Down"); break;
    case 46:
        // Nothing selected, nothing changes: no undo state to push real history out.
        if (!SelectionList->isEmpty()) {
            DeleteSelectedShapes();
            RedrawPage();
            SaveStateForUndo();
        }
        e.Handled = true;
        break;
    // The state of Control is kept in a flag between events and is also cleared by tool changes
    // and by a mouse leaving the grid.
    case 17: controlKey = true; break;
    case 'A':
        if (controlKey) {
            SelectAll();
            e.Handled = true;
        }
        break;
    case 'C':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
        if (controlKey) {
            e.Handled = true;
            editKey(key);
        }
        break;
    case int(platform::VirtualKey::Application):
        ContextMenuKey();
        e.Handled = true;
        break;
    default: break;
    }
    // These two keys have no case in the switch, so they pass through its default before they are
    // tested here.
    if (controlKey) {
        if (key == 187) {
            ZoomInClick();
            e.Handled = true;
        } else if (key == 189) {
            ZoomOutClick();
            e.Handled = true;
        }
    }
}

void LabelPage::CoreWindow_KeyUp(platform::AcceleratorKeyEventArgs& e)
{
    // Popups are not checked here as they are on key down, so letting go of Control while one is
    // open still clears the flag.
    if (int(e.Key) == 17)
        controlKey = false;
}

} // namespace Rad::Iviru::XCanvas
