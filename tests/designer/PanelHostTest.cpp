// Panel hosting: which panel a selection gets, how wide and where it docks, reuse, light dismiss, focus loss,
// the guards of the openers and New, with test panels standing in for the real ones.
#include "DesignerPageFixture.h"

#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XText.h"
#include "designer/HelpMenu.h"
#include "designer/PanelChoice.h"
#include "designer/PanelHost.h"
#include "designer/SnappedPage.h"
#include "platform/Frame.h"
#include "support/Artefacts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace designertest;

namespace {

// Turns a short kind word into a fresh shape so the table below can spell out selections. The
// words are tested in order and the last branch takes the rest: "file" becomes a picture of
// ImageType File, and a word that matches nothing, such as "clipart" or a misspelling, becomes
// ClipArt.
std::shared_ptr<XShape> Make(const char* kind)
{
    const QByteArray k(kind);
    if (k == "text")
        return std::make_shared<XText>();
    if (k == "symbol") {
        // A symbol is a plain XText with isSymbolText set. That flag alone is what makes a mix of
        // "text" and "symbol" count as two kinds in the table, although each of them alone gets
        // the text panel.
        auto s = std::make_shared<XText>();
        s->isSymbolText = true;
        return s;
    }
    if (k == "rect")
        return std::make_shared<XRectangle>();
    if (k == "line")
        return std::make_shared<XLine>();
    if (k == "ellipse")
        return std::make_shared<XEllipse>();
    if (k == "barcode")
        return std::make_shared<XBarcode>();
    auto picture = std::make_shared<XImage>();
    picture->ImageType = k == "file" ? QStringLiteral("File") : QStringLiteral("ClipArt");
    return picture;
}

TEST(PanelChoiceTest, SelectionMixesGetTheirPanel)
{
    struct Case {
        std::vector<const char*> kinds;
        bool clipArtInsertion;
        PanelKind panel;
    };
    // The rows pin the order of the rules. Clip art insertion wins even over a selected rectangle;
    // an empty selection gets the general panel; lines, ellipses and rectangles count as one
    // family in any order; text, symbols, barcodes, file pictures and clip art keep their own
    // panel only among their own kind, and the other mixes listed fall to the common panel.
    const std::vector<Case> cases{
        {{}, false, PanelKind::PropertiesFlyout},
        {{}, true, PanelKind::ClipArtPropertiesFlyout},
        {{"rect"}, true, PanelKind::ClipArtPropertiesFlyout},
        {{"text"}, false, PanelKind::TextPropertiesFlyout},
        {{"symbol"}, false, PanelKind::TextPropertiesFlyout},
        {{"line"}, false, PanelKind::ShapePropertiesFlyout},
        {{"file"}, false, PanelKind::ImagePropertiesFlyout},
        {{"clipart"}, false, PanelKind::ClipArtPropertiesFlyout},
        {{"barcode"}, false, PanelKind::RivozadEdapertiesFlyout},
        {{"text", "text"}, false, PanelKind::TextPropertiesFlyout},
        {{"text", "symbol"}, false, PanelKind::CommonPropertiesFlyout},
        {{"text", "rect"}, false, PanelKind::CommonPropertiesFlyout},
        {{"rect", "rect", "line"}, false, PanelKind::ShapePropertiesFlyout},
        {{"ellipse", "line", "rect"}, false, PanelKind::ShapePropertiesFlyout},
        {{"rect", "text"}, false, PanelKind::CommonPropertiesFlyout},
        {{"file", "file"}, false, PanelKind::ImagePropertiesFlyout},
        {{"clipart", "clipart"}, false, PanelKind::ClipArtPropertiesFlyout},
        {{"file", "clipart"}, false, PanelKind::CommonPropertiesFlyout},
        {{"barcode", "barcode"}, false, PanelKind::RivozadEdapertiesFlyout},
        {{"barcode", "text"}, false, PanelKind::CommonPropertiesFlyout},
    };
    for (const Case& c : cases) {
        QList<std::shared_ptr<XShape>> selection;
        QString names;
        for (const char* kind : c.kinds) {
            selection.append(Make(kind));
            names += QString::fromLatin1(kind) + u' ';
        }
        // Comparing names rather than enum values makes a failure readable, and the collected kind
        // words tell which row it came from.
        EXPECT_EQ(PanelKindName(PanelChoice::ForSelection(selection, c.clipArtInsertion)), PanelKindName(c.panel))
            << names.toStdString() << c.clipArtInsertion;
    }
}

TEST(PanelChoiceTest, WidthsFollowTheWindow)
{
    struct Case {
        int window;
        bool phone;
        double width;
        double records;
    };
    // The pairs sit on both sides of each limit. 1024 is the first width that gives 646, while
    // 1023 gives 368. A phone narrows to 320 at 360 and is back at 368 at 361, and the same 360
    // without the phone flag stays at 368. The records width follows the phone rule but ignores
    // the wide one.
    for (const Case& c : {Case{1280, false, 646, 368}, Case{1024, false, 646, 368}, Case{1023, false, 368, 368},
                          Case{800, false, 368, 368}, Case{360, true, 320, 320}, Case{361, true, 368, 368},
                          Case{360, false, 368, 368}}) {
        EXPECT_EQ(PanelChoice::FlyoutWidth(c.window, c.phone), c.width) << c.window;
        EXPECT_EQ(PanelChoice::RecordsWidth(c.window, c.phone), c.records) << c.window;
    }
}

// A stand-in panel that counts its loads and closings.
class TestPanel : public PropertyPanel {
public:
    // The page is kept by reference, so it has to outlive the panel. The label is a child of the
    // widget and is deleted with it, which is why only the widget sits in a unique_ptr.
    explicit TestPanel(LabelPage& root) : root(root)
    {
        widget = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(widget.get());
        label = new QLabel(widget.get());
        layout->addWidget(label);
    }
    QWidget* Widget() override { return widget.get(); }
    void Load() override
    {
        ++loads;
        // The selection count is read at load time, so the label text shows both that Load ran and
        // which selection it saw.
        label->setText(QStringLiteral("Selected: %1").arg(root.GetSelectionObjectsCount()));
    }
    void Closed() override { ++closings; }
    // Counted apart from loads so a test can tell a new layout at another width from a full
    // reload.
    void Arrange() override { ++arranges; }

