// The editing commands on the real page: undo and redo with their gate, cap and clip-art reload, the page's
// clipboard, the context menu from mouse, touch and keyboard, stacking, alignment, fitting and view settings.
#include "DesignerPageFixture.h"

#include "canvas/XImage.h"
#include "designer/PictureFiles.h"
#include "designer/ZoomSteps.h"
#include "platform/ui/Path.h"
#include "platform/ui/RenderTarget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace designertest;

namespace {

// The device is created on the first call and kept in a function static, so every touch test in
// this program shares one registered touch screen instead of adding another per test.
QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

class EditingTest : public DesignerPageTest {
protected:
    void TearDown() override
    {
        // The undo gate sits on a singleton that outlives the page, and one test switches it off.
        // Resetting it here also covers a test that stopped early on a failed ASSERT, so the next
        // test records states again.
        XSingleton::Instance().SaveUndoState = true;
        DesignerPageTest::TearDown();
    }

    qsizetype undoCount() const { return page->undoShapeListList.size(); }
    qsizetype redoCount() const { return page->redoShapeListList.size(); }

    // Gives the z values in list order, not in drawing order, so entry i belongs to object i. An
    // expectation such as {40, 0, 20} therefore says that the first object is now on top.
    QList<int> zValues() const
    {
        QList<int> z;
        for (const auto& shape : *page->ShapeList)
            z.append(shape->zIndex);
        return z;
    }

    // A drag with the rectangle tool: a real creation, with its undo state.
    void CreateRect(const QPointF& from, const QPointF& to)
    {
        page->RectangleButton->click();
        Drag(from, to);
    }

    // Replaces the selection and adds the objects in the order given. That order matters to
    // callers: the clipboard is filled in selection order, and pasted objects follow it.
    void Select(std::initializer_list<std::shared_ptr<XShape>> shapes)
    {
        page->ClearAllSelection();
        for (const auto& s : shapes)
            page->AddSelectionToCanvas(s);
    }

    // Objects placed as a document would place them, then recorded as the base state.
    QList<std::shared_ptr<XShape>> Place(const QList<int>& z)
    {
        QList<std::shared_ptr<XShape>> shapes;
        // Object i covers x from 20 + 60i to 60 + 60i and y from 20 to 50. The centres of the
        // first three are (40, 35), (100, 35) and (160, 35), which the menu tests use as click and
        // touch points. A change to these numbers moves those targets.
        for (qsizetype i = 0; i < z.size(); ++i)
            shapes.append(AddRect(QRectF(20 + 60 * i, 20, 40, 30), z[i]));
        page->SaveStateForUndo();
        return shapes;
    }

    // Puts a clip-art picture on the page and takes its z value from the shared counter, then
    // advances the counter by 20 so that the next creation lies above it. No undo state is
    // recorded here; the tests do that themselves when they need one.
    std::shared_ptr<XImage> AddClipArt()
    {
        auto art = std::static_pointer_cast<XImage>(page->CreateClipArt(nullptr));
        art->ImageType = QStringLiteral("ClipArt");
        art->SetPos(30, 30);
        art->zIndex = XCanvasSingleton::Instance().CurrentZIndex;
        XCanvasSingleton::Instance().CurrentZIndex += 20;
        page->AddShapeToCanvas(art);
        return art;
    }

    // Opens the context menu with `open` and reads its items while it shows, then picks `choose` (by the
    // keyboard, as a user would) or dismisses it. No menu within the wait gives no items.
    QStringList MenuFrom(const std::function<void()>& open, const QString& choose = {}, bool expectMenu = true)
    {
        QStringList items;
        bool guardSeen = false, done = false;
        QTimer poll;
        poll.setInterval(10);
        // The menu is handled from a timer because open() may sit in the menu's own event loop and
        // not return until the menu closes. A timer still fires inside such a loop, and the same
        // code works when open() returns with the menu still showing. The captured locals outlive
        // the timer's last tick, since it is stopped before the function returns.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || done)
                return;
            // Set before any key is sent or the menu is closed, because either can run more
            // events. A tick that arrives meanwhile then returns at once and cannot list the items
            // twice or pick a second time.
            done = true;
            // Read while the menu is still up, since the flag has to be down again once it has
            // closed. The two checks at the end compare both moments.
            guardSeen = page->NoCleanUpFromContextMenu;
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                items << a->text();
                if (a->text() == choose)
                    pick = a;
            }
            if (pick) {
                menu->setActiveAction(pick);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        poll.start();
        open();
        // When no menu is expected there is no event to wait for, so the test allows 50 ms, about
        // five ticks of the 10 ms timer. A menu that opened after all would be found in that time,
        // and its items would make the caller's isEmpty check fail.
        if (expectMenu)
            EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 3000)) << "no menu opened";
        else
            QTest::qWait(50);
        poll.stop();
        // Delivers events still queued from closing the menu before the flag and the results are
        // checked.
        QCoreApplication::processEvents();
        if (!items.isEmpty()) {
            EXPECT_TRUE(guardSeen) << "the pointer-exit clean-up is held off while the menu shows";
        }
        EXPECT_FALSE(page->NoCleanUpFromContextMenu);
        return items;
    }

    void RightClick(const QPointF& canvasPoint)
    {
        // Sends only the context menu event, without a mouse press before it. The selection made
        // by the test is therefore what the menu sees, rather than one changed by a press at that
        // point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, At(canvasPoint), viewport()->mapToGlobal(At(canvasPoint)));
        QCoreApplication::sendEvent(viewport(), &event);
    }
};

// ---- Undo and redo ----

