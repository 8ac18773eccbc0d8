// Editing commands of the page: undo and redo over whole snapshots, the page's own clipboard, the canvas
// context menu, stacking order, alignment and the fit commands.

#include "designer/LabelPage.h"

#include "app/document/DocumentWriter.h"
#include "app/state/XSingleton.h"
#include "canvas/XImage.h"
#include "canvas/XShape.h"
#include "designer/DesignerView.h"
#include "designer/StackingOrder.h"
#include "designer/UndoHistory.h"
#include "platform/MessageDialog.h"

#include <QMenu>
#include <QRandomGenerator>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Rad::Iviru::XCanvas {

using Util::XSingleton;

namespace {

// showState compares ImageType with this string: pictures of this kind are read from their file
// again, others keep what Clone gave them.
const QString ClipArtKind = QStringLiteral("ClipArt");

// Sets a flag for the length of a scope.
struct FlagScope {
    // Held by reference, so the flag has to outlive the scope. The destructor writes false rather
    // than the earlier value, so a scope is opened on a flag that is clear; both users test
    // m_historyBusy first.
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

} // namespace

// ---- Undo and redo ----

bool LabelPage::showState(const XShapeCollection& state)
{
    // Objects that show already what the state holds keep their elements; only the others are built anew.
    // Where that could draw otherwise than a rebuild of the whole canvas, the canvas is rebuilt.
    std::optional<XShapeCollection> kept;
    // When this does not hold, kept stays empty and the code below takes the full rebuild through
    // RedrawPage.
    if (canvasKeepsFurniture()) {
        const platform::ui::UIElementCollection& children = mainCanvas->Children();
        // The result has one entry per object of the state: the live object that may stay, or null
        // where a clone is needed. An empty optional asks for the full rebuild.
        kept = UndoHistory::Unchanged(
            *ShapeList, state,
            [&](const XShape& shape) {
                // A live object qualifies only while its element stands on this canvas exactly
                // where the object says. With x at 40 and the element still at 43, as in the
                // middle of a move, it does not.
                const std::shared_ptr<platform::ui::UIElement>& element = shape.BuiltElement();
                return shape.MainCanvas == mainCanvas && children.Contains(element) && element->CanvasLeft() == shape.x
                       && element->CanvasTop() == shape.y && element->CanvasZIndex() == shape.zIndex;
            },
            m_furniture->zIndices);
    }
    // The whole new list first: a clip-art picture that cannot be read leaves the page as it was.
    XShapeCollection shown;
    shown.reserve(state.size());
    for (qsizetype i = 0; i < state.size(); ++i) {
        // The live object itself goes into the new list, not a clone, so it stays tied to the
        // element already on the canvas.
        if (kept && kept->at(i)) {
            shown.append(kept->at(i));
            continue;
        }
        // The stored state must stay as recorded, because it can be shown again by a later undo or
        // redo. The page therefore edits a clone.
        std::shared_ptr<XShape> clone = state.at(i)->Clone();
        if (auto* picture = dynamic_cast<XImage*>(clone.get()); picture && picture->ImageType == ClipArtKind) {
            const platform::StorageFile file = GetClipArtFile(*picture);
            std::optional<LoadedPicture> loaded;
            // ReadClipArt replaces the normal loader when it is set. A null file leaves loaded
            // empty and so ends in the same message as a failed read.
            if (!file.isNull())
                loaded = ReadClipArt ? ReadClipArt(file) : LoadPicture(file.Path());
            if (!loaded) {
                platform::MessageDialog message(
                    QStringLiteral("The clip art \"%1\" could not be loaded, so the label was left as it is.")
                        .arg(picture->ImageFileName),
                    QStringLiteral("Undo"));
                message.Commands.append(platform::UICommand{QStringLiteral("OK"), {}});
                DisplayingPopup = true;
                message.ShowAsync();
                DisplayingPopup = false;
                // Nothing on the page has been touched at this point. The false result makes the
                // caller skip its commit, so the histories do not move either.
                return false;
            }
            picture->SetImage(loaded->bitmap, loaded->stream);
        }
        shown.append(std::move(clone));
    }
    // Dropped only now that every picture has loaded, since selected objects may be about to leave
    // the list.
    ClearAllSelection();
    if (!kept) {
        // The list object itself is shared with the canvas state; its contents are exchanged.
        *ShapeList = std::move(shown);
        RedrawPage();
        return true;
    }
    // Raw pointers suffice here, because kept holds the objects for as long as the set is used.
    std::unordered_set<const XShape*> staying;
    for (const std::shared_ptr<XShape>& shape : std::as_const(*kept)) {
        if (shape)
            staying.insert(shape.get());
    }
    // The elements are gathered and removed before the list is exchanged. Afterwards the outgoing
    // objects can no longer be reached through ShapeList.
    std::vector<std::shared_ptr<platform::ui::UIElement>> gone;
    for (const std::shared_ptr<XShape>& shape : std::as_const(*ShapeList)) {
        if (!staying.count(shape.get()) && shape->BuiltElement())
            gone.push_back(shape->BuiltElement());
    }
    mainCanvas->Children().RemoveMany(gone);
    *ShapeList = std::move(shown);
    // Indexes of kept and ShapeList agree because shown was filled in the order of the state. With
    // kept as {A, null, C}, just the object at index 1 is put on the canvas.
    for (qsizetype i = 0; i < ShapeList->size(); ++i) {
        if (!kept->at(i))
            ShowOnCanvas(*ShapeList->at(i));
    }
    return true;
}

// The hand tool returns and the pointer and Control are forgotten even if LoadStateForUndo then
// refuses because a QR update is pending.
void LabelPage::UndoClick()
{
    if (m_historyBusy)
        return;
    SetHandClick();
    currentPointerID = 0;
    controlKey = false;
    LoadStateForUndo();
}

// Works in two steps: the target state is shown first, and CommitUndo follows only when that
// succeeded. A clip-art picture that cannot be read thus leaves the history where it was.
void LabelPage::LoadStateForUndo()
{
    if (m_historyBusy || XSingleton::Instance().QRDelayUpdateBusy)
        return;
    // showState may open a message and wait for its answer. The flag turns away an undo or redo
    // that arrives in the meantime.
    FlagScope busy(m_historyBusy);
    UndoHistory history(undoShapeListList, redoShapeListList);
    const XShapeCollection* target = history.UndoTarget();
    if (target && showState(*target)) {
        history.CommitUndo();
        // A step back counts as a change like an edit: the document becomes unsaved and the
        // autosave wait starts again.
        NoteDocumentChanged();
    }
    updateHistoryButtons();
}

// The mirror of undo, with the same order of showing before committing. The tool is reset before
// the QR test, so that happens even when the redo is refused.
void LabelPage::RedoClick()
{
    if (m_historyBusy)
        return;
    SetHandClickAndResetPointerID();
    if (XSingleton::Instance().QRDelayUpdateBusy)
        return;
    FlagScope busy(m_historyBusy);
    UndoHistory history(undoShapeListList, redoShapeListList);
    const XShapeCollection* target = history.RedoTarget();
    if (target && showState(*target)) {
        history.CommitRedo();
        NoteDocumentChanged();
    }
    updateHistoryButtons();
}

void LabelPage::ClearUndoRedo()
{
    UndoHistory(undoShapeListList, redoShapeListList).Clear();
    updateHistoryButtons();
}

// States are recorded after a change, so the newest one is the page as it stands and undo needs
// another below it. With one state the button is off, with two it is on. Call this after changing
// either history list or the clipboard.
void LabelPage::updateHistoryButtons()
{
    // Nothing to step to, nothing to paste: the commands say so instead of doing nothing.
    if (UndoButton)
        UndoButton->setEnabled(undoShapeListList.size() >= 2);
    if (RedoButton)
        RedoButton->setEnabled(!redoShapeListList.isEmpty());
    if (PasteButton)
        PasteButton->setEnabled(!ClipboardList->isEmpty());
}

// ---- Clipboard and deletion ----

bool LabelPage::commandPrelude()
{
    // The tool is reset before the test, so it happens even when the result is false. A false
    // result means a QR update is pending and the command must stop.
    SetHandClickAndResetPointerID();
    return !XSingleton::Instance().QRDelayUpdateBusy;
}

// Replaces the clipboard with clones, so later edits or deletion of the originals do not alter
// what a paste brings. An empty selection empties the clipboard.
void LabelPage::AddShapesIntoClipboard()
{
    ClipboardList->clear();
    // Marks from an earlier copy are cleared over the whole list first, so that afterwards just
    // the objects copied now carry DoNotCleanUp.
    for (const std::shared_ptr<XShape>& shape : *ShapeList)
        shape->DoNotCleanUp = false;
    for (const std::shared_ptr<XShape>& shape : *SelectionList) {
        ClipboardList->append(shape->Clone());
        shape->DoNotCleanUp = true;
    }
    updateHistoryButtons();
}

void LabelPage::CopyClick()
{
    if (!commandPrelude())
        return;
    AddShapesIntoClipboard();
}

void LabelPage::CutClick()
{
    if (!commandPrelude())
        return;
    // With nothing selected only the clipboard empties: nothing changed on the label to record.
    const bool any = !SelectionList->isEmpty();
    AddShapesIntoClipboard();
    if (!any)
        return;
    // The state is recorded last, after deletion and redraw, so the snapshot shows the label
    // without the cut objects and one undo brings them back.
    DeleteSelectedShapes();
    ClearAllSelection();
    RedrawPage();
    SaveStateForUndo();
}

void LabelPage::PasteClick()
{
    // The order of the two tests matters: the prelude resets the tool even when there is nothing
    // to paste.
    if (!commandPrelude() || ClipboardList->isEmpty())
        return;
    ClearAllSelection();
    // One offset for the whole group keeps pasted objects aligned as they were copied.
    auto draw = [this] { return PasteRandom ? PasteRandom() : QRandomGenerator::global()->generateDouble(); };
    // The generator yields values from 0 up to but not including 1, so the offset runs from minus
    // half of PasteSpread to just under plus half. A draw of 0.75 moves the group by a quarter of
    // PasteSpread, 0.5 not at all.
    const double u = draw();
    const double v = draw();
    const double dx = (u - 0.5) * PasteSpread;
    const double dy = (v - 0.5) * PasteSpread;
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    for (const std::shared_ptr<XShape>& copied : *ClipboardList) {
        // Cloned once more, so the clipboard entry stays unplaced and the same content can be
        // pasted repeatedly.
        std::shared_ptr<XShape> clone = copied->Clone();
        clone->SetPos(clone->x + dx, clone->y + dy);
        clone->Selected = true;
        // Values are taken in clipboard order, which is the order of the selection when it was
        // copied. The clone is appended before the next round, so the next call finds it in the
        // list.
        clone->zIndex = DocumentWriter::TakeTopZIndex(canvasState.CurrentZIndex, *ShapeList);
        clone->MainCanvas = mainCanvas;
        ShapeList->append(clone);
        SelectionList->append(clone);
    }
    RedrawPage();
    SaveStateForUndo();
}

void LabelPage::XAMLPasteClick()
{
    NoCleanupFromPasteClick = true;
    PasteClick();
}

// Schedules a repaint of the viewport and rebuilds no elements; Redraw does that.
void LabelPage::RefreshCanvas()
{
    if (mainCanvas)
        mainScroller->viewport()->update();
}

// ---- Context menu ----

QStringList LabelPage::ContextMenuItems(bool selection, bool clipboard, bool phone)
{
    // A selection takes precedence: with objects selected and a filled clipboard, Paste is not
    // offered. RunContextCommand matches these texts literally, so a changed text has to be
    // changed there too.
    if (selection) {
        if (phone)
            return {QStringLiteral("Copy"), QStringLiteral("Bring Forward"), QStringLiteral("Send Backward")};
        return {QStringLiteral("Copy"),           QStringLiteral("Cut"),           QStringLiteral("Bring Forward"),
                QStringLiteral("Bring to Front"), QStringLiteral("Send Backward"), QStringLiteral("Send to Back")};
    }
    if (clipboard)
        return {QStringLiteral("Paste")};
    return {};
}

QStringList LabelPage::ContextMenuItems() const
{
    // A desktop is never a phone.
    return ContextMenuItems(!SelectionList->isEmpty(), !ClipboardList->isEmpty(), false);
}

void LabelPage::MainScroller_RightTapped(const QPoint& viewportPoint, PointerArgs::Device device)
{
    if (device == PointerArgs::Device::Touch)
        canMove = false;
    const QStringList items = ContextMenuItems();
    if (items.isEmpty())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("CanvasContextMenu"));
    // Touch-sized rows.
    menu.setStyleSheet(QStringLiteral("QMenu::item { padding: 12px 28px; }"));
    for (const QString& item : items)
        menu.addAction(item);
    // Raised across both the open menu and the chosen command, since exec returns only when the
    // menu has closed. It yields null when the menu was dismissed.
    NoCleanUpFromContextMenu = true;
    const QAction* chosen = menu.exec(mainScroller->viewport()->mapToGlobal(viewportPoint));
    if (chosen)
        RunContextCommand(chosen->text());
    NoCleanUpFromContextMenu = false;
}

