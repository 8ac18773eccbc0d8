// The barcode panel opened by the real designer page's host: typed data and a symbology change reach the
// barcode on the label, one undo takes back the symbology change, and a pending QR text is applied when the
// window loses focus. Screenshots of the docked panel at two window widths are kept as artefacts.
#include "panels/object/BarcodeInputSources.h"
#include "panels/object/ObjectPanels.h"
#include "panels/object/RivozadEdapertiesFlyout.h"
#include "panels/object/SymbologyDefaults.h"

#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"

#include "canvas/XBarcode.h"
#include "panels/object/CommonPropertiesFlyout.h"
#include "panels/object/EditControls.h"
#include "panels/object/TouchControls.h"
#include "support/Artefacts.h"

#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <QComboBox>
#include <QDir>
#include <QLayout>

namespace {

using namespace designertest;
using ApplicationSettings::RivozadEdapertiesFlyout;
using ApplicationSettings::VCardBox;

// Runs the panel inside a real designer page. PlaceBarcode puts a selected object on the label and
// OpenPanel opens the panel for the current selection, so the usual order is place, open, act,
// then GoBack to close.
class BarcodePanelOnThePage : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        Open();
        // This state is shared by the whole process and may have been left off by an earlier test,
        // while several tests here count undo states.
        XSingleton::Instance().SaveUndoState = true;
        // The panels must be registered before a properties click can open one.
        ApplicationSettings::RegisterObjectPanels(*page);
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        // A failed assertion here keeps the test body from running, so the tests can use the host
        // without checking it.
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        // The shared flag outlives the page. A test that stops early with text pending would
        // otherwise hand a raised flag to the next one.
        XSingleton::Instance().QRDelayUpdateBusy = false;
        DesignerPageTest::TearDown();
    }

    // Puts a barcode on the label the way the page does and leaves it selected. Earlier selections
    // are kept, so a test that wants this one alone clears them first.
    std::shared_ptr<XShape> PlaceBarcode(const QString& symbology, const QString& data)
    {
        // CreateShape is told the kind of object but not the symbology, so the name has to be set
        // beforehand.
        page->SetNextBarcodeName(symbology);
        std::shared_ptr<XShape> shape = page->CreateShape(LabelPage::ObjectMode::Barcode, QPointF(20, 20));
        shape->x = 20;
        shape->y = 20;
        shape->width = 300;
        shape->height = 120;
        shape->zIndex = 20;
        shape->MainCanvas = page->mainCanvas;
        shape->ReplaceText(data);
        page->AddShapeToCanvas(shape);
        page->AddSelectionToCanvas(shape);
        // Records the label with the new object on it, so that a later undo returns to this
        // barcode and not to an empty label.
        page->SaveStateForUndo();
        return shape;
    }

    // Returns the panel that the host shows, or null if there is no popup or it holds another
    // panel. Callers assert on it before use.
    RivozadEdapertiesFlyout* OpenPanel()
    {
        host->PropertiesClick();
        // Lets queued events run, so that the panel is in place before it is looked up.
        QCoreApplication::processEvents();
        PanelPopup* popup = host->Popup(PanelKind::RivozadEdapertiesFlyout);
        return popup ? dynamic_cast<RivozadEdapertiesFlyout*>(popup->Panel()) : nullptr;
    }

    void Resize(int width)
    {
        // The layout and the minimum size would otherwise keep the page from shrinking to the
        // narrow widths.
        page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        page->setMinimumSize(0, 0);
        page->resize(width, 800);
        QCoreApplication::processEvents();
    }

    // Every control fits inside the panel's scrolled area: nothing is cut at the right edge.
    static void ExpectNothingCut(RivozadEdapertiesFlyout& panel, int width)
    {
        const QWidget* viewport = panel.Scroller()->viewport();
        for (const QWidget* w : panel.Scroller()->widget()->findChildren<QWidget*>()) {
            // Hidden widgets are skipped, as their geometry need not match the present
            // arrangement.
            if (!w->isVisible() || !w->parentWidget()->isVisible())
                continue;
            // Positions are relative to each widget's parent and have to be translated to the
            // viewport to be compared. Only the right edge counts, because the panel may scroll
            // vertically.
            const QRect inViewport(w->mapTo(viewport, QPoint(0, 0)), w->size());
            EXPECT_LE(inViewport.right(), viewport->width()) << width << " " << w->objectName().toStdString();
        }
    }

    // Turns the vCard source on and types the given boxes, as a user does.
    static void TypeCard(RivozadEdapertiesFlyout& panel, std::initializer_list<std::pair<VCardBox, QString>> boxes)
    {
        // The boxes belong to the vCard source. It is chosen only if it is not shown yet, so a
        // second call goes on with the card already open.
        if (panel.cbType->currentText() != ApplicationSettings::InputSources::VCard)
            panel.cbType->setCurrentIndex(panel.cbType->findText(ApplicationSettings::InputSources::VCard));
        for (const auto& [box, text] : boxes) {
            QLineEdit* edit = panel.vCardBoxes.at(box);
            // Selecting everything first makes the typed text replace the old content instead of
            // adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
    }

    // Owned by the page. Set anew for each test in SetUp.
    DockedPanelHost* host = nullptr;
};