TEST_F(EditingTest, CreateThreeUndoFourTimesRedoThreeTimesRestoresTheObjects)
{
    Open();
    ASSERT_EQ(undoCount(), 1) << "a fresh page holds one state";
    CreateRect({40, 40}, {90, 80});
    CreateRect({100, 40}, {150, 80});
    CreateRect({160, 40}, {210, 80});
    ASSERT_EQ(page->ShapeList->size(), 3);
    const QList<int> z = zValues();
    QList<double> xs;
    for (const auto& s : *page->ShapeList)
        xs << s->x;
    // Copying the list keeps shared ownership of the original objects. They stay alive after the
    // undos drop them, so no new clone can be given an old address and the pointer comparisons
    // below mean what they say.
    const XShapeCollection before = *page->ShapeList;

    // Three creations on top of the base state make four states. Each undo moves one to the redo
    // list, leaving 2, 1 and 0 objects. The fourth click finds only the base state, so it changes
    // nothing and redo stays at three.
    for (int i = 0; i < 3; ++i) {
        page->UndoClick();
        EXPECT_EQ(page->ShapeList->size(), 2 - i);
    }
    page->UndoClick();
    EXPECT_TRUE(page->ShapeList->isEmpty()) << "the base state stays";
    EXPECT_EQ(redoCount(), 3);

    for (int i = 0; i < 3; ++i)
        page->RedoClick();
    EXPECT_EQ(zValues(), z);
    ASSERT_EQ(page->ShapeList->size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(page->ShapeList->at(i)->x, xs[i]);
        // Fresh clones, never the recorded ones nor the originals, each on the canvas.
        EXPECT_NE(page->ShapeList->at(i), before[i]);
        // The last undo entry is the state now shown. Were its objects themselves on the page, an
        // edit of the page would also change the recorded state, and a later undo could not bring
        // back the old values.
        EXPECT_NE(page->ShapeList->at(i), page->undoShapeListList.last().at(i));
        EXPECT_TRUE(page->mainCanvas->Children().Contains(page->ShapeList->at(i)->GetElement()));
    }
    page->RedoClick();
    EXPECT_EQ(page->ShapeList->size(), 3) << "nothing left to redo";
    EXPECT_TRUE(page->SelectionList->isEmpty());
    EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
}

TEST_F(EditingTest, AnEditAfterUndoForgetsRedoAndTheGateOffRecordsNothingAndKeepsRedo)
{
    Open();
    CreateRect({40, 40}, {90, 80});
    CreateRect({100, 40}, {150, 80});
    page->UndoClick();
    ASSERT_EQ(redoCount(), 1);

    // With the gate off, the edit, the explicit save and the deletion all happen on the page but
    // must not touch either list. If one of them recorded, the pending redo would be lost.
    XSingleton::Instance().SaveUndoState = false;
    const qsizetype states = undoCount();
    page->ShapeList->at(0)->x += 5;
    page->SaveStateForUndo();
    Select({page->ShapeList->at(0)});
    page->DeleteClick();
    EXPECT_EQ(undoCount(), states);
    EXPECT_EQ(redoCount(), 1) << "the gate off leaves the redo list alone";

    XSingleton::Instance().SaveUndoState = true;
    // The object count shows that redo is really gone: two were created, undo left one, the
    // deletion left none, and this drag makes one. A redo that still worked would change that
    // count.
    CreateRect({40, 100}, {90, 140});
    EXPECT_EQ(redoCount(), 0);
    page->RedoClick();
    EXPECT_EQ(page->ShapeList->size(), 1);
}

TEST_F(EditingTest, TheTwentyFirstRecordingLeavesElevenStates)
{
    Open();
    AddRect(QRectF(10, 10, 20, 20), 0);
    while (undoCount() < 20)
        page->SaveStateForUndo();
    page->SaveStateForUndo();
    EXPECT_EQ(undoCount(), 11);
    int steps = 0;
    // The bound of 30 ends the loop if undo ever stops shrinking the list, so a fault shows up as
    // a wrong step count and not as a hang. Eleven states give ten steps, because the last
    // remaining state is the one shown.
    for (; steps < 30 && undoCount() > 1; ++steps)
        page->UndoClick();
    EXPECT_EQ(steps, 10);
}

TEST_F(EditingTest, ClearUndoRedoEmptiesBothAndUndoWaitsForTwoStates)
{
    Open();
    CreateRect({40, 40}, {90, 80});
    CreateRect({100, 40}, {150, 80});
    page->UndoClick();
    // Clearing removes even the state that is on display, while the page keeps its one object. The
    // first undo then has no state at all and the second has just one. Both must leave the page
    // alone, since stepping back needs a state behind the current one.
    page->ClearUndoRedo();
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(redoCount(), 0);
    page->UndoClick();
    page->SaveStateForUndo();
    page->UndoClick();
    EXPECT_EQ(page->ShapeList->size(), 1) << "one state: nothing to step back to";
}

TEST_F(EditingTest, UndoReloadsClipArtAndFilePicturesShareTheirBitmap)
{
    Open();
    const std::shared_ptr<XImage> art = AddClipArt();
    auto file = std::make_shared<XImage>();
    file->ImageType = QStringLiteral("File");
    file->width = file->height = 40;
    // This picture exists only in memory, with no file to read it from again. Undo can bring it
    // back only by letting the clone share the bitmap, while the clip art is reloaded by its name
    // and ends with a bitmap of its own.
    file->SetImage(std::make_shared<QImage>(8, 8, QImage::Format_ARGB32), nullptr);
    file->zIndex = 100;
    page->AddShapeToCanvas(file);
    page->SaveStateForUndo();
    const std::shared_ptr<QImage> fileBitmap = file->bitmapImage;
    AddRect(QRectF(100, 100, 20, 20), 200);
    page->SaveStateForUndo();

    page->UndoClick();
    ASSERT_EQ(page->ShapeList->size(), 2);
    auto* shownArt = dynamic_cast<XImage*>(page->ShapeList->at(0).get());
    auto* shownFile = dynamic_cast<XImage*>(page->ShapeList->at(1).get());
    ASSERT_TRUE(shownArt && shownFile);
    ASSERT_TRUE(shownArt->bitmapImage);
    EXPECT_FALSE(shownArt->bitmapImage->isNull());
    EXPECT_NE(shownArt->bitmapImage, art->bitmapImage) << "clip art is read again from the package";
    EXPECT_EQ(shownFile->bitmapImage, fileBitmap) << "a picture from a file keeps its bitmap";
}