void LabelPage::ContextMenuKey()
{
    QPoint at = mainScroller->viewport()->rect().center();
    if (!SelectionList->isEmpty()) {
        // A null rectangle united with another gives the other, so the first object sets the box.
        // Normalizing handles negative sizes: x 50 with width -20 covers 30 to 50.
        QRectF box;
        for (const std::shared_ptr<XShape>& shape : *SelectionList)
            box |= QRectF(shape->x, shape->y, shape->width, shape->height).normalized();
        // The menu opens over the selection only if the selection's centre is in view; scrolled
        // out of sight, it falls back to the middle of the viewport.
        const QPoint centre = mainScroller->FromCanvas(box.center()).toPoint();
        if (mainScroller->viewport()->rect().contains(centre))
            at = centre;
    }
    // Passed as a mouse so that canMove is left alone.
    MainScroller_RightTapped(at, PointerArgs::Device::Mouse);
}

// Expects the upper-case letter code and is meant for keys pressed with Control held, because it
// leaves controlKey set even for a letter it does not know.
void LabelPage::editKey(int key)
{
    switch (key) {
    case 'C': CopyClick(); break;
    case 'V': PasteClick(); break;
    case 'X': CutClick(); break;
    case 'Y': RedoClick(); break;
    case 'Z': UndoClick(); break;
    default: break;
    }
    // The commands forget Control for the pointer's sake; the key is still held, so Ctrl+C then V works.
    controlKey = true;
}