    LabelPage& root;
    std::unique_ptr<QWidget> widget;
    QLabel* label = nullptr;
    int loads = 0;
    int closings = 0;
    int arranges = 0;
};

// Opens a real page and swaps in counting panels for seven kinds. Other kinds, among them the text
// and align panels, keep what the host itself provides, so tests of those must go through the
// popup and not through PanelOf.
class PanelHostTest : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        // This state lives in a singleton and outlasts a test, so the use counter and the two
        // application kinds are reset before the page opens and starts to read them.
        XSingleton::Instance().UseCount = 0;
        XSingleton::Instance().SCRAPBOOKAPP = false;
        XSingleton::Instance().POSTERAPP = false;
        Open();
        // A host of another type makes the cast null, and the assert then stops the set-up before
        // the factories below use the pointer.
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
        for (PanelKind kind :
             {PanelKind::PropertiesFlyout, PanelKind::ShapePropertiesFlyout, PanelKind::GridPropertiesFlyout,
              PanelKind::CameraFlyout, PanelKind::SelectTemplateFlyout, PanelKind::RecordsPropertiesFlyout,
              PanelKind::FieldsPropertiesFlyout})
            host->SetFactory(kind, [this](LabelPage& root) {
                // The host owns the panel through the returned pointer; the raw pointer noted here
                // gives no ownership and is only good while the host keeps that panel.
                auto panel = std::make_unique<TestPanel>(root);
                made.push_back(panel.get());
                return panel;
            });
    }
    void TearDown() override
    {
        // A test may end with a panel still open and Busy held, or after a failed check with a
        // flag still set. Clearing the flags here keeps the next test from being refused its
        // panels.
        XSingleton::Instance().QRDelayUpdateBusy = false;
        XSingleton::Instance().Busy = false;
        XSingleton::Instance().SCRAPBOOKAPP = false;
        XSingleton::Instance().POSTERAPP = false;
        DesignerPageTest::TearDown();
    }

    void Resize(int width)
    {
        // The command bar's layout would keep the test window wider than a small screen.
        page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        // Qt clamps a resize to the minimum size, so a minimum left in place would stop the page
        // from getting as narrow as asked.
        page->setMinimumSize(0, 0);
        page->resize(width, 800);
        // Lets queued resize and layout events run, so the caller can check the geometry at once.
        // The height is fixed at 800, which the expected rectangles rely on.
        QCoreApplication::processEvents();
    }
    // The cast is unchecked: it holds only for the kinds given a factory in SetUp, and the kind
    // must have been opened before, as the popup is used without a null test.
    TestPanel* PanelOf(PanelKind kind) const { return static_cast<TestPanel*>(host->Popup(kind)->Panel()); }

    DockedPanelHost* host = nullptr;
    std::vector<TestPanel*> made;
};