TEST_F(EditingTest, AClipArtThatCannotBeReadLeavesPageAndHistoryAsTheyWere)
{
    Open();
    AddClipArt();
    page->SaveStateForUndo();
    AddRect(QRectF(100, 100, 20, 20), 200);
    page->SaveStateForUndo();
    const XShapeCollection shown = *page->ShapeList;
    const qsizetype states = undoCount();

    // The replaced reader returns an empty optional, which stands for a failed load. The undo must
    // find this out before it changes anything: the page has to keep the very same objects, and
    // neither list may lose or gain a state.
    page->ReadClipArt = [](const platform::StorageFile&) { return std::optional<LoadedPicture>(); };
    dialogs.answers << "OK";
    page->UndoClick();
    EXPECT_EQ(*page->ShapeList, shown);
    EXPECT_EQ(undoCount(), states);
    EXPECT_EQ(redoCount(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.at(0).contains("could not be loaded"));
    EXPECT_FALSE(page->DisplayingPopup);

    // A stored name that leads nowhere in the package fails the same way.
    page->ReadClipArt = nullptr;
    // There are three states here: the base, the clip art alone, and the clip art with a
    // rectangle. Index states - 2 is the middle one, which the next undo would show. The unchecked
    // cast relies on the clip art being its first object.
    static_cast<XImage&>(*page->undoShapeListList.at(states - 2).at(0)).ImageFileName = "objects\\..\\..\\x.png";
    page->UndoClick();
    EXPECT_EQ(*page->ShapeList, shown);
    EXPECT_EQ(dialogs.shown.size(), 2);
}

TEST_F(EditingTest, AnUndoDuringAReloadIsIgnored)
{
    Open();
    AddClipArt();
    page->SaveStateForUndo();
    AddRect(QRectF(100, 100, 20, 20), 200);
    page->SaveStateForUndo();
    AddRect(QRectF(140, 100, 20, 20), 220);
    page->SaveStateForUndo();
    page->UndoClick(); // back to clip art and one rectangle
    ASSERT_EQ(page->ShapeList->size(), 2);

    int reads = 0;
    bool busySeen = false;
    // The reader runs in the middle of the outer undo, which makes it the place to click again.
    // The busy flag is read before the nested clicks. If they were let through, they would start
    // further reads and move more states than the one the outer undo moves.
    page->ReadClipArt = [&](const platform::StorageFile& file) {
        ++reads;
        busySeen = page->UndoRedoBusy();
        page->UndoClick();
        page->RedoClick();
        return LoadPicture(file.Path());
    };
    page->UndoClick();
    EXPECT_EQ(reads, 1) << "the nested clicks started no reload of their own";
    EXPECT_TRUE(busySeen);
    EXPECT_FALSE(page->UndoRedoBusy());
    EXPECT_EQ(page->ShapeList->size(), 1);
    // One state was moved to redo by the undo above and one by this undo. A nested undo or redo
    // that took effect would give another number.
    EXPECT_EQ(redoCount(), 2);
}

// ---- Clipboard ----

TEST_F(EditingTest, CopyTwoPasteTwiceGivesFourWithOneOffsetPerPaste)
{
    Open();
    const auto a = AddRect(QRectF(100, 60, 40, 30), 0);
    const auto b = AddRect(QRectF(160, 90, 20, 20), 20);
    // The two rectangles were placed with fixed z values, so the counter is set by hand to lie
    // above them. The four pasted objects then take 40, 60, 80 and 100, and the counter ends at
    // 120.
    XCanvasSingleton::Instance().CurrentZIndex = 40;
    page->SaveStateForUndo();
    // Each paste takes two draws, one for x and one for y, shared by the whole group. The offset
    // is (draw - 0.5) * 50, so 0.9 and 0.1 give 20 and -20, while 0.0 and 0.999 give -25 and
    // 24.95. Four values are just enough for two pastes; a draw per object would run the list
    // empty.
    QList<double> draws{0.9, 0.1, 0.0, 0.999};
    page->PasteRandom = [&] { return draws.takeFirst(); };
    Select({b, a}); // clipboard order follows the selection
    page->CopyClick();
    ASSERT_EQ(page->ClipboardList->size(), 2);
    EXPECT_TRUE(a->DoNotCleanUp && b->DoNotCleanUp);
    const qsizetype states = undoCount();

    page->PasteClick();
    page->PasteClick();
    ASSERT_EQ(page->ShapeList->size(), 6);
    EXPECT_EQ(undoCount(), states + 2);
    struct Expect {
        const std::shared_ptr<XShape>& source;
        double dx, dy;
        int z;
    };
    // Offsets are measured from the copied objects, not from the previous paste, so repeated
    // pastes do not drift across the label. The order b, a is the selection order, although a
    // comes first in the page's list.
    const Expect expected[] = {{b, 20, -20, 40}, {a, 20, -20, 60}, {b, -25, 24.95, 80}, {a, -25, 24.95, 100}};
    for (qsizetype i = 0; i < 4; ++i) {
        const auto& pasted = page->ShapeList->at(2 + i);
        EXPECT_NEAR(pasted->x - expected[i].source->x, expected[i].dx, 1e-9) << i;
        EXPECT_NEAR(pasted->y - expected[i].source->y, expected[i].dy, 1e-9) << i;
        EXPECT_LE(std::abs(pasted->x - expected[i].source->x), 25.0);
        EXPECT_EQ(pasted->zIndex, expected[i].z) << i;
    }
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, 120);
    // Only the group pasted last stays selected, so the objects of the first paste, at positions 2
    // and 3, have to be deselected again.
    ASSERT_EQ(page->SelectionList->size(), 2);
    EXPECT_EQ(page->SelectionList->at(0), page->ShapeList->at(4));
    EXPECT_EQ(page->SelectionList->at(1), page->ShapeList->at(5));
    EXPECT_FALSE(page->ShapeList->at(2)->Selected);
    // The clipboard itself never moves.
    EXPECT_DOUBLE_EQ(page->ClipboardList->at(0)->x, b->x);
}