void LabelPage::RunContextCommand(const QString& command)
{
    if (command == QLatin1String("Copy"))
        CopyClick();
    else if (command == QLatin1String("Cut"))
        CutClick();
    else if (command == QLatin1String("Paste"))
        PasteClick();
    else if (command == QLatin1String("Bring Forward"))
        UpClick();
    else if (command == QLatin1String("Send Backward"))
        DownClick();
    else if (command == QLatin1String("Bring to Front"))
        FrontClick();
    else if (command == QLatin1String("Send to Back"))
        BackClick();
}

// ---- Stacking ----

void LabelPage::OrderAction(const QString& action)
{
    if (action == QLatin1String("Up"))
        UpClick();
    else if (action == QLatin1String("Front"))
        FrontClick();
    else if (action == QLatin1String("Down"))
        DownClick();
    else if (action == QLatin1String("Back"))
        BackClick();
}

// The argument is the integer value of a StackingOrder::Command. The z values and selection flags
// are parallel to ShapeList, and the result is read back by the same index, so the list must not
// change in between.
void LabelPage::stackingCommand(int command)
{
    QList<int> z;
    QList<bool> selected;
    z.reserve(ShapeList->size());
    selected.reserve(ShapeList->size());
    for (const std::shared_ptr<XShape>& shape : *ShapeList) {
        z.append(shape->zIndex);
        selected.append(FoundInSelection(shape));
    }
    // No result means there is nothing to change, and then no undo state is recorded.
    const std::optional<QList<int>> values = StackingOrder::Apply(StackingOrder::Command(command), z, selected);
    if (!values)
        return;
    NotSelectionList = std::make_shared<XShapeCollection>();
    int top = std::numeric_limits<int>::min();
    for (qsizetype i = 0; i < ShapeList->size(); ++i) {
        const std::shared_ptr<XShape>& shape = ShapeList->at(i);
        if (!selected[i])
            NotSelectionList->append(shape);
        shape->TempIndex = values->at(i);
        // Objects whose value stays the same are not touched.
        if (values->at(i) != shape->zIndex)
            shape->SetupZIndex(values->at(i));
        top = std::max(top, values->at(i));
    }
    // Values may have been raised: new objects still go on top.
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    // The test keeps the addition from overflowing an int; too close to the limit, the counter
    // stays as it is. Otherwise a top of 500 brings it to at least 500 plus Spacing, and a higher
    // counter is not lowered.
    if (top < std::numeric_limits<int>::max() - StackingOrder::Spacing)
        canvasState.CurrentZIndex = std::max(canvasState.CurrentZIndex, top + StackingOrder::Spacing);
    SaveStateForUndo();
}