TEST_F(PanelHostTest, DocksFullHeightAtTheRightEdgeAndFollowsResizes)
{
    // A selected rectangle leads to the shape panel, one of the kinds with a counting panel, so
    // its widget and label can be inspected.
    AddRect({20, 20, 60, 40}, 0);
    page->SelectAll();
    host->PropertiesClick();
    PanelPopup* popup = host->settingsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Kind(), PanelKind::ShapePropertiesFlyout);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(page->DisplayingPopup);
    // The left edge is the window width less the panel width: 1280 - 646 = 634. After the resize
    // to 800 the narrow width applies and the edge moves to 800 - 368 = 432, with the popup still
    // open.
    EXPECT_EQ(popup->geometry(), QRect(634, 0, 646, 800));
    EXPECT_EQ(PanelOf(PanelKind::ShapePropertiesFlyout)->widget->size(), QSize(646, 800));
    EXPECT_EQ(PanelOf(PanelKind::ShapePropertiesFlyout)->label->text(), u"Selected: 1");
    const QString artefacts = testsupport::ArtefactsFolder();
    EXPECT_TRUE(page->grab().save(artefacts + "/docked-panel-1280.png"));

    Resize(800);
    EXPECT_EQ(popup->geometry(), QRect(432, 0, 368, 800));
    EXPECT_TRUE(page->grab().save(artefacts + "/docked-panel-800.png"));
}

TEST_F(PanelHostTest, AnOpenPanelIsArrangedAgainWhenItsWidthChanges)
{
    host->PropertiesClick();
    TestPanel* panel = PanelOf(PanelKind::PropertiesFlyout);
    EXPECT_EQ(panel->arranges, 0) << "opening is the panel's own load";
    // Going from 1280 to 800 takes the panel from 646 to 368 and arranges it once. 900 is still
    // under 1024, so nothing changes there, and the return to 1280 brings 646 back and the second
    // arranging.
    Resize(800);
    EXPECT_EQ(panel->arranges, 1);
    Resize(900);
    EXPECT_EQ(panel->arranges, 1) << "still 368 wide";
    Resize(1280);
    EXPECT_EQ(panel->arranges, 2);
    // With the panel closed, the next resize would again change the width from 646 to 368, yet the
    // count has to stay at 2. The single load at the end shows that resizing arranges the panel
    // and does not reload it.
    host->settingsPopup()->Close();
    Resize(800);
    EXPECT_EQ(panel->arranges, 2) << "a closed panel is arranged when it opens again";
    EXPECT_EQ(panel->loads, 1);
}

TEST_F(PanelHostTest, ReusedPanelsReloadAndRebuiltOnesAreNew)
{
    // The first opening is made narrow on purpose: the reused popup must take the wide geometry
    // when it opens again at 1280, not keep the 368 it had before.
    Resize(800);
    host->PropertiesClick();
    TestPanel* properties = PanelOf(PanelKind::PropertiesFlyout);
    host->settingsPopup()->Close();
    EXPECT_FALSE(page->DisplayingPopup);
    Resize(1280);
    host->PropertiesClick();
    // The same object comes back, so its counters run on: two loads for two openings, and one
    // closing so far.
    EXPECT_EQ(PanelOf(PanelKind::PropertiesFlyout), properties);
    EXPECT_EQ(properties->loads, 2);
    EXPECT_EQ(properties->closings, 1);
    EXPECT_EQ(host->settingsPopup()->geometry(), QRect(634, 0, 646, 800));
    host->settingsPopup()->Close();

    // The grid panel goes the other way and is built anew for each opening. It also holds Busy
    // while it is open, so it has to be closed before the second GridSetup, which would otherwise
    // be refused.
    host->GridSetup();
    TestPanel* grid = PanelOf(PanelKind::GridPropertiesFlyout);
    EXPECT_TRUE(XSingleton::Instance().Busy);
    host->settingsPopup()->Close();
    EXPECT_FALSE(XSingleton::Instance().Busy);
    host->GridSetup();
    EXPECT_NE(PanelOf(PanelKind::GridPropertiesFlyout), grid);
    host->settingsPopup()->Close();

    // The window is 1280 wide here, where the properties panel got 646, so 368 shows the separate
    // rule for records.
    host->RecordsSetup();
    EXPECT_EQ(host->settingsPopup()->width(), 368) << "the records panel is never wide";
}

TEST_F(PanelHostTest, GuardsKeepPanelsShut)
{
    // With a delayed QR update pending, all six openers below have to leave the host without a
    // popup.
    XSingleton::Instance().QRDelayUpdateBusy = true;
    // Stands for a key held and a pointer down when the opener is called. Both must be cleared
    // even though the panel is refused, so the reset cannot be moved behind the guard.
    page->controlKey = true;
    page->currentPointerID = 7;
    host->PropertiesClick();
    host->GridSetup();
    host->FieldsSetup();
    host->RecordsSetup();
    host->PageSetup();
    host->PhotosSetup();
    EXPECT_EQ(host->settingsPopup(), nullptr);
    EXPECT_FALSE(page->controlKey) << "the pointer reset still happens";
    EXPECT_EQ(page->currentPointerID, 0u);
    EXPECT_FALSE(page->DisplayingPopup);

    // The QR flag is dropped first so that Busy alone can be the reason for the second refusal.
    XSingleton::Instance().QRDelayUpdateBusy = false;
    XSingleton::Instance().Busy = true;
    host->GridSetup();
    EXPECT_EQ(host->settingsPopup(), nullptr);
}