TEST_F(EditingTest, ThePastedGroupKeepsItsAlignmentWithTheRealRandomSource)
{
    Open();
    const auto a = AddRect(QRectF(100, 60, 40, 30), 0);
    const auto b = AddRect(QRectF(100, 120, 40, 30), 20);
    Select({a, b});
    page->CopyClick();
    for (int i = 0; i < 5; ++i) {
        page->PasteClick();
        // The draws are unpredictable here, so the checks compare the two objects with each other:
        // b stays exactly 60 below a and at the same x. A separate offset for each object would
        // break this. The distance is measured from the source at (100, 60) on each of the five
        // rounds.
        const auto& pa = page->SelectionList->at(0);
        const auto& pb = page->SelectionList->at(1);
        EXPECT_DOUBLE_EQ(pa->x, pb->x);
        EXPECT_DOUBLE_EQ(pb->y - pa->y, 60);
        EXPECT_LT(std::abs(pa->x - 100), 25.0);
        EXPECT_LT(std::abs(pa->y - 60), 25.0);
    }
}

TEST_F(EditingTest, CutPasteUndoUndo)
{
    Open();
    CreateRect({40, 40}, {90, 80});
    CreateRect({100, 40}, {150, 80});
    const XShapeCollection original = *page->ShapeList;
    const QList<int> z = zValues();
    // A fixed draw of 0.75 moves the paste by (0.75 - 0.5) * 50 = 12.5, so the pasted position can
    // be checked exactly.
    page->PasteRandom = [] { return 0.75; };
    page->SelectAll();
    page->CutClick();
    EXPECT_TRUE(page->ShapeList->isEmpty());
    EXPECT_TRUE(page->SelectionList->isEmpty());
    page->PasteClick();
    ASSERT_EQ(page->ShapeList->size(), 2);
    EXPECT_NEAR(page->ShapeList->at(0)->x, original[0]->x + 12.5, 1e-9);
    // The cut and the paste record one state each. The first undo therefore returns to the empty
    // page after the cut, and the second to the two rectangles with their old positions and z
    // values.
    page->UndoClick();
    EXPECT_TRUE(page->ShapeList->isEmpty()) << "the paste is gone";
    page->UndoClick();
    ASSERT_EQ(page->ShapeList->size(), 2) << "the state before the cut";
    EXPECT_DOUBLE_EQ(page->ShapeList->at(0)->x, original[0]->x);
    EXPECT_EQ(zValues(), z);
}

TEST_F(EditingTest, CommandsThatChangeNothingRecordNothing)
{
    Open();
    const auto shapes = Place({0, 20, 40});
    AddRect(QRectF(200, 100, 20, 20), 60);
    page->SaveStateForUndo();
    // This undo puts one state on the redo list as a probe. Recording clears redo, so a command
    // that records although it changed nothing would show up there as well as in the undo count.
    // The undo also replaces the page's objects with clones, which is why the selections below go
    // through ShapeList and not through shapes.
    page->UndoClick();
    ASSERT_EQ(redoCount(), 1);
    const qsizetype states = undoCount();
    const QList<int> z = zValues();

    page->ClearAllSelection();
    page->PasteClick(); // empty clipboard
    page->DeleteClick();
    page->CutClick();
    Key(Qt::Key_Delete);
    for (const char* order : {"Up", "Down", "Front", "Back"})
        page->OrderAction(order);
    Select({page->ShapeList->at(2)}); // the topmost
    page->UpClick();
    page->FrontClick();
    Select({page->ShapeList->at(0)}); // the bottommost
    page->DownClick();
    page->BackClick();
    EXPECT_EQ(undoCount(), states);
    EXPECT_EQ(redoCount(), 1) << "real history is still there";
    EXPECT_EQ(zValues(), z);
    EXPECT_EQ(page->ShapeList->size(), 3);
}

TEST_F(EditingTest, TheBarcodePanelsHoldStopsEveryCommand)
{
    Open();
    const auto shapes = Place({0, 20});
    AddRect(QRectF(200, 100, 20, 20), 40);
    page->SaveStateForUndo();
    Select({shapes[0]});
    page->CopyClick();
    page->UndoClick();
    const qsizetype states = undoCount(), redo = redoCount();
    const double zoom = page->zoomfactor;
    XSingleton::Instance().QRDelayUpdateBusy = true;
    // The selection is moved to the second object so that a copy slipping through would be
    // noticed: the clipboard would then hold an object at x 80 instead of the first one at x 20.
    Select({page->ShapeList->at(1)});
    for (void (LabelPage::*command)() : {&LabelPage::UndoClick, &LabelPage::RedoClick, &LabelPage::CopyClick,
                                         &LabelPage::PasteClick, &LabelPage::CutClick, &LabelPage::ZoomInClick})
        (page.get()->*command)();
    // Lowered before the checks because the flag is on the singleton and would otherwise hold the
    // commands of later tests too.
    XSingleton::Instance().QRDelayUpdateBusy = false;
    EXPECT_EQ(page->ShapeList->size(), 2);
    EXPECT_EQ(undoCount(), states);
    EXPECT_EQ(redoCount(), redo);
    EXPECT_EQ(page->zoomfactor, zoom);
    ASSERT_EQ(page->ClipboardList->size(), 1);
    EXPECT_DOUBLE_EQ(page->ClipboardList->at(0)->x, shapes[0]->x);
}