void LabelPage::UpClick()
{
    stackingCommand(int(StackingOrder::Command::Forward));
}
void LabelPage::DownClick()
{
    stackingCommand(int(StackingOrder::Command::Backward));
}
void LabelPage::FrontClick()
{
    stackingCommand(int(StackingOrder::Command::Front));
}
void LabelPage::BackClick()
{
    stackingCommand(int(StackingOrder::Command::Back));
}

// Trades the two values through SetupZIndex and records no undo state itself.
void LabelPage::SwapShape(XShape& a, XShape& b)
{
    const int za = a.zIndex;
    a.SetupZIndex(b.zIndex);
    b.SetupZIndex(za);
}

// ---- Alignment ----

void LabelPage::AlignAction(const QString& action)
{
    const XShapeCollection& selection = *SelectionList;
    if (selection.isEmpty())
        return;
    auto place = [](XShape& shape, double x, double y) { shape.SetPos(x, y); };
    // These four names align the objects to one another; the remaining ones align them to the
    // label.
    const bool toEachOther = action == QLatin1String("Left") || action == QLatin1String("Right")
                             || action == QLatin1String("Top") || action == QLatin1String("Bottom");
    if (toEachOther) {
        if (selection.size() < 2)
            return;
        // The last object merely seeds the extremes; the loop widens them over the whole
        // selection. Objects at x 10, width 30 and x 50, width 20 give a right edge of 70, so
        // Right places them at 40 and 50.
        const XShape& last = *selection.last();
        double left = last.x, right = last.x + last.width, top = last.y, bottom = last.y + last.height;
        for (const std::shared_ptr<XShape>& s : selection) {
            left = std::min(left, s->x);
            right = std::max(right, s->x + s->width);
            top = std::min(top, s->y);
            bottom = std::max(bottom, s->y + s->height);
        }
        for (const std::shared_ptr<XShape>& s : selection) {
            if (action == QLatin1String("Left"))
                place(*s, left, s->y);
            else if (action == QLatin1String("Right"))
                place(*s, right - s->width, s->y);
            else if (action == QLatin1String("Top"))
                place(*s, s->x, top);
            else
                place(*s, s->x, bottom - s->height);
        }
    } else {
        // Far edges subtract the object's own size: on a label 300 wide, an object 80 wide goes to
        // x 220. An unknown action returns at the first object, before anything has moved.
        const QSizeF label = LabelExtent();
        for (const std::shared_ptr<XShape>& s : selection) {
            if (action == QLatin1String("Left Margin"))
                place(*s, 0, s->y);
            else if (action == QLatin1String("Top Margin"))
                place(*s, s->x, 0);
            else if (action == QLatin1String("Right Margin"))
                place(*s, label.width() - s->width, s->y);
            else if (action == QLatin1String("Bottom Margin"))
                place(*s, s->x, label.height() - s->height);
            else
                return;
        }
    }
    // Unlike stackingCommand, this ends with a redraw and records no undo state itself.
    RedrawPage();
}