TEST_F(PanelHostTest, FocusLossClosesEveryPanelButTheCamera)
{
    host->CameraClick();
    host->PropertiesClick();
    host->FieldsSetup();
    // Opened explicitly once more so that all three are open together, whatever a later opener did
    // to an earlier popup. Without this a panel found closed below would prove nothing about the
    // focus loss.
    for (PanelKind kind : {PanelKind::CameraFlyout, PanelKind::PropertiesFlyout, PanelKind::FieldsPropertiesFlyout})
        host->Popup(kind)->Open();
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the popups can be checked on the next line.
    QCoreApplication::sendEvent(page.get(), &deactivate);
    EXPECT_TRUE(host->Popup(PanelKind::CameraFlyout)->IsOpen());
    EXPECT_FALSE(host->Popup(PanelKind::PropertiesFlyout)->IsOpen());
    EXPECT_FALSE(host->Popup(PanelKind::FieldsPropertiesFlyout)->IsOpen());
}

TEST_F(PanelHostTest, APressOutsideThePanelClosesIt)
{
    host->PropertiesClick();
    PanelPopup* popup = host->settingsPopup();
    ASSERT_TRUE(popup->IsOpen());
    // The label lies inside the panel. The press carries its global position as well, so a check
    // by screen position and one by receiving widget both see a press within the popup.
    QLabel* label = PanelOf(PanelKind::PropertiesFlyout)->label;
    QMouseEvent inside(QEvent::MouseButtonPress, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                       Qt::LeftButton, {});
    QCoreApplication::sendEvent(label, &inside);
    EXPECT_TRUE(popup->IsOpen());
    // The count is taken before the rectangle tool is chosen. If the press and release that
    // dismiss the panel also reached the canvas, they could start a new rectangle and change it.
    const auto shapes = page->ShapeList->size();
    page->RectangleClick();
    Press({40, 40});
    EXPECT_FALSE(popup->IsOpen());
    Release({40, 40});
    EXPECT_EQ(page->ShapeList->size(), shapes) << "the dismissing press goes no further";
}

TEST_F(PanelHostTest, NewDismissedKeepsTheDocumentsIdentity)
{
    // File name, save file and z-index are given values that New resets, so a reset done too
    // early, when the panel merely opens, would show.
    XSingleton::Instance().CurrentFileName = QStringLiteral("shelf.labelxml");
    page->currentSaveFile = platform::StorageFile(QStringLiteral("/tmp/shelf.labelxml"));
    XCanvasSingleton::Instance().CurrentZIndex = 60;

    page->NewButton->click();
    ASSERT_NE(host->settingsPopup(), nullptr);
    EXPECT_EQ(host->settingsPopup()->Kind(), PanelKind::SelectTemplateFlyout);
    // proceedNew stays true only while the choice is open, and closing without a choice clears it.
    // The use is already counted at the opening, not when a template is applied.
    EXPECT_TRUE(page->proceedNew);
    EXPECT_EQ(XSingleton::Instance().UseCount, 1);
    host->settingsPopup()->Close();

    EXPECT_FALSE(page->proceedNew);
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, u"shelf.labelxml");
    EXPECT_EQ(page->currentSaveFile.Path(), u"/tmp/shelf.labelxml");
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, 60);

    // This time the template is applied, and only now do the name, the save file and the z-index
    // start over. The counter reaches 2 because the dismissed attempt counted as well.
    page->NewButton->click();
    host->NewTemplateApplied();
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, u"<Untitled>");
    EXPECT_TRUE(page->currentSaveFile.isNull());
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, 0);
    EXPECT_EQ(XSingleton::Instance().UseCount, 2);
}

