// The document panels opened by the real designer page: the variable-data panel from the bar's Fields button
// re-labels exactly the objects bound to the edited variable; the camera panel applies typed sizes to every
// selected object, one undo state each; the align panel's availability and each button's dispatch. A
// screenshot of each panel is kept as an artefact.
#include "panels/document/AlignFlyout.h"
#include "panels/document/CameraFlyout.h"
#include "panels/document/DocumentPanels.h"
#include "panels/document/FieldsPropertiesFlyout.h"
#include "panels/document/RecordsPropertiesFlyout.h"
#include "panels/object/DimensionsGroup.h"
#include "panels/object/ObjectPanels.h"

#include "designer/DesignerPageFixture.h"
#include "designer/PanelHost.h"

#include "app/state/ExcelFileVO.h"
#include "canvas/XBarcode.h"
#include "canvas/XText.h"
#include "spreadsheet/ExcelSDK.h"
#include "support/Artefacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

using namespace designertest;
using ApplicationSettings::AlignFlyout;
using ApplicationSettings::CameraFlyout;
using ApplicationSettings::FieldsPropertiesFlyout;
using Rad::Iviru::Value::TextTypeVO;

// Each test starts with a newly opened page that has both sets of panels registered. XSingleton is
// shared by the whole process, so the state these panels read and write is reset in SetUp and
// again in TearDown.
class DocumentPanelsOnThePage : public DesignerPageTest {
protected:
    void SetUp() override
    {
        DesignerPageTest::SetUp();
        XSingleton& state = XSingleton::Instance();
        state.ExcelInit();
        state.CounterInit();
        state.FieldInit();
        state.ExcelFileOne = std::make_shared<Rad::Iviru::Value::ExcelFileVO>();
        state.ExcelSDKHandler.reset();
        // The alias test types its first alias without choosing a type, so it depends on type 0,
        // the counters, being current when the panel opens.
        state.SelectedVariableFieldType = 0;
        ApplicationSettings::ExcelSDK::base64str.clear();
        Open();
        // Set after Open, whatever opening the page leaves in it, because the tests below count
        // undo states.
        state.SaveUndoState = true;
        ApplicationSettings::RegisterObjectPanels(*page);
        ApplicationSettings::RegisterDocumentPanels(*page);
        // The tests need the docked host's Popup and AlignOrder. If the page has another kind of
        // host, the fatal assertion below keeps the test body from running with a null pointer.
        host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        XSingleton& state = XSingleton::Instance();
        // The align panel holds Busy while it is open. A test that stops at a failed assertion
        // before GoBack would otherwise pass the raised flag on to the next test.
        state.Busy = false;
        state.SelectedVariableFieldType = 0;
        state.ExcelInit();
        state.ExcelFileOne = std::make_shared<Rad::Iviru::Value::ExcelFileVO>();
        state.ExcelSDKHandler.reset();
        ApplicationSettings::ExcelSDK::base64str.clear();
        DesignerPageTest::TearDown();
    }

    // Puts an object bound to the given source on the page and returns it, so that the test can
    // read its text after the panel's edits. The text is set after the source and before the
    // object joins the canvas.
    std::shared_ptr<XShape> Place(LabelPage::ObjectMode mode, const QString& source, const QString& text, double y)
    {
        // The barcode name applies to the next barcode created, so it has to be chosen before
        // CreateShape.
        if (mode == LabelPage::ObjectMode::Barcode)
            page->SetNextBarcodeName(QStringLiteral("Code 128 Auto"));
        std::shared_ptr<XShape> shape = page->CreateShape(mode, QPointF(20, y));
        shape->x = 20;
        shape->y = y;
        shape->width = 200;
        shape->height = 40;
        shape->MainCanvas = page->mainCanvas;
        shape->ReplaceTextType(std::make_shared<TextTypeVO>(source));
        shape->ReplaceText(text);
        page->AddShapeToCanvas(shape);
        return shape;
    }