TEST_F(EditingTest, KeysReachTheCommandsOnlyWithControl)
{
    Open();
    const auto a = AddRect(QRectF(60, 60, 40, 30), 0);
    page->SaveStateForUndo();
    Select({a});
    Key(Qt::Key_C);
    Key(Qt::Key_V);
    EXPECT_EQ(page->ShapeList->size(), 1) << "C and V without Control do nothing";
    // Control is pressed once and stays down for all the letters until the release at the end. The
    // object count follows the commands: paste gives 2, undo 1, redo 2 and cut 1.
    Key(Qt::Key_Control);
    Key(Qt::Key_C);
    Key(Qt::Key_V);
    EXPECT_EQ(page->ShapeList->size(), 2);
    Key(Qt::Key_Z);
    EXPECT_EQ(page->ShapeList->size(), 1);
    Key(Qt::Key_Y);
    EXPECT_EQ(page->ShapeList->size(), 2);
    // Redo shows fresh clones and leaves nothing selected, so an object has to be selected again
    // before there is anything to cut.
    Select({page->ShapeList->at(1)});
    Key(Qt::Key_X);
    EXPECT_EQ(page->ShapeList->size(), 1);
    Key(Qt::Key_Control, false);
}

TEST_F(EditingTest, BarButtonsRunTheCommands)
{
    Open();
    // Undo, Redo and Paste are available only when there is something to undo, redo or paste.
    const auto available = [&](bool undo, bool redo, bool paste) {
        EXPECT_EQ(page->UndoButton->isEnabled(), undo);
        EXPECT_EQ(page->RedoButton->isEnabled(), redo);
        EXPECT_EQ(page->PasteButton->isEnabled(), paste);
    };
    available(false, false, false);
    const auto a = AddRect(QRectF(60, 60, 40, 30), 0);
    page->SaveStateForUndo();
    Select({a});
    for (QToolButton* b : {page->CutButton, page->CopyButton})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    available(true, false, false);
    page->CopyButton->click();
    available(true, false, true);
    page->PasteButton->click();
    EXPECT_EQ(page->ShapeList->size(), 2);
    page->UndoButton->click();
    EXPECT_EQ(page->ShapeList->size(), 1);
    available(true, true, true);
    // The second undo reaches the base state, where undo goes off while two states wait for redo.
    // Paste stays on throughout, because the clipboard is independent of the history.
    page->UndoButton->click();
    available(false, true, true);
    page->RedoButton->click();
    page->RedoButton->click();
    EXPECT_EQ(page->ShapeList->size(), 2);
    available(true, false, true);
    Select({page->ShapeList->at(0)});
    page->CutButton->click();
    EXPECT_EQ(page->ShapeList->size(), 1);
}

// ---- Context menu ----

TEST(ContextMenuItemsTest, ItemsForSelectionNoSelectionAndEmptyClipboard)
{
    const QStringList full{"Copy", "Cut", "Bring Forward", "Bring to Front", "Send Backward", "Send to Back"};
    const QStringList phone{"Copy", "Bring Forward", "Send Backward"};
    struct {
        bool selection, clipboard, phone;
        QStringList items;
    } cases[] = {
        {true, false, false, full},      {true, true, false, full},      {true, true, true, phone},
        {false, true, false, {"Paste"}}, {false, true, true, {"Paste"}}, {false, false, false, {}},
    };
    // A selection decides the items: with one, Paste is not offered even when the clipboard holds
    // something. Paste appears only with no selection and a filled clipboard, and with neither the
    // list is empty, in which case no menu opens. The phone list leaves out Cut and the two
    // commands that go all the way.
    for (const auto& c : cases)
        EXPECT_EQ(LabelPage::ContextMenuItems(c.selection, c.clipboard, c.phone), c.items)
            << c.selection << c.clipboard << c.phone;
}

TEST_F(EditingTest, RightClickOpensTheMenuAndRunsTheChosenCommand)
{
    Open();
    const auto shapes = Place({0, 20, 40});
    EXPECT_TRUE(MenuFrom([&] { RightClick({5, 100}); }, {}, false).isEmpty()) << "nothing selected, clipboard empty";

    Select({shapes[0]});
    const QStringList items = MenuFrom([&] { RightClick({40, 35}); }, "Bring to Front");
    EXPECT_EQ(items, LabelPage::ContextMenuItems(true, false, false));
    EXPECT_EQ(zValues(), (QList<int>{40, 0, 20}));

    Select({shapes[1]});
    MenuFrom([&] { RightClick({100, 35}); }, "Copy");
    page->ClearAllSelection();
    EXPECT_EQ(MenuFrom([&] { RightClick({5, 100}); }, "Paste"), QStringList{"Paste"});
    EXPECT_EQ(page->ShapeList->size(), 4);

    // Dismissed without a choice: nothing runs.
    Select({shapes[2]});
    const qsizetype states = undoCount();
    MenuFrom([&] { RightClick({160, 35}); });
    EXPECT_EQ(undoCount(), states);
}

TEST_F(EditingTest, TheMenuKeyAndPressAndHoldOpenTheMenuToo)
{
    Open();
    const auto shapes = Place({0, 20, 40});
    Select({shapes[0]});
    // The selected object is already the lowest, so the command changes nothing and the values are
    // still 0, 20, 40 for the touch part below.
    const QStringList items = MenuFrom([&] { Key(Qt::Key_Menu); }, "Send to Back");
    EXPECT_EQ(items.size(), 6);

    // A finger held still on the second object selects it, and lifting it opens the menu.
    const QPoint at = At(QPointF(100, 35));
    const QStringList held = MenuFrom(
        [&] {
            // Each touchEvent statement is sent when its temporary object is destroyed at the
            // semicolon. The press therefore arrives before the wait starts, and the release only
            // after it, 100 ms past the hold time.
            QTest::touchEvent(viewport(), touchScreen()).press(0, at);
            QTest::qWait(DesignerView::HoldMilliseconds + 100);
            QTest::touchEvent(viewport(), touchScreen()).release(0, at);
        },
        "Bring Forward");
    EXPECT_EQ(held.size(), 6);

    EXPECT_FALSE(page->canMove) << "a touch menu cancels a pending touch move";
    // The values also show which object the hold selected. Had the first one stayed selected,
    // Bring Forward would have given {20, 0, 40}.
    EXPECT_EQ(zValues(), (QList<int>{0, 40, 20})) << "the held object came forward";

    // A short tap opens nothing.
    const QStringList tapped = MenuFrom(
        [&] {
            QTest::touchEvent(viewport(), touchScreen()).press(0, at);
            QTest::touchEvent(viewport(), touchScreen()).release(0, at);
        },
        {}, false);
    EXPECT_TRUE(tapped.isEmpty());
}