// New gives up unsaved changes only as Open and closing do: the same question comes before the template panel.
TEST_F(PanelHostTest, NewAsksAboutUnsavedChangesFirst)
{
    QTemporaryDir folder;
    const QString question =
        QStringLiteral("Do you want to save the changes to the label before starting a new label?");
    // Each row scripts the answers to the dialogs and the save picker. An empty savedTo stands for
    // a picker that was cancelled, so the last row answers Save and still must not reach the
    // template panel.
    const struct {
        const char* name;
        QStringList answers;
        QString savedTo; // the save picker's answer
        bool panelOpens;
    } cases[] = {
        {"cancelled", {"Cancel"}, {}, false},
        {"changes given up", {"Don't Save"}, {}, true},
        {"changes saved first", {"Save", "OK"}, folder.filePath(QStringLiteral("kept.labelxml")), true},
        {"save cancelled in its picker", {"Save"}, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a cleared page and an untitled name, since the row that saves may
        // leave the page tied to the file it wrote.
        page->InitAll();
        XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
        auto shape = AddRect(QRectF(20, 20, 40, 40), 0);
        page->SaveStateForUndo();
        // Makes sure there is something to lose. On a page without changes New would skip the
        // question, and the row would test nothing.
        ASSERT_TRUE(page->HasUnsavedChanges());
        XSingleton::Instance().UseCount = 0;
        // Emptied for each row so that the first entry after the click is this row's question.
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        pickers.saveAnswers = {c.savedTo};

        page->NewButton->click();
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown.front(), question);
        const PanelPopup* popup = host->settingsPopup();
        // A popup may be left over from an earlier row or not exist yet, so being present is not
        // enough: it must also be open and hold the template panel.
        const bool open = popup && popup->IsOpen() && popup->Kind() == PanelKind::SelectTemplateFlyout;
        EXPECT_EQ(open, c.panelOpens);
        EXPECT_EQ(XSingleton::Instance().UseCount, c.panelOpens ? 1 : 0) << "only a New that goes on counts";
        // Even after "Don't Save" the old rectangle has to be there, the very same object, because
        // choosing a template is what replaces the document.
        ASSERT_EQ(page->ShapeList->size(), 1) << "the panel, not the question, replaces the document";
        EXPECT_EQ(page->ShapeList->front(), shape);
        if (!c.savedTo.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.savedTo).isFile());
        }
        // Only the row that really wrote a file leaves a page without unsaved changes. "Don't
        // Save" lets New go on but does not mark the document as saved.
        EXPECT_EQ(page->HasUnsavedChanges(), c.savedTo.isEmpty());
        // Closed before the next row, which would otherwise find this row's panel still open.
        if (open)
            host->settingsPopup()->Close();
    }

    // Nothing unsaved: no question, straight to the panel.
    page->InitAll();
    XSingleton::Instance().CurrentFileName = QStringLiteral("<Untitled>");
    page->SetDocumentName(QStringLiteral("<Untitled>"));
    // The list still holds the last row's dialogs; once it is cleared, an empty list means that
    // this click asked nothing.
    dialogs.shown.clear();
    page->NewButton->click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    ASSERT_NE(host->settingsPopup(), nullptr);
    EXPECT_TRUE(host->settingsPopup()->IsOpen());
}

TEST_F(PanelHostTest, UseCountStopsAtItsLimit)
{
    // PageSetup is an opener that raises the counter, as New does from 0 to 1. Starting at 5, it
    // must leave the value alone.
    XSingleton::Instance().UseCount = 5;
    host->PageSetup();
    EXPECT_EQ(XSingleton::Instance().UseCount, 5);
}

TEST_F(PanelHostTest, KindsWithoutAPanelShowAnHonestPage)
{
    // SetUp gives the text kind no factory, so a selected text leads to the page that the host
    // shows in place of a panel.
    auto text = std::make_shared<XText>();
    text->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(text);
    page->AddSelectionToCanvas(text);
    host->PropertiesClick();
    PanelPopup* popup = host->settingsPopup();
    ASSERT_EQ(popup->Kind(), PanelKind::TextPropertiesFlyout);
    // Both lookups go by Qt object name, so renaming the label or the button in the host breaks
    // this test even if the panel looks the same.
    auto* note = popup->findChild<QLabel*>("PendingPanelText");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), u"This panel is not available yet.");
    auto* back = popup->findChild<QToolButton*>("PanelBackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->icon().isNull());
    EXPECT_FALSE(back->toolTip().isEmpty());
    // The back button has to close the popup by the full route, which also clears DisplayingPopup
    // on the page.
    back->click();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(page->DisplayingPopup);
}