TEST_F(BarcodePanelOnThePage, OneQrCodesCardNeverLeaksIntoTheNext)
{
    const auto a = PlaceBarcode(QStringLiteral("QR Code"), QStringLiteral("a"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    TypeCard(*panel, {{VCardBox::FNTB, QStringLiteral("Ann")}, {VCardBox::EmailTB, QStringLiteral("ann@example.org")}});
    // Closing writes the pending card to the object, so the check that follows needs it to come
    // first.
    panel->GoBack();
    ASSERT_TRUE(a->TextValue.contains(QStringLiteral("ann@example.org"))) << a->TextValue.toStdString();

    // Without this both codes would be selected and would share the next edits.
    page->ClearAllSelection();
    const auto b = PlaceBarcode(QStringLiteral("QR Code"), QStringLiteral("b"));
    // The same panel object serves both codes, so whatever it does not reset on opening would
    // carry over.
    ASSERT_EQ(OpenPanel(), panel) << "the kept panel is reused";
    TypeCard(*panel, {{VCardBox::FNTB, QStringLiteral("Bob")}});
    // Nothing was typed here for Bob, so an address in this box could only be Ann's, and it would
    // end up in Bob's card.
    EXPECT_EQ(panel->vCardBoxes.at(VCardBox::EmailTB)->text(), QString());
    panel->GoBack();
    EXPECT_TRUE(b->TextValue.contains(QStringLiteral("Bob"))) << b->TextValue.toStdString();
    EXPECT_FALSE(b->TextValue.contains(QStringLiteral("ann@"))) << b->TextValue.toStdString();

    // Reopening A shows its own card again, and nothing of B's.
    page->ClearAllSelection();
    page->AddSelectionToCanvas(a);
    ASSERT_EQ(OpenPanel(), panel);
    EXPECT_EQ(panel->vCardBoxes.at(VCardBox::FNTB)->text(), QStringLiteral("Ann"));
    EXPECT_EQ(panel->vCardBoxes.at(VCardBox::EmailTB)->text(), QStringLiteral("ann@example.org"));
    panel->GoBack();
}

// The autosave written on a quit path (window closed, SIGTERM) while the panel is open carries the card typed
// last, and the panel stays open for the edits that follow.
TEST_F(BarcodePanelOnThePage, AutosaveWithThePanelOpenCarriesThePendingCard)
{
    const auto qr = PlaceBarcode(QStringLiteral("QR Code"), QStringLiteral("old"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    TypeCard(*panel, {{VCardBox::FNTB, QStringLiteral("Zelda")}, {VCardBox::MobileTB, QStringLiteral("+47 555")}});
    // Confirms that the card is still waiting in the panel, otherwise the save would have nothing
    // to prove.
    ASSERT_TRUE(XSingleton::Instance().QRDelayUpdateBusy);

    // An empty optional is the result expected of a save that went through.
    ASSERT_FALSE(page->SaveBeforeClosing().has_value());
    EXPECT_TRUE(host->Popup(PanelKind::RivozadEdapertiesFlyout)->IsOpen());
    EXPECT_TRUE(qr->TextValue.contains(QStringLiteral("Zelda"))) << qr->TextValue.toStdString();
    // Reads the file back from the disk, so the check covers what was written and not just the
    // object in memory.
    QFile autosave(QDir(platform::ApplicationData::Current().LocalFolder()).filePath(LabelPage::AutosaveFileName()));
    ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
    const QByteArray saved = autosave.readAll();
    EXPECT_TRUE(saved.contains("Zelda")) << "the autosave holds the card typed last";
    EXPECT_TRUE(saved.contains("+47 555"));
    panel->GoBack();
}

TEST_F(BarcodePanelOnThePage, AKeyboardSourceAfterACounterLeavesTheDataBoxEditable)
{
    const auto counted = PlaceBarcode(QStringLiteral("Code 128 Auto"), QStringLiteral("0001"));
    // The source is set after placing but before opening, as the panel reads it when it opens.
    counted->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter 1"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->TextBoxText->isReadOnly()) << "a counter's data is not typed";
    panel->GoBack();

    // An object can be without a source in two ways, with no source object at all or with one
    // whose name is empty. Both must show the keyboard and an editable box.
    for (const bool nullSource : {true, false}) {
        page->ClearAllSelection();
        const auto plain = PlaceBarcode(QStringLiteral("Code 128 Auto"), QStringLiteral("TYPED"));
        plain->TextType = nullSource ? nullptr : std::make_shared<Rad::Iviru::Value::TextTypeVO>(QString());
        ASSERT_EQ(OpenPanel(), panel);
        EXPECT_EQ(panel->cbType->currentText(), ApplicationSettings::InputSources::Keyboard) << nullSource;
        EXPECT_FALSE(panel->TextBoxText->isReadOnly()) << nullSource;
        panel->GoBack();
        // Opens the counter's barcode again so that the next pass also starts from a box left
        // read-only. Otherwise the second case would pass just because the first had unlocked it.
        page->ClearAllSelection();
        page->AddSelectionToCanvas(counted);
        ASSERT_EQ(OpenPanel(), panel);
        panel->GoBack();
    }
}

// A wheel turn over a list or slider that has no focus scrolls the panel and changes nothing; with focus the
// control takes it as before.
TEST_F(BarcodePanelOnThePage, TheWheelScrollsThePanelUnlessTheControlHasFocus)
{
    // A small window makes the QR panel taller than its visible area, which the assertion on the
    // scroll range confirms.
    Resize(800);
    const auto qr = PlaceBarcode(QStringLiteral("QR Code"), QStringLiteral("wheel"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    QTest::qWait(50);
    QScrollBar* scroll = panel->Scroller()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the tall panel scrolls";
    // One notch is 120 units, negative for a turn that scrolls down, so two notches send -240. The
    // event is sent straight to the widget, independent of where the mouse is. If the widget
    // ignores it, Qt offers it to the parents, which is how it gets to the scroll area.
    const auto wheelOver = [](QWidget* w, int notches) {
        const QPoint at(w->width() / 2, w->height() / 2);
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &wheel);
    };
    // Lists and sliders keep their value in different properties, so each control brings its own
    // way of reading it.
    struct Control {
        QWidget* widget;
        std::function<int()> value;
    };
    const Control controls[] = {
        {panel->cbBarcode, [panel] { return panel->cbBarcode->currentIndex(); }},
        {panel->cbType, [panel] { return panel->cbType->currentIndex(); }},
        {panel->cbgFontColor, [panel] { return panel->cbgFontColor->currentIndex(); }},
        {panel->cbxECC, [panel] { return panel->cbxECC->currentIndex(); }},
        {panel->FillOpacity->slider(), [panel] { return panel->FillOpacity->slider()->value(); }},
    };
    const auto states = page->undoShapeListList.size();
    for (const Control& c : controls) {
        // Takes the focus away from the control and puts the panel back to the top, so that a
        // scroll position above 0 can only come from this turn.
        panel->setFocus();
        scroll->setValue(0);
        const int before = c.value();
        wheelOver(c.widget, 2);
        EXPECT_EQ(c.value(), before) << c.widget->objectName().toStdString();
        EXPECT_GT(scroll->value(), 0) << "the panel scrolled instead: " << c.widget->objectName().toStdString();
        // The turn must not give the control focus either, or the next notch would change its
        // value.
        EXPECT_FALSE(c.widget->hasFocus()) << c.widget->objectName().toStdString();
    }
    // Nothing may have been recorded on the label, even if a value had changed and changed back.
    EXPECT_EQ(page->undoShapeListList.size(), states);
    EXPECT_EQ(static_cast<const XBarcode&>(*qr).BarcodeName, QStringLiteral("QR Code"));

    QComboBox* ecc = panel->cbxECC;
    // The counterpart: focus is given on purpose, and one notch must now move the selection.
    ecc->setFocus();
    const int before = ecc->currentIndex();
    wheelOver(ecc, 1);
    EXPECT_NE(ecc->currentIndex(), before) << "a focused list still takes the wheel";
    panel->GoBack();
}

// Rows of an open list and slider handles are finger-sized at both panel widths, measured from the widgets;
// the popup and the panel are kept as artefacts.
TEST_F(BarcodePanelOnThePage, ListRowsAndSliderHandlesAreTouchSized)
{
    PlaceBarcode(QStringLiteral("QR Code"), QStringLiteral("touch"));
    const QString artefacts = testsupport::ArtefactsFolder();
    using ApplicationSettings::TouchControls::MinimumTarget;
    // The widths lie on both sides of the 1024 at which the panel goes from one column to two,
    // 1023 being the last narrow one.
    for (const int width : {1280, 1023}) {
        Resize(width);
        RivozadEdapertiesFlyout* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        QTest::qWait(50);
        for (QComboBox* list : {panel->cbBarcode, panel->cbgFontColor, panel->cbxMask}) {
            list->showPopup();
            QTest::qWait(50);
            QAbstractItemView* rows = list->view();
            ASSERT_TRUE(rows->isVisible()) << list->objectName().toStdString();
            // The height is taken from the row as laid out in the open popup, since it is known
            // for certain only once the list is shown.
            const QRect row = rows->visualRect(rows->model()->index(0, 0));
            EXPECT_GE(row.height(), MinimumTarget) << width << " " << list->objectName().toStdString();
            if (list == panel->cbBarcode) {
                EXPECT_TRUE(rows->window()->grab().save(artefacts + QStringLiteral("/list-popup-%1.png").arg(width)));
            }
            // Closed before the next list opens, so that no popup covers the panel or takes its
            // input.
            list->hidePopup();
        }
        QSlider* slider = panel->FillOpacity->slider();
        panel->Scroller()->ensureWidgetVisible(slider);
        // The handle is not a widget of its own. Its rectangle has to be asked of the style, with
        // the slider's range and position filled in because they decide where the handle lies.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        const QRect handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        EXPECT_GE(handle.width(), MinimumTarget) << width;
        EXPECT_GE(handle.height(), MinimumTarget) << width;
        EXPECT_GE(slider->height(), MinimumTarget) << width;
        QTest::qWait(30);
        EXPECT_TRUE(page->grab().save(artefacts + QStringLiteral("/slider-%1.png").arg(width)));
        // Closes the panel so that the next width opens it afresh.
        panel->GoBack();
    }
}

TEST_F(BarcodePanelOnThePage, MultiSelectionShowsTheGradientRatioTheObjectsGet)
{
    // Made as the tools make them, so that they carry the ratio new objects get.
    std::vector<std::shared_ptr<XShape>> shapes;
    // Two different kinds of object, so the selection opens the common panel instead of one made
    // for a single kind. The tops lie at 20 and 80 and the height is 40, so the objects do not
    // overlap.
    for (const auto mode : {LabelPage::ObjectMode::TEXT, LabelPage::ObjectMode::RECTANGLE}) {
        std::shared_ptr<XShape> shape = page->CreateShape(mode, QPointF(20, 20 + 60 * double(shapes.size())));
        shape->width = 100;
        shape->height = 40;
        shape->zIndex = 10 + int(shapes.size());
        shape->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(shape);
        page->AddSelectionToCanvas(shape);
        shapes.push_back(shape);
    }
    // OpenPanel looks for the barcode panel, so this test opens and fetches the common one itself.
    host->PropertiesClick();
    QCoreApplication::processEvents();
    PanelPopup* popup = host->Popup(PanelKind::CommonPropertiesFlyout);
    ASSERT_NE(popup, nullptr);
    auto* panel = dynamic_cast<ApplicationSettings::CommonPropertiesFlyout*>(popup->Panel());
    ASSERT_NE(panel, nullptr);
    ApplicationSettings::FillStrokeGroup& g = *panel->FlyoutContent;
    // Choosing the style in the list applies it to the whole selection, as when a user picks it.
    g.cbFillStyle->setCurrentIndex(g.cbFillStyle->findText(QStringLiteral("Gradient")));
    for (const auto& shape : shapes) {
        ASSERT_EQ(shape->GetFillStyle(), QStringLiteral("Gradient"));
        // Compared with each object's own ratio and not with a fixed number, so the check holds if
        // the default for new objects changes.
        EXPECT_EQ(g.cbGradientRatio->value(), shape->GradientRatio);
    }
    panel->GoBack();
}

TEST_F(BarcodePanelOnThePage, TypedDataAndSymbologyChangeReachTheLabelAndOneUndoTakesTheChangeBack)
{
    PlaceBarcode(QStringLiteral("Code 128 Auto"), QStringLiteral("12345678"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cbBarcode->currentText(), QStringLiteral("Code 128 Auto"));

    panel->TextBoxText->selectAll();
    QTest::keyClicks(panel->TextBoxText, QStringLiteral("590123412345"));
    // A linear code takes typed text at once, so the label can be checked while the panel is still
    // open.
    const auto& barcode = static_cast<const XBarcode&>(*page->SelectionList->first());
    EXPECT_EQ(barcode.TextValue, QStringLiteral("590123412345"));

    // Counted after the typing, whose keystrokes record states of their own, so the difference
    // belongs to the symbology change alone.
    const auto states = page->undoShapeListList.size();
    panel->cbBarcode->setCurrentIndex(panel->cbBarcode->findText(QStringLiteral("EAN13")));
    // The new symbology, its sample data and the settings that come with it must form a single
    // undo state, or one undo would leave the barcode half changed.
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
    // Fetched from the page's list again, so that the check looks at what the label holds now.
    const auto& changed = static_cast<const XBarcode&>(*page->ShapeList->first());
    EXPECT_EQ(changed.BarcodeName, QStringLiteral("EAN13"));
    // A new symbology starts from its own sample data, shown in the box.
    const auto defaults = ApplicationSettings::Symbology::DefaultsFor(QStringLiteral("EAN13"));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(changed.TextValue, defaults->data);
    EXPECT_EQ(panel->TextBoxText->text(), defaults->data);

    panel->GoBack();
    // One undo must bring back the symbology together with the text typed before the change,
    // neither the sample data nor the "12345678" it was placed with.
    page->UndoClick();
    ASSERT_EQ(page->ShapeList->size(), 1);
    const auto& restored = static_cast<const XBarcode&>(*page->ShapeList->first());
    EXPECT_EQ(restored.BarcodeName, QStringLiteral("Code 128 Auto"));
    EXPECT_EQ(restored.TextValue, QStringLiteral("590123412345"));
}

TEST_F(BarcodePanelOnThePage, WindowDeactivationAppliesThePendingQrTextOnce)
{
    PlaceBarcode(QStringLiteral("QR Code"), QStringLiteral("old"));
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->TextBoxText->selectAll();
    QTest::keyClicks(panel->TextBoxText, QStringLiteral("fresh"));
    EXPECT_TRUE(XSingleton::Instance().QRDelayUpdateBusy);
    // Typing into a QR code has recorded nothing so far, so the one state expected later is the
    // one made when the pending text is applied.
    const auto states = page->undoShapeListList.size();
    EXPECT_EQ(page->SelectionList->first()->TextValue, QStringLiteral("old"));

    // Tells the host directly that the window lost focus, so the test needs no second window. The
    // panel closes and applies its text as with GoBack.
    host->OnWindowActivated(false);
    EXPECT_FALSE(host->Popup(PanelKind::RivozadEdapertiesFlyout)->IsOpen());
    EXPECT_FALSE(XSingleton::Instance().QRDelayUpdateBusy);
    EXPECT_EQ(page->SelectionList->first()->TextValue, QStringLiteral("fresh"));
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);

    // The next opening works again, and closing it without edits records nothing.
    ASSERT_EQ(OpenPanel(), panel);
    EXPECT_TRUE(host->Popup(PanelKind::RivozadEdapertiesFlyout)->IsOpen());
    panel->GoBack();
    EXPECT_EQ(page->undoShapeListList.size(), states + 1);
}

// Ctrl+S typed in the open panel's data box saves, with what was typed there, and the panel stays open.
TEST_F(BarcodePanelOnThePage, CtrlSInTheOpenPanelSavesWhatWasTyped)
{
    // The two reach the file by different ways: a linear code has the text on the label already,
    // while a QR code still holds it back and must have it applied before saving.
    for (const QString& symbology : {QStringLiteral("QR Code"), QStringLiteral("Code 128 Auto")}) {
        SCOPED_TRACE(symbology.toStdString());
        // Drops the barcode of the previous pass from the selection, or the panel would open for
        // both.
        page->ClearAllSelection();
        PlaceBarcode(symbology, QStringLiteral("old"));
        RivozadEdapertiesFlyout* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        // Shortcuts are delivered to the active window, so the key press below would be lost if
        // the page were not active yet.
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        panel->TextBoxText->setFocus();
        panel->TextBoxText->selectAll();
        QTest::keyClicks(panel->TextBoxText, QStringLiteral("fresh"));
        // A new folder for each pass, removed at its end, so the file read below cannot be left
        // from the previous symbology.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("typed.labelxml"));
        // Prepares the answer to the save picker. It is used up when the picker is shown, so an
        // empty list afterwards proves that Ctrl+S got there.
        pickers.saveAnswers = {file};
        // Forgets the messages of the previous pass, since the list is compared as a whole.
        dialogs.shown.clear();
        QTest::keyClick(panel->TextBoxText, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(pickers.saveAnswers.isEmpty()) << "no save picker was shown";
        EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Label file has been saved successfully.")});
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().contains("fresh"));
        // Saving applies what is pending but does not close the panel, so the flag is down while
        // the popup is still open.
        EXPECT_TRUE(host->Popup(PanelKind::RivozadEdapertiesFlyout)->IsOpen());
        EXPECT_FALSE(XSingleton::Instance().QRDelayUpdateBusy);
        panel->GoBack();
    }
}

TEST_F(BarcodePanelOnThePage, DockedPanelAtBothWidths)
{
    PlaceBarcode(QStringLiteral("Code 128 Auto"), QStringLiteral("TAG-0042"));
    const QString artefacts = testsupport::ArtefactsFolder();
    // One width on each side of the 1024 limit: 1280 gives two columns and a panel 646 wide, 800
    // gives one column and 368.
    for (const int width : {1280, 800}) {
        Resize(width);
        RivozadEdapertiesFlyout* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->TwoColumns(), width >= 1024);
        EXPECT_EQ(panel->width(), width >= 1024 ? 646 : 368);
        EXPECT_EQ(panel->TextBoxText->text(), QStringLiteral("TAG-0042"));
        // Gives the layout time to settle before positions are measured and the picture is taken.
        QTest::qWait(50);
        ExpectNothingCut(*panel, width);
        EXPECT_TRUE(page->grab().save(artefacts + QStringLiteral("/barcode-panel-%1.png").arg(width)));
        panel->GoBack();
    }
}

// The window narrows and widens again while the panel is open: the panel takes the arrangement of each width.
TEST_F(BarcodePanelOnThePage, AnOpenPanelFollowsTheWindowsWidth)
{
    PlaceBarcode(QStringLiteral("Code 39"), QStringLiteral("SHELF-7"));
    // Starts wide, so that the first step of the loop is a real change of arrangement.
    Resize(1280);
    RivozadEdapertiesFlyout* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->TwoColumns());
    // Goes narrow, wide and narrow again, so both directions are covered, and coming back from two
    // columns must restore the single one completely.
    for (const int width : {800, 1280, 900}) {
        Resize(width);
        QTest::qWait(50);
        EXPECT_EQ(panel->TwoColumns(), width >= 1024) << width;
        EXPECT_EQ(panel->width(), width >= 1024 ? 646 : 368) << width;
        // Widgets moved between the columns must fit after each step, not just when the panel is
        // first opened.
        ExpectNothingCut(*panel, width);
    }
    EXPECT_EQ(panel->TextBoxText->text(), QStringLiteral("SHELF-7")) << "arranged, not reloaded";
}

} // namespace