// ---- Stacking ----

TEST_F(EditingTest, StackingAppliesValuesToElementsAndRecordsOneState)
{
    Open();
    const auto shapes = Place({0, 20, 40, 60});
    Select({shapes[0], shapes[2]});
    const qsizetype states = undoCount();
    page->UpClick();
    // The four existing values are dealt out again. The two selected objects take the top two, 40
    // and 60, and keep their order between themselves.
    EXPECT_EQ(zValues(), (QList<int>{40, 20, 60, 0}));
    EXPECT_EQ(undoCount(), states + 1);
    // The z value is held both by the object and by its element on the canvas. Changing only the
    // object would leave the drawing in the old order.
    for (const auto& s : shapes)
        EXPECT_EQ(s->GetElement()->CanvasZIndex(), s->zIndex);
    page->UndoClick();
    EXPECT_EQ(zValues(), (QList<int>{0, 20, 40, 60}));
    page->RedoClick();
    EXPECT_EQ(zValues(), (QList<int>{40, 20, 60, 0}));
}

TEST_F(EditingTest, SixHundredCreationsThenSendToBack)
{
    Open();
    XCanvasSingleton& canvasState = XCanvasSingleton::Instance();
    std::shared_ptr<XShape> last;
    for (int i = 0; i < 600; ++i) {
        last = AddRect(QRectF(10 + i % 20, 10 + i / 20, 10, 10), canvasState.CurrentZIndex);
        canvasState.CurrentZIndex += 20;
    }
    Select({last});
    const QString newLabel = page->NewButton->text();
    page->BackClick();
    // The last object goes from 11980 to 0 and the other 599 each move up by one step of 20, so
    // the first now has 20. Bringing it to the front again deals the same values back.
    EXPECT_EQ(last->zIndex, 0);
    EXPECT_EQ(page->ShapeList->at(0)->zIndex, 20);
    EXPECT_EQ(page->NewButton->text(), newLabel);
    page->FrontClick();
    EXPECT_EQ(last->zIndex, 599 * 20);
}

TEST_F(EditingTest, EqualValuesFromADocumentStillMoveAllTheWay)
{
    Open();
    const auto shapes = Place({10, 10, 20});
    Select({shapes[0], shapes[1]});
    // Two objects share the value 10, so the three existing values cannot express the new order,
    // and the moved pair is raised instead: C keeps the lowest place with A and then B above it.
    page->UpClick();
    // Drawn now: C, then A, then B.
    EXPECT_LT(shapes[2]->zIndex, shapes[0]->zIndex);
    EXPECT_LT(shapes[0]->zIndex, shapes[1]->zIndex);
    // A new object still lands on top.
    page->RectangleButton->click();
    // The drag starts on empty canvas below the row of objects, so it draws a new rectangle. The
    // value it gets must exceed the raised one of B, which means the counter for new objects has
    // to keep up with values that stacking has raised.
    Drag({150, 100}, {190, 140});
    EXPECT_GT(page->ShapeList->last()->zIndex, shapes[1]->zIndex);
}

// ---- Alignment and fitting ----

struct LabelCase {
    const char* layout;
    double labelWidth, labelHeight; // page units as laid out
};

class AlignmentTest : public EditingTest, public ::testing::WithParamInterface<LabelCase> {
protected:
    void SetUpLabel()
    {
        // At 96 units per inch, 4 by 2 inches is 384 by 192 units. Portrait uses the numbers as
        // they are and Landscape swaps them, as the two parameter sets expect. InitAll has to
        // follow the change so that the page is laid out for the new label.
        auto& label = *XSingleton::Instance().LabelVO;
        label.Width = 4;
        label.Height = 2;
        label.Layout = QString::fromLatin1(GetParam().layout);
        page->InitAll();
    }
};

TEST_P(AlignmentTest, AlignsToEachOtherAndToTheLabelEdges)
{
    Open();
    SetUpLabel();
    const LabelCase& c = GetParam();
    const auto a = AddRect(QRectF(10, 30, 50, 40), 0);
    const auto b = AddRect(QRectF(100, 5, 20, 10), 20);
    const qsizetype states = undoCount();
    struct Step {
        const char* action;
        double ax, ay, bx, by;
    };
    // Each step starts from the positions the previous one left, so the order of the rows matters.
    // With a 50 by 40 and b 20 by 10, Right uses the rightmost edge, 120 on b, and moves a to 70.
    // Bottom uses the lowest edge, 30 + 40 = 70 on a, and moves b to y 60. Only one axis changes
    // per action.
    const Step steps[] = {
        {"Right", 70, 30, 100, 5},
        {"Left", 70, 30, 70, 5},
        {"Bottom", 70, 30, 70, 60},
        {"Top", 70, 30, 70, 30},
        {"Right Margin", c.labelWidth - 50, 30, c.labelWidth - 20, 30},
        {"Bottom Margin", c.labelWidth - 50, c.labelHeight - 40, c.labelWidth - 20, c.labelHeight - 10},
        {"Left Margin", 0, c.labelHeight - 40, 0, c.labelHeight - 10},
        {"Top Margin", 0, 0, 0, 0},
    };
    Select({a, b});
    for (const Step& s : steps) {
        page->AlignAction(s.action);
        EXPECT_DOUBLE_EQ(a->x, s.ax) << s.action;
        EXPECT_DOUBLE_EQ(a->y, s.ay) << s.action;
        EXPECT_DOUBLE_EQ(b->x, s.bx) << s.action;
        EXPECT_DOUBLE_EQ(b->y, s.by) << s.action;
        EXPECT_TRUE(page->mainCanvas->Children().Contains(a->GetElement())) << s.action;
    }
    EXPECT_EQ(undoCount(), states) << "alignment records no state";

    // One object: aligning to each other does nothing; to the label it moves.
    Select({b});
    // With a single object, its own edge is already the common edge, so it stays at 0 where the
    // last step left it. An action name the page does not know is ignored as well.
    page->AlignAction("Right");
    EXPECT_DOUBLE_EQ(b->x, 0);
    page->AlignAction("Right Margin");
    EXPECT_DOUBLE_EQ(b->x + b->width, c.labelWidth);
    page->AlignAction("Nowhere");
    EXPECT_DOUBLE_EQ(b->x + b->width, c.labelWidth);
}