TEST_F(PanelHostTest, CoverAndCustomTemplateRebuildKeepTheSelectionAndStartTheView)
{
    host->TurnOnOffCoverUpPage(true);
    EXPECT_TRUE(host->CoverUpPage()->isVisible());
    // The cover must span the whole page, command bar included, not just the canvas.
    EXPECT_EQ(host->CoverUpPage()->geometry(), page->rect());
    host->TurnOnOffCoverUpPage(false);
    EXPECT_FALSE(host->CoverUpPage()->isVisible());

    auto shape = AddRect({20, 20, 60, 40}, 0);
    page->SelectAll();
    // A view left zoomed in with other margins and a creation tool, then a label twice as wide.
    page->canvasMarginsX = page->canvasMarginsY = 10;
    page->zoomfactor = 3.3;
    page->editMode = LabelPage::EditMode::CREATE;
    // The label is changed in place, so the rebuild has to read its size afresh and cannot rely on
    // what the page worked out when it opened.
    XSingleton::Instance().LabelVO->Width *= 2;
    host->InitAllForCustomTemplate();
    EXPECT_EQ(page->canvasMarginsX, 96);
    EXPECT_EQ(page->canvasMarginsY, 96);
    EXPECT_EQ(page->editMode, LabelPage::EditMode::HAND);
    // Fitted again to the wider label (its height is under five inches: the smaller of the two fits).
    EXPECT_DOUBLE_EQ(page->zoomfactor, std::min(page->ComputeFitWidthZommFactor(), page->ComputeFitHeightZommFactor()));
    // Guards the check above: if the fitted zoom happened to equal the 3.3 left over, that check
    // would pass without any fitting.
    EXPECT_NE(page->zoomfactor, 3.3);
    EXPECT_EQ(page->ShapeList->size(), 1);
    ASSERT_EQ(page->SelectionList->size(), 1);
    // IndexOf gives a negative number for an element that is not found. Both the shape and its
    // handles must be on the canvas after the rebuild, or the selection would exist in the list
    // without being visible.
    EXPECT_GE(page->mainCanvas->Children().IndexOf(shape->GetElement()), 0);
    EXPECT_GE(page->mainCanvas->Children().IndexOf(shape->GetHandlesElement()), 0);
}

TEST_F(PanelHostTest, TheWindowTitleFollowsTheDocumentsIdentity)
{
    // Only the file name goes into the title; the folder is dropped.
    page->SetDocumentName(QStringLiteral("/tmp/shelf.labelxml"));
    EXPECT_EQ(page->window()->windowTitle(), u"shelf.labelxml — Tagwright");

    host->PageSetup();
    host->settingsPopup()->Close();
    EXPECT_EQ(page->window()->windowTitle(), u"shelf.labelxml — Tagwright") << "New dismissed: still that document";

    // Opening and closing the panel left the title alone. Applying a template gives the document
    // its untitled name, and the title then shows no file at all.
    host->PageSetup();
    host->NewTemplateApplied();
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, u"<Untitled>");
    EXPECT_EQ(page->window()->windowTitle(), u"Tagwright");
}

TEST_F(PanelHostTest, AlignPanelIsNarrowHoldsBusyAndIsReused)
{
    // The two guards are tried one at a time, each with the other flag cleared, so a refusal can
    // be put down to one cause.
    XSingleton::Instance().Busy = true;
    host->AlignOrder();
    EXPECT_EQ(host->settingsPopup(), nullptr) << "refused while busy";
    XSingleton::Instance().Busy = false;
    XSingleton::Instance().QRDelayUpdateBusy = true;
    host->AlignOrder();
    EXPECT_EQ(host->settingsPopup(), nullptr) << "refused while a QR text waits";
    XSingleton::Instance().QRDelayUpdateBusy = false;

    host->AlignOrder();
    // The align kind has no counting panel from SetUp, so everything here is checked through the
    // popup.
    PanelPopup* popup = host->settingsPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Kind(), PanelKind::AlignFlyout);
    EXPECT_EQ(popup->geometry(), QRect(1280 - 346, 0, 346, 800)) << "346 wide whatever the window";
    EXPECT_TRUE(XSingleton::Instance().Busy);
    EXPECT_TRUE(page->DisplayingPopup);
    host->AlignOrder();
    EXPECT_TRUE(popup->IsOpen()) << "a second call while open is refused, as Busy is held";
    popup->Close();
    EXPECT_FALSE(XSingleton::Instance().Busy);

    // 800 lies in the range where other panels change to 368. This one stays at 346 and only its
    // left edge moves: 934 at 1280, 454 at 800 and 654 at 1000.
    Resize(800);
    host->AlignOrder();
    EXPECT_EQ(host->settingsPopup(), popup) << "reused";
    EXPECT_EQ(popup->geometry(), QRect(800 - 346, 0, 346, 800));
    Resize(1000);
    EXPECT_EQ(popup->geometry(), QRect(1000 - 346, 0, 346, 800)) << "keeps its width when the window changes";
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(page.get(), &deactivate);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PanelHostTest, OrientationChangesRebuildThePageForTheTemplate)
{
    XSingleton& state = XSingleton::Instance();
    const auto label = state.LabelVO;
    ASSERT_TRUE(label);
    auto shape = AddRect({20, 20, 60, 40}, 0);
    page->SelectAll();
    // The swap of width and height is made on a clone, which leaves the original label untouched
    // so that it can be put back for the portrait half.
    auto turned = label->Clone();
    turned->Width = label->Height;
    turned->Height = label->Width;
    state.LabelVO = turned;
    const auto before = page->mainCanvas;

    host->SetupLandscape(QStringLiteral("FullScreenLandscape"));
    EXPECT_EQ(host->VisualState(), u"FullScreenLandscape");
    // The page gets a new canvas, so the shape's element and its handles have to be moved over.
    // The checks below look for them on the new canvas.
    EXPECT_NE(page->mainCanvas, before);
    EXPECT_DOUBLE_EQ(page->mainCanvas->Width(), page->LabelExtent().width());
    EXPECT_DOUBLE_EQ(page->mainCanvas->Height(), page->LabelExtent().height());
    EXPECT_TRUE(page->mainCanvas->Children().Contains(shape->GetElement()));
    EXPECT_TRUE(page->mainCanvas->Children().Contains(shape->GetHandlesElement())) << "the selection stays";

    // Restored before the call, as the rebuild takes the canvas size from the label that is
    // current at that moment.
    state.LabelVO = label;
    host->SetupPortrait(QStringLiteral("FullScreenPortrait"));
    EXPECT_EQ(host->VisualState(), u"FullScreenPortrait");
    EXPECT_DOUBLE_EQ(page->mainCanvas->Width(), page->LabelExtent().width());
    EXPECT_EQ(page->SelectionList->size(), 1);
}