    // Runs pending events first, so that a popup opened through the event queue is there to be
    // found. The result is null both when no popup of this kind is open and when its panel has
    // another type. Fetch the pointer again after the panel is closed or reopened.
    template <typename Panel> Panel* Opened(PanelKind kind)
    {
        QCoreApplication::processEvents();
        PanelPopup* popup = host->Popup(kind);
        return popup ? dynamic_cast<Panel*>(popup->Panel()) : nullptr;
    }
    // Pending events are handled first so that the latest edits are painted. The grab takes in the
    // whole page, and a picture that cannot be saved fails the test without stopping it.
    void Shot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QString artefacts = testsupport::ArtefactsFolder();
        EXPECT_TRUE(page->grab().save(artefacts + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Borrowed from the page and set at the end of SetUp; the fixture does not delete it.
    DockedPanelHost* host = nullptr;
};

TEST_F(DocumentPanelsOnThePage, AliasEditsRelabelExactlyTheBoundObjects)
{
    using Mode = LabelPage::ObjectMode;
    // Row i describes shapes[i], and rows 4 and 7 are also addressed by number below, so a row
    // inserted before them means changing those indexes.
    const struct {
        Mode mode;
        const char* source;
        const char* expected; // the text once the aliases are set
    } objects[] = {
        {Mode::TEXT, "Counter : C01", "Serial"},
        {Mode::Barcode, "Counter : C01", "Serial"},
        {Mode::TEXT, "Field : F03", "Customer"},
        {Mode::Barcode, "Field : F03", "Customer"},
        {Mode::TEXT, "Field : F10", "untouched F10"}, // F01 must not reach F10
        {Mode::TEXT, "Excel Column 01 : ECL01", "Code"},
        {Mode::Barcode, "Excel Column 02 : ECL02", "Name"},
        {Mode::TEXT, "Enter from Keyboard", "typed by hand"},
    };
    std::vector<std::shared_ptr<XShape>> shapes;
    double y = 10;
    for (const auto& o : objects) {
        // The starting text ends in the last three characters of the source: "Field : F03" gives
        // "untouched F03". For "Enter from Keyboard" that would be "untouched ard", which is why
        // shapes[7] gets its own text after the loop.
        shapes.push_back(Place(o.mode, QString::fromLatin1(o.source),
                               QStringLiteral("untouched ") + QString::fromLatin1(o.source).right(3), y));
        // Objects are 40 high, so a step of 45 leaves a gap of 5 between them.
        y += 45;
    }
    shapes[7]->ReplaceText(QStringLiteral("typed by hand"));
    shapes[4]->ReplaceText(QStringLiteral("untouched F10"));
    XSingleton::Instance().PeopleList.clear();

    page->SetupFieldsCommandButton->click();
    auto* panel = Opened<FieldsPropertiesFlyout>(PanelKind::FieldsPropertiesFlyout);
    ASSERT_NE(panel, nullptr);
    // The panel opens on counter C01, so this alias should reach the text object and the barcode
    // bound to it.
    panel->FieldAlias->setText(QStringLiteral("Serial"));
    Shot(QStringLiteral("fields-panel-counter"));
    // Type 2 is the fields. Name index 2, counted from zero, is F03, so "Customer" belongs to the
    // two F03 objects.
    panel->cbType->setCurrentIndex(2);
    panel->cbFieldName->setCurrentIndex(2);
    panel->FieldAlias->setText(QStringLiteral("Customer"));
    Shot(QStringLiteral("fields-panel-field"));
    // Index 0 is F01, which no object here uses. Matching by prefix would wrongly carry "First" to
    // the F10 object; the alias itself is checked in FieldList[0] at the end.
    panel->cbFieldName->setCurrentIndex(0);
    panel->FieldAlias->setText(QStringLiteral("First"));

    // The spreadsheet columns take their aliases from the workbook's first row as it is attached.
    panel->cbType->setCurrentIndex(1);
    // Both fakes must exist before the button's handler runs: one answers the file choice with the
    // workbook's path, the other records message dialogs, of which none is expected.
    testsupport::FakePickers pickers;
    testsupport::FakeMessageDialogs dialogs;
    pickers.openAnswers = {QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/panels/labels30.xlsx")};
    panel->SelectExcelButton_Tapped();
    // The panel is opened afresh from the new state.
    auto* reopened = Opened<FieldsPropertiesFlyout>(PanelKind::FieldsPropertiesFlyout);
    // Only this pointer is used from here on, because the earlier one refers to the panel that was
    // replaced.
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->SpreadsheetFilenameBox->text(), QString("labels30.xlsx"));
    // The first index is the row: [0][0] is the first column's heading and [1][0] the value
    // beneath it, whereas the second column's heading is "Name".
    EXPECT_EQ(reopened->SampleCells[0][0]->text(), QString("Code"));
    EXPECT_EQ(reopened->SampleCells[1][0]->text(), QString("TW0001"));
    Shot(QStringLiteral("fields-panel-spreadsheet"));

    // Checked once after all the edits, so an alias that a later edit overwrote by mistake is
    // caught as well.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(shapes[i]->TextValue, QString::fromLatin1(objects[i].expected)) << objects[i].source;
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(XSingleton::Instance().FieldList[0]->Alias, QString("First"));
    reopened->GoBack();
}

TEST_F(DocumentPanelsOnThePage, TheCameraPanelAppliesTypedSizesToEverySelectedObject)
{
    // The two rectangles differ in width and height, so equal sizes later can only come from the
    // panel.
    std::shared_ptr<XShape> a = AddRect(QRectF(10, 10, 50, 50), 20);
    std::shared_ptr<XShape> b = AddRect(QRectF(100, 10, 70, 30), 40);
    page->AddSelectionToCanvas(a);
    page->AddSelectionToCanvas(b);
    // The label kind's command sizes objects: it shows the size drawing, not the camera page's.
    const QString icons = platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/");
    // QIcon has no equality operator, so the rendered pixels are compared. The second check also
    // fails if neither drawing loads, since two empty images would be equal.
    const QImage shown = page->SetupPhotosCommandButton->icon().pixmap(24, 24).toImage();
    EXPECT_EQ(shown, QIcon(icons + QStringLiteral("size.svg")).pixmap(24, 24).toImage());
    EXPECT_NE(shown, QIcon(icons + QStringLiteral("photos.svg")).pixmap(24, 24).toImage());
    page->SetupPhotosCommandButton->click();
    auto* panel = Opened<CameraFlyout>(PanelKind::CameraFlyout);
    ASSERT_NE(panel, nullptr);
    // The casts give the braced list a single element type, which the loop needs in order to
    // deduce it.
    for (QLineEdit* box : {panel->Dimensions->XTextBox, panel->Dimensions->YTextBox,
                           static_cast<QLineEdit*>(panel->Dimensions->WidthTextBox),
                           static_cast<QLineEdit*>(panel->Dimensions->HeightTextBox)})
        EXPECT_EQ(box->text(), QString("--"));
    EXPECT_TRUE(panel->Dimensions->XTextBox->isReadOnly());
    Shot(QStringLiteral("camera-panel"));

    // Counted once the panel is open, so that only the typed sizes add to it.
    const int before = int(page->undoShapeListList.size());
    // A typed size is one undo state once the box is left (Return here).
    panel->Dimensions->WidthTextBox->setText(QStringLiteral("120"));
    QTest::keyClick(panel->Dimensions->WidthTextBox, Qt::Key_Return);
    // Widths of 50 and 70 both become 120, yet the undo list grows by one state and not by one per
    // object.
    EXPECT_EQ(a->width, 120);
    EXPECT_EQ(b->width, 120);
    EXPECT_EQ(int(page->undoShapeListList.size()), before + 1);
    panel->Dimensions->HeightTextBox->setText(QStringLiteral("90"));
    QTest::keyClick(panel->Dimensions->HeightTextBox, Qt::Key_Return);
    EXPECT_EQ(a->height, 90);
    EXPECT_EQ(b->height, 90);
    EXPECT_EQ(int(page->undoShapeListList.size()), before + 2);
    // Beyond twice the label's side: dark red, nothing changes, no undo state.
    panel->Dimensions->HeightTextBox->setText(QStringLiteral("100000"));
    QTest::keyClick(panel->Dimensions->HeightTextBox, Qt::Key_Return);
    EXPECT_EQ(a->height, 90);
    EXPECT_EQ(int(page->undoShapeListList.size()), before + 2);
    EXPECT_EQ(panel->Dimensions->HeightTextBox->textColor(), QColor(Qt::darkRed));
    // Opened again, it shows "--" whatever is selected.
    panel->GoBack();
    // Both objects are now 120 wide, so a panel that showed the selection's common width would not
    // give "--" here.
    page->SetupPhotosCommandButton->click();
    EXPECT_EQ(Opened<CameraFlyout>(PanelKind::CameraFlyout)->Dimensions->WidthTextBox->text(), QString("--"));
}

TEST_F(DocumentPanelsOnThePage, TheAlignPanelsButtonsDispatchTheChosenEntry)
{
    // The tops differ, 10 and 40, so the equal y values expected after "Top" show that something
    // moved.
    std::shared_ptr<XShape> a = AddRect(QRectF(10, 10, 50, 50), 20);
    std::shared_ptr<XShape> b = AddRect(QRectF(100, 40, 70, 30), 40);

    // Nothing selected: align and order unavailable and ignored, fit works.
    host->AlignOrder();
    auto* panel = Opened<AlignFlyout>(PanelKind::AlignFlyout);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(XSingleton::Instance().Busy); // held while the panel is open
    EXPECT_EQ(panel->AlignList->count(), 8);
    EXPECT_EQ(panel->OrderList->count(), 4);
    EXPECT_EQ(panel->FitList->count(), 3);
    EXPECT_TRUE(ApplicationSettings::PanelPage::IsUnavailable(panel->AlignButton));
    EXPECT_TRUE(ApplicationSettings::PanelPage::IsUnavailable(panel->OrderButton));
    const int undo = int(page->undoShapeListList.size());
    // An entry is chosen so that the click is ignored because the button is unavailable, not for
    // lack of a choice.
    panel->AlignList->setCurrentRow(0);
    panel->AlignButton->click();
    EXPECT_EQ(int(page->undoShapeListList.size()), undo);
    panel->FitList->setCurrentRow(2);
    // A zoom of 3 is a starting value that fitting is expected to replace. Fitting changes the
    // view only, so the undo count must stay as it was.
    page->zoomfactor = 3;
    panel->FitButton->click();
    EXPECT_NE(page->zoomfactor, 3);
    EXPECT_EQ(int(page->undoShapeListList.size()), undo);
    panel->GoBack();
    EXPECT_FALSE(XSingleton::Instance().Busy);

    // Two selected: align works and records one state, order is unavailable.
    page->AddSelectionToCanvas(a);
    page->AddSelectionToCanvas(b);
    host->AlignOrder();
    panel = Opened<AlignFlyout>(PanelKind::AlignFlyout);
    EXPECT_FALSE(ApplicationSettings::PanelPage::IsUnavailable(panel->AlignButton));
    EXPECT_TRUE(ApplicationSettings::PanelPage::IsUnavailable(panel->OrderButton));
    Shot(QStringLiteral("align-panel"));
    panel->AlignList->setCurrentRow(2); // "Top"
    panel->AlignButton->click();
    EXPECT_EQ(a->y, b->y);
    EXPECT_EQ(int(page->undoShapeListList.size()), undo + 1);
    // Row -1 clears the list's current entry.
    panel->AlignList->setCurrentRow(-1);
    panel->AlignButton->click(); // no entry: one more undo state, nothing moves
    EXPECT_EQ(int(page->undoShapeListList.size()), undo + 2);
    // With an entry chosen, the unchanged zIndex shows that ordering is refused while two objects
    // are selected.
    panel->OrderList->setCurrentRow(3);
    const int zA = a->zIndex;
    panel->OrderButton->click();
    EXPECT_EQ(a->zIndex, zA);
    panel->GoBack();

    // One selected, "Front": to the top of the stacking order, one undo state from the order command.
    page->ClearAllSelection();
    page->AddSelectionToCanvas(a);
    host->AlignOrder();
    panel = Opened<AlignFlyout>(PanelKind::AlignFlyout);
    EXPECT_FALSE(ApplicationSettings::PanelPage::IsUnavailable(panel->OrderButton));
    panel->OrderList->setCurrentRow(1);
    // Counted afresh, so this check does not depend on the states recorded by the align steps
    // above.
    const int beforeFront = int(page->undoShapeListList.size());
    panel->OrderButton->click();
    EXPECT_GT(a->zIndex, b->zIndex);
    EXPECT_EQ(int(page->undoShapeListList.size()), beforeFront + 1);
    panel->GoBack();
}

} // namespace