TEST_P(AlignmentTest, FitCommandsSetTheFitFactorsAndKeepTheSelection)
{
    Open();
    SetUpLabel();
    const LabelCase& c = GetParam();
    const auto a = AddRect(QRectF(10, 30, 50, 40), 0);
    Select({a});
    const QSize window = page->size();
    // On a page of 1280 by 800 the Portrait label gives 1255 / 456, about 2.75, for the width and
    // 690 / 264, about 2.61, for the height. For Landscape they are about 4.75 and 1.51. Fit Both
    // takes the smaller so that the label fits in both directions.
    const double fw = (window.width() - 25.0) / (72 + c.labelWidth);
    const double fh = (window.height() - 50.0 - 35 - 25) / (72 + c.labelHeight);
    EXPECT_DOUBLE_EQ(page->ComputeFitWidthZommFactor(), fw);
    EXPECT_DOUBLE_EQ(page->ComputeFitHeightZommFactor(), fh);
    page->FitAction("Fit Width");
    EXPECT_DOUBLE_EQ(page->zoomfactor, fw);
    page->FitAction("Fit Height");
    EXPECT_DOUBLE_EQ(page->zoomfactor, fh);
    page->FitAction("Fit Both");
    EXPECT_DOUBLE_EQ(page->zoomfactor, std::min(fw, fh));
    EXPECT_DOUBLE_EQ(page->mainCanvas->scale(), page->zoomfactor);
    EXPECT_TRUE(page->mainCanvas->Children().Contains(a->GetElement()));
    EXPECT_EQ(page->SelectionList->size(), 1);
    // No element twice: Redraw keeps the number of children.
    const auto children = page->mainCanvas->Children().Count();
    // Redraw must take the old elements off or reuse them; adding them on top of the existing ones
    // would raise the count.
    page->Redraw();
    EXPECT_EQ(page->mainCanvas->Children().Count(), children);
}

INSTANTIATE_TEST_SUITE_P(Labels, AlignmentTest,
                         ::testing::Values(LabelCase{"Portrait", 384, 192}, LabelCase{"Landscape", 192, 384}),
                         [](const auto& info) { return std::string(info.param.layout); });

TEST_F(EditingTest, FitFactorsOfALandscapeFourBySixLabelAndATinyWindow)
{
    Open();
    auto& label = *XSingleton::Instance().LabelVO;
    label.Width = 4;
    label.Height = 6;
    label.Layout = QStringLiteral("Landscape");
    // Landscape turns the 4 by 6 inch label into 576 by 384 units. The factors are computed from
    // the label at the moment of the call, so no new layout is needed after changing it.
    EXPECT_DOUBLE_EQ(page->ComputeFitWidthZommFactor(), (1280 - 25.0) / (72 + 576));
    EXPECT_DOUBLE_EQ(page->ComputeFitHeightZommFactor(), (800 - 110.0) / (72 + 384));
    // Fit Both picks the smaller factor even outside the zoom buttons' range.
    label.Width = 40;
    label.Height = 1;
    label.Layout = QStringLiteral("Portrait");
    page->FitBoth();
    // The 40 inch width gives 1255 / 3912, about 0.32, far below the height factor of 690 / 168,
    // about 4.1. Fitting is thus allowed to go under 0.4, the lowest value the zoom steps reach.
    EXPECT_DOUBLE_EQ(page->zoomfactor, (1280 - 25.0) / (72 + 3840));
    EXPECT_LT(page->zoomfactor, 0.4);

    // In this window the width factor would be 35 / 3912, under 0.01, and the height factor
    // negative, since 40 - 110 = -70. The minimum keeps the scale positive.
    page->setFixedSize(60, 40);
    EXPECT_DOUBLE_EQ(page->ComputeFitWidthZommFactor(), LabelPage::MinimumFitFactor);
    EXPECT_DOUBLE_EQ(page->ComputeFitHeightZommFactor(), LabelPage::MinimumFitFactor);
}

TEST_F(EditingTest, PinchZoomLandsOnTheZoomSteps)
{
    Open();
    page->zoomfactor = 1.0;
    // Both factors are read before the pinch because they act as extra stops among the zoom steps.
    // The page's result must equal the pure calculation from the same starting zoom of 1.0.
    const double fw = page->ComputeFitWidthZommFactor(), fh = page->ComputeFitHeightZommFactor();
    page->PinchZoom(1.5);
    EXPECT_DOUBLE_EQ(page->zoomfactor, ZoomSteps::Pinch(1.0, 1.5, fw, fh));
    EXPECT_DOUBLE_EQ(page->mainCanvas->scale(), page->zoomfactor);
}

// ---- View settings ----