TEST(SnappedPageTest, SheetDescriptionInTheUnitsAndCulture)
{
    Rad::Iviru::Value::PageVO sheet;
    sheet.Width = 8.5;
    sheet.Height = 11;
    sheet.TopMargin = 0.5;
    sheet.LeftMargin = 0.1875;
    sheet.Rows = 10;
    sheet.Columns = 3;
    Rad::Iviru::Value::LabelVO label;
    label.Width = 2.625;
    label.Height = 1;
    label.HorizontalSpace = 0.125;
    label.VerticalSpace = 0;
    struct Case {
        const char* units;
        QLocale culture;
        std::vector<const char*> texts; // page w, h, top, left, rows, columns, label w, h, horizontal, vertical
    };
    // Inches are shown as they are, even with four decimals as in 0.1875, while centimetres are
    // rounded to three: 8.5 * 2.54 = 21.59 needs no rounding, 6.6675 becomes 6.668. Rows and
    // columns are counts and are not converted. The German culture changes only the decimal sign.
    const std::vector<Case> cases{
        {"Inches", QLocale::c(), {"8.5", "11", "0.5", "0.1875", "10", "3", "2.625", "1", "0.125", "0"}},
        // 0.1875 in = 0.47625 cm, 2.625 in = 6.6675 cm, 0.125 in = 0.3175 cm: halves go away from zero.
        {"Centimeters", QLocale::c(), {"21.59", "27.94", "1.27", "0.476", "10", "3", "6.668", "2.54", "0.318", "0"}},
        {"Centimeters",
         QLocale(QLocale::German, QLocale::Germany),
         {"21,59", "27,94", "1,27", "0,476", "10", "3", "6,668", "2,54", "0,318", "0"}},
        {"Inches",
         QLocale(QLocale::German, QLocale::Germany),
         {"8,5", "11", "0,5", "0,1875", "10", "3", "2,625", "1", "0,125", "0"}},
    };
    for (const Case& c : cases) {
        const SnappedPageTexts t = SnappedPageTexts::For(sheet, label, QString::fromLatin1(c.units), c.culture);
        // The order has to match the texts in the table, since the two lists are compared position
        // by position.
        const QStringList got{t.PageWidthTB, t.PageHeightTB, t.TopMarginTB,   t.LeftMarginTB, t.RowsTB,
                              t.ColumnsTB,   t.LabelWidthTB, t.LabelHeightTB, t.HSTB,         t.VSTB};
        QStringList expected;
        for (const char* text : c.texts)
            expected << QString::fromLatin1(text);
        EXPECT_EQ(got, expected) << c.units << " " << c.culture.name().toStdString();
    }
}

TEST_F(PanelHostTest, SnappedPageTakesTheCurrentTemplate)
{
    XSingleton& state = XSingleton::Instance();
    ASSERT_TRUE(state.PageVO && state.LabelVO);
    // Units is shared state, so it is put back right after the call. The texts are built during
    // SetupSnappedPage, so the later change does not touch them.
    const QString units = state.Units;
    // Inches keep the stored numbers unconverted, so the expected texts can be formatted straight
    // from the page and label values.
    state.Units = QStringLiteral("Inches");
    host->SetupSnappedPage();
    state.Units = units;
    const QLocale culture;
    // FloatingPointShortest writes the fewest digits that read back as the same number, so 8.5
    // gives "8.5" and not a row of zeros.
    EXPECT_EQ(host->SnappedPage().PageWidthTB,
              culture.toString(state.PageVO->Width, 'g', QLocale::FloatingPointShortest));
    EXPECT_EQ(host->SnappedPage().RowsTB, culture.toString(state.PageVO->Rows));
    EXPECT_EQ(host->SnappedPage().LabelHeightTB,
              culture.toString(state.LabelVO->Height, 'g', QLocale::FloatingPointShortest));
}