// ---- Fitting ----

void LabelPage::FitAction(const QString& action)
{
    if (action == QLatin1String("Fit Width"))
        FitWidth();
    else if (action == QLatin1String("Fit Height"))
        FitHeight();
    else if (action == QLatin1String("Fit Both"))
        FitBoth();
}

// The zoom goes to the page and to the shared DesignerPointer before InitPage and Redraw run, so
// that both copies agree during the rebuild.
void LabelPage::fitAt(double z)
{
    zoomfactor = z;
    XShape::DesignerPointer.zoomfactor = zoomfactor;
    InitPage();
    Redraw();
}

void LabelPage::FitWidth()
{
    fitAt(ComputeFitWidthZommFactor());
}

void LabelPage::FitHeight()
{
    fitAt(ComputeFitHeightZommFactor());
}

void LabelPage::FitBoth()
{
    // The smaller factor satisfies both directions: 1.5 for the width and 0.8 for the height give
    // 0.8.
    fitAt(std::min(ComputeFitWidthZommFactor(), ComputeFitHeightZommFactor()));
}

void LabelPage::Redraw()
{
    if (!mainCanvas)
        return;
    // Elements still on the canvas make way for the rebuilt ones.
    for (const std::shared_ptr<XShape>& shape : *ShapeList) {
        const std::shared_ptr<platform::ui::UIElement> element = shape->GetElement();
        // Only elements whose parent is this canvas are taken off; an object without an element is
        // passed over.
        if (element && element->parentItem() == mainCanvas.get())
            mainCanvas->Children().Remove(element);
    }
    ReconstructCanvasFromShapeList();
    // Adorners come after the objects have been rebuilt. The old ones are cleared first so that a
    // selected object does not end up with two sets.
    ClearCanvasSelectionAdorners();
    for (const std::shared_ptr<XShape>& shape : *SelectionList)
        shape->AddNewAdornersToCanvas();
    RedrawRulerHorz(false);
    RedrawRulerVert(false);
}