TEST_F(EditingTest, GridToggleAndCustomisedTemplateValues)
{
    Open();
    const auto a = AddRect(QRectF(10, 30, 50, 40), 0);
    Select({a});
    // Zoom, tool and stroke thickness are moved off their starting values so that the toggle's
    // effect can be seen: the zoom survives, while the tool returns to HAND and the thickness to
    // 1.
    page->zoomfactor = 2.6;
    page->RectangleClick();
    page->currentStrokeThickness = 5;
    page->InitAllForDrawGridLinesToggle();
    EXPECT_EQ(page->canvasMarginsX, 96);
    EXPECT_EQ(page->canvasMarginsY, 96);
    EXPECT_EQ(page->zoomfactor, 2.6);
    EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
    EXPECT_EQ(page->currentStrokeThickness, 1);
    ASSERT_EQ(page->ShapeList->size(), 1);
    EXPECT_TRUE(page->mainCanvas->Children().Contains(a->GetElement()));
    EXPECT_EQ(page->SelectionList->size(), 1);
    EXPECT_EQ(page->windowBounds.size(), page->size());

    XCanvasSingleton::Instance().CurrentZIndex = 80;
    page->InitValuesForCustomizeTemplate();
    EXPECT_EQ(page->canvasMarginsX, 96);
    // Unlike the grid toggle, this call does replace the zoom, with the factor that fits the whole
    // label. The counter was set to 80 just before to show that it is not restarted, which would
    // put new objects below existing ones.
    EXPECT_DOUBLE_EQ(page->zoomfactor, std::min(page->ComputeFitWidthZommFactor(), page->ComputeFitHeightZommFactor()));
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, 80) << "lists and z counter untouched";
    EXPECT_EQ(page->ShapeList->size(), 1);
    page->InitForGrid();
    page->Redraw();
    EXPECT_TRUE(page->mainCanvas->Children().Contains(a->GetElement()));
}

TEST_F(EditingTest, SetupLocalSettingsWritesTheFourGridSettings)
{
    Open();
    // Snap and display get opposite values, so mixing up the two keys when writing or reading
    // would be caught.
    page->SetSnapToGrid(true);
    page->SetDisplayGrid(false);
    page->SetUnits("Centimeters");
    page->SetDivisionsPerInch(8);
    EXPECT_TRUE(XSingleton::Instance().SnapToGrid);
    EXPECT_EQ(XSingleton::Instance().Units, "Centimeters");
    page->SetupLocalSettings();
    platform::SettingsContainer& settings = platform::ApplicationData::Current().LocalSettings();
    EXPECT_EQ(settings.boolValue("SNAPTOGRID"), true);
    EXPECT_EQ(settings.boolValue("DISPLAYGRID"), false);
    EXPECT_EQ(settings.stringValue("UNITS"), QString("Centimeters"));
    EXPECT_EQ(settings.intValue("DIVISIONS"), 8);
    // The next page starts from them.
    page.reset();
    Open();
    EXPECT_TRUE(page->SnapToGrid());
    EXPECT_FALSE(page->DisplayGrid());
    EXPECT_EQ(page->DivisionsPerInch(), 8);
}

} // namespace

// Selections come and go while the objects' adorners stay on the canvas, hidden between selections: the
// canvas counts and draws the current selection's adorners only, each in the selection's colour (dark green
// handles for one object, white for several), and a cleared selection draws as the label did before any.
TEST_F(EditingTest, AdornersFollowEachSelectionAndNothingOfAnEarlierOneIsDrawn)
{
    Open();
    const auto a = AddRect(QRectF(20, 20, 60, 40), 0);
    const auto b = AddRect(QRectF(120, 20, 60, 40), 20);
    const auto c = AddRect(QRectF(220, 20, 60, 40), 40);
    const auto& children = page->mainCanvas->Children();
    const qsizetype bareCount = children.Count();
    const QImage bare = platform::ui::RenderToImage(*page->mainCanvas, 96.0);
    // Returns the fill of the selection handles as 0xAARRGGBB. It gives 0 when there are no
    // handles, they are not a Path, or the fill is not a solid colour; that matches neither
    // expected colour, so such a case fails the comparison instead of crashing.
    const auto handleFill = [](XShape& shape) {
        const auto handles = std::dynamic_pointer_cast<platform::ui::Path>(shape.GetHandlesElement());
        const auto* fill =
            handles ? dynamic_cast<const platform::ui::SolidColorBrush*>(handles->Fill.Get().get()) : nullptr;
        return fill ? fill->Color.rgba() : 0u;
    };
    // Counts an adorner only if it is both on the canvas and visible, because a hidden one may
    // remain attached to its object between selections.
    const auto shown = [&](XShape& shape) {
        int count = 0;
        for (const auto& adorner : shape.AdornerElements())
            count += children.Contains(adorner) && adorner->isVisible();
        return count;
    };
    struct Step {
        const char* name;
        std::function<void()> select;
        std::vector<std::shared_ptr<XShape>> selected;
        QRgb fill;
    };
    // The steps run on one page and build on each other. Selecting all after one must turn the
    // first object's handles from green to white, selecting all again must not add adorners twice,
    // and going back to one must bring green back and hide the rest.
    const std::vector<Step> steps = {
        {"one", [&] { page->AddSelectionToCanvas(a); }, {a}, 0xFF006400u},
        {"all over one", [&] { page->SelectAll(); }, {a, b, c}, 0xFFFFFFFFu},
        {"all over all", [&] { page->SelectAll(); }, {a, b, c}, 0xFFFFFFFFu},
        {"another one",
         [&] {
             page->ClearAllSelection();
             page->AddSelectionToCanvas(b);
         },
         {b},
         0xFF006400u},
        {"none", [&] { page->ClearAllSelection(); }, {}, 0},
    };
    for (const Step& step : steps) {
        step.select();
        // Each selected object adds four adorners to the children: four for one object, twelve for
        // three, none after clearing. Hidden ones must not be counted, or the number would grow
        // from step to step.
        EXPECT_EQ(children.Count(), bareCount + 4 * qsizetype(step.selected.size())) << step.name;
        for (const auto& shape : {a, b, c}) {
            const bool selected = std::find(step.selected.begin(), step.selected.end(), shape) != step.selected.end();
            EXPECT_EQ(shown(*shape), selected ? 4 : 0) << step.name;
            EXPECT_EQ(shape->Selected, selected) << step.name;
            if (selected) {
                EXPECT_EQ(handleFill(*shape), step.fill) << step.name;
            }
        }
    }
    // The image was taken before the first selection, so equality means that no pixel of an
    // adorner is left once the selection is cleared.
    EXPECT_EQ(platform::ui::RenderToImage(*page->mainCanvas, 96.0), bare);
}