// What the poster and scrapbook kinds need of the gallery: New and the help menu's gallery item show it.
class GalleryStandIn : public platform::Page {};

// Designer pages inside a frame, as the application shows them.
class GalleryStepTest : public DesignerPageTest {
protected:
    void TearDown() override
    {
        // The loop below leaves the kind of its last row set, which would send New to the gallery
        // in later tests.
        XSingleton::Instance().SCRAPBOOKAPP = false;
        XSingleton::Instance().POSTERAPP = false;
        DesignerPageTest::TearDown();
    }
};

TEST_F(GalleryStepTest, PosterAndScrapbookKindsStartNewDocumentsInTheGallery)
{
    const platform::PageType gallery = platform::PageType::Of<GalleryStandIn>(QStringLiteral("Test.GalleryPage"));
    struct Case {
        bool scrapbook;
        bool poster;
        const char* via;
        bool galleryShown;
    };
    // New goes to the gallery for posters and scrapbooks but not for labels, while the menu item
    // goes there for the label and scrapbook kinds tried here.
    for (const Case& c :
         {Case{false, true, "New", true}, Case{true, false, "New", true}, Case{false, false, "New", false},
          Case{false, false, "GalleryButtonCB", true}, Case{true, false, "GalleryButtonCB", true}}) {
        XSingleton& state = XSingleton::Instance();
        state.SCRAPBOOKAPP = c.scrapbook;
        state.POSTERAPP = c.poster;
        // A row that reaches the gallery through New sets this flag, so it is cleared to keep one
        // row from passing on the strength of the one before.
        state.FromWYSIWYG = false;
        platform::Frame frame;
        frame.resize(1280, 800);
        // The page type carries its own factory so that GalleryPageType is set before the frame
        // shows the designer. The lambda copies the gallery type and does not depend on the local
        // variable.
        ASSERT_TRUE(frame.Navigate(platform::PageType{QString::fromLatin1(LabelPage::TypeName), [gallery] {
                                                          auto* designer = new LabelPage();
                                                          designer->GalleryPageType = gallery;
                                                          return designer;
                                                      }}));
        auto* designer = qobject_cast<LabelPage*>(frame.Content());
        ASSERT_NE(designer, nullptr);
        auto* designerHost = dynamic_cast<DockedPanelHost*>(designer->CurrentPanelHost());
        ASSERT_NE(designerHost, nullptr);
        // Wrapped in QByteArray to compare the text; comparing two char pointers would compare
        // addresses.
        if (QByteArray(c.via) == "New")
            designerHost->PageSetup();
        else
            designerHost->Help()->NavigationMenu_Click(QString::fromLatin1(c.via));
        const std::string name = std::string(c.via) + (c.scrapbook ? " scrapbook" : c.poster ? " poster" : " label");
        EXPECT_EQ(dynamic_cast<GalleryStandIn*>(frame.Content()) != nullptr, c.galleryShown) << name;
        // FromWYSIWYG marks only a gallery reached through New. The scrapbook row that uses the
        // menu item ends in the gallery with the flag still false.
        const bool newInGallery = QByteArray(c.via) == "New" && (c.scrapbook || c.poster);
        EXPECT_EQ(state.FromWYSIWYG, newInGallery) << name;
        if (newInGallery) {
            // The host belongs to the page that was just left, so this check relies on the frame
            // keeping that page alive after navigating on.
            EXPECT_EQ(designerHost->settingsPopup(), nullptr) << name << ": no template panel";
        }
    }
}

TEST_F(GalleryStepTest, NoGalleryPageNoNavigation)
{
    XSingleton::Instance().POSTERAPP = true;
    platform::Frame frame;
    // The page is made without the factory used above, so GalleryPageType is not filled in. The
    // poster kind asks for the gallery, but the frame has to stay on the same page with nothing
    // added to its back stack.
    ASSERT_TRUE(frame.Navigate(platform::PageType::Of<LabelPage>(QString::fromLatin1(LabelPage::TypeName))));
    auto* designer = qobject_cast<LabelPage*>(frame.Content());
    ASSERT_NE(designer, nullptr);
    dynamic_cast<DockedPanelHost*>(designer->CurrentPanelHost())->PageSetup();
    EXPECT_EQ(frame.Content(), designer);
    EXPECT_EQ(frame.BackStackDepth(), 0);
}

} // namespace