// ---- The arrange menu of the bar ----

QToolButton* LabelPage::makeArrangeButton()
{
    QToolButton* button = makeButton(QStringLiteral("ArrangeButton"), QStringLiteral("arrange"),
                                     QStringLiteral("Arrange: stacking order, alignment and fitting"), false);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("ArrangeMenu"));
    menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 10px 28px; }"));
    using Command = void (LabelPage::*)();
    struct Item {
        const char* text;
        Command command;
    };
    auto add = [&](std::initializer_list<Item> items) {
        for (const Item& item : items) {
            QAction* action = menu->addAction(QString::fromLatin1(item.text));
            action->setObjectName(QStringLiteral("Arrange ") + action->text());
            // Copied out of the item because the lambda outlives this call, while the initializer
            // list does not.
            const Command command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        }
        menu->addSeparator();
    };
    // The order of the calls is the order of the groups in the menu, and a separator follows each
    // group.
    add({{"Bring Forward", &LabelPage::OrderUp},
         {"Bring to Front", &LabelPage::OrderFront},
         {"Send Backward", &LabelPage::OrderDown},
         {"Send to Back", &LabelPage::OrderBack}});
    add({{"Align Left Edges", &LabelPage::AlignShapeLeft},
         {"Align Right Edges", &LabelPage::AlignShapeRight},
         {"Align Top Edges", &LabelPage::AlignShapeTop},
         {"Align Bottom Edges", &LabelPage::AlignShapeBottom}});
    add({{"To the Label's Left Edge", &LabelPage::AlignLeft},
         {"To the Label's Right Edge", &LabelPage::AlignRight},
         {"To the Label's Top Edge", &LabelPage::AlignTop},
         {"To the Label's Bottom Edge", &LabelPage::AlignBottom}});
    add({{"Fit Width", &LabelPage::FitClickWidth},
         {"Fit Height", &LabelPage::FitClickHeight},
         {"Fit Both", &LabelPage::FitClickBoth}});
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

} // namespace Rad::Iviru::XCanvas
