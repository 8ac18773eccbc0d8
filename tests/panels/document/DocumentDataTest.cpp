// Documents and their variable data where data crosses a boundary, on the real designer page with its document
// panels: a New document keeps nothing of the workbook before it, in print or in its saved file; and one table
// of the faults mended there, each case with its fixture and what the user must see.

#include "SheetPanelFixture.h"

#include "app/state/ExcelFileVO.h"
#include "canvas/XText.h"
#include "panels/document/FieldsPropertiesFlyout.h"
#include "panels/document/GeometryForm.h"
#include "panels/document/GridPropertiesFlyout.h"
#include "panels/document/WorkbookAttachment.h"
#include "panels/object/PanelWidgets.h"
#include "spreadsheet/ExcelSDK.h"
#include "support/DesignerDocuments.h"
#include "templates/LabelDataItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

namespace {

using namespace sheetpanels;
using ApplicationSettings::ExcelSDK;
using ApplicationSettings::FieldsPropertiesFlyout;
using ApplicationSettings::GeometryForm;
using ApplicationSettings::GridPropertiesFlyout;
using ApplicationSettings::WorkbookAttachment;
using Rad::Iviru::Value::ExcelFileVO;
using Field = GeometryForm::Field;

// The source directory is compiled in, so the fixtures are found whatever the working directory of
// the test run is.
QString Fixture(const QString& name)
{
    return QStringLiteral(TAGWRIGHT_SOURCE_DIR "/tests/data/panels/") + name;
}

// A workbook is spread over the application state and static members of two classes, which outlive
// a test. Clearing just one of these places would leave rows or bytes that the next test could
// take for its own.
void ForgetWorkbook()
{
    XSingleton& state = XSingleton::Instance();
    state.ExcelInit();
    state.ExcelFileOne = std::make_shared<ExcelFileVO>();
    state.ExcelSDKHandler.reset();
    state.SelectedVariableFieldType = 0;
    ExcelSDK::base64str.clear();
    // The cell table belongs to the class and not to an object, so the new ExcelFileVO made above
    // does not empty it.
    ExcelFileVO::InitExcelStaticTable();
}

class DocumentData : public SheetPanelsTest {
public:
    // The table's cases reach the page and its panels through the fixture.
    using DesignerPageTest::AddRect;
    using DesignerPageTest::dialogs;
    using DesignerPageTest::page;
    using DesignerPageTest::pickers;
    using SheetPanelsTest::boxes;
    using SheetPanelsTest::folder;
    using SheetPanelsTest::host;
    using SheetPanelsTest::IsOpen;
    using SheetPanelsTest::OpenNew;
    using SheetPanelsTest::OpenProperties;

    // The workbook is forgotten before the base class sets up the page, so the page starts without
    // one. HOME is saved here for any test that replaces it through FreshHome.
    void SetUp() override
    {
        ForgetWorkbook();
        m_home = qgetenv("HOME");
        SheetPanelsTest::SetUp();
    }
    // The base class goes first, so the workbook is still in place while the page is taken down.
    // HOME and the gallery's request belong to the process, and left changed they would reach the
    // tests that follow.
    void TearDown() override
    {
        SheetPanelsTest::TearDown();
        ForgetWorkbook();
        qputenv("HOME", m_home);
        XSingleton& state = XSingleton::Instance();
        state.GalleryAction = QString();
        state.GalleryLayout = QStringLiteral("Portrait");
    }

    // The workbook of 30 labels attached as the variable-data panel attaches it.
    void AttachLabels30()
    {
        WorkbookAttachment attachment(XSingleton::Instance(), nullptr);
        // A failed ASSERT in a helper ends just the helper; the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(attachment.ReadExcelFile(platform::StorageFile(Fixture(QStringLiteral("labels30.xlsx")))));
        // The later checks recognise the old rows by this text, so the fixture must hold it in the
        // first cell of the value table.
        ASSERT_EQ(ExcelFileVO::ValueList()[0][0], QStringLiteral("TW0001"));
    }

    // A text bound to the first spreadsheet column.
    void AddBoundText()
    {
        auto text = std::make_shared<XText>();
        // Column names count from 1 here, while the value table counts rows and columns from 0.
        text->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(XSingleton::ExcelColumnName(1));
        text->FontName = QStringLiteral("DejaVu Sans");
        text->FontSize = 9;
        text->Align = QStringLiteral("Left");
        text->x = 4;
        text->y = 4;
        text->width = 90;
        text->height = 16;
        text->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(text);
    }

    // `labels` labels of the document printed to a PDF file; the texts printed on it.
    QStringList PrintedWords(const QString& name, int labels)
    {
        LabelSheets sheets;
        sheets.ShapeList = page->ShapeList;
        sheets.Boxes = &boxes;
        // The shapes and boxes are handed over before the pages are set up, and the label count is
        // given afterwards as text, as if typed.
        sheets.SetupPagesForInit();
        sheets.NumLabelTextChanged(QString::number(labels));
        const QString pdf = folder.filePath(name);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_EQ(
            printingtest::PrintToPdf(sheets.CollectPrintSheets(), PrintTaskOptions::For(XSingleton::Instance()), pdf),
            PrintTaskCompletion::Submitted);
        QStringList words;
        for (const printingtest::PdfWord& word : printingtest::PdfWords(pdf))
            words << word.text;
        return words;
    }

    // A home folder of the test's own, with the desktop folders named.
    QString FreshHome(const QStringList& folders)
    {
        const QString home = folder.filePath(QStringLiteral("home"));
        EXPECT_TRUE(QDir().mkpath(home));
        for (const QString& name : folders)
            EXPECT_TRUE(QDir(home).mkpath(name));
        qputenv("HOME", QFile::encodeName(home));
        return home;
    }

    // The page panel reopened by its own picture pick, holding a picture of `name` in the poster kind.
    PropertiesFlyout& PanelWithPicture(const QString& name)
    {
        XSingleton::Instance().POSTERAPP = true;
        QImage picture(6, 4, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        picture.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        PropertiesFlyout& panel = OpenProperties();
        panel.BackgroundButton->click();
        // The answer is set before the click, because the click itself opens the picker and takes
        // it.
        pickers.openAnswers = {path};
        panel.ImageButton->click();
        // The pick opens the panel anew, so the reference taken above may no longer be the one on
        // screen. The panel is therefore fetched from its popup again.
        auto* again = dynamic_cast<PropertiesFlyout*>(host->Popup(PanelKind::CustomizeFlyout)->Panel());
        EXPECT_NE(again, nullptr);
        return *again;
    }

    // The sheet put on the document, the page panel opened and Create tapped with no box edited.
    void CreateUnedited(const Rad::Iviru::Value::PageVO& sheet, const Rad::Iviru::Value::LabelVO& label)
    {
        XSingleton& state = XSingleton::Instance();
        // Clones, so that whatever Create changes in the state cannot change the caller's sheet as
        // well and make a comparison pass by accident.
        state.PageVO = sheet.Clone();
        state.LabelVO = label.Clone();
        host->InitAllForCustomTemplate();
        PropertiesFlyout& panel = OpenProperties();
        panel.CreateButton->click();
        // Goes through every field of the form, so a box refused for an untouched value is
        // reported by its number.
        for (int i = 0; i < GeometryForm::FieldCount; ++i)
            EXPECT_FALSE(panel.Form->IsMarked(Field(i))) << i;
    }

    // Looks at each place a workbook lives in, with EXPECT throughout, so one run reports all the
    // leftovers and not just the first.
    void ExpectNoWorkbook()
    {
        const XSingleton& state = XSingleton::Instance();
        EXPECT_TRUE(ExcelFileVO::GetWorkSheets().isEmpty());
        EXPECT_TRUE(ExcelSDK::base64str.isEmpty());
        EXPECT_FALSE(state.ExcelSDKHandler);
        EXPECT_EQ(state.ExcelFileOne->SelectedWorkSheetName, QString());
        EXPECT_EQ(state.ExcelFileOne->NumRowsInSelectedWorksheet, 0);
        // The text "[0:0]" fills the first cell of the table when no workbook is attached; after
        // AttachLabels30 the same cell holds "TW0001".
        EXPECT_EQ(ExcelFileVO::ValueList()[0][0], QStringLiteral("[0:0]"));
    }

private:
    // Kept as bytes, just as the environment gives it, so it goes back without a conversion.
    QByteArray m_home;
};

// A document with a workbook is opened, printed (its first row shows), and replaced by New: one printed label
// and the saved file hold nothing of the old rows, file name or sheet.
TEST_F(DocumentData, NewKeepsNothingOfTheWorkbookBeforeItInPrintOrInTheSavedFile)
{
    AttachLabels30();
    AddBoundText();
    const QString old = folder.filePath(QStringLiteral("old.labelxml"));
    ASSERT_TRUE(testsupport::SaveDocumentAs(*page, old, pickers, dialogs));
    // A check on the test itself: if the old file had no workbook in it, its absence from the new
    // one would prove nothing.
    ASSERT_TRUE(testsupport::FileBytes(old).contains("<ExcelBase64>"));
    // Empties the memory between saving and opening, so the workbook found afterwards can have
    // come from the file alone.
    ForgetWorkbook();
    pickers.openAnswers = {old};
    page->OpenClick();
    ASSERT_EQ(ExcelFileVO::GetWorkSheets(), QStringList{QStringLiteral("Labels")});
    // Shows that the bound text does print the first row while a workbook is there, which gives
    // the later absence its meaning.
    ASSERT_TRUE(PrintedWords(QStringLiteral("before.pdf"), 1).contains(QStringLiteral("TW0001")));

    SelectTemplateFlyout& panel = OpenNew();
    // Create asks before it replaces the document, and the answer has to be waiting when the click
    // comes.
    dialogs.answers = {QStringLiteral("OK")};
    panel.CreateButton->click();
    ASSERT_TRUE(page->ShapeList->isEmpty());
    // The new document is empty, so it needs a bound text of its own. Without one, the old rows
    // could still be in memory and not show in print.
    AddBoundText();
    const QStringList printed = PrintedWords(QStringLiteral("after.pdf"), 1);
    // The loop below passes on an empty list, so the label must have printed something.
    EXPECT_FALSE(printed.isEmpty());
    for (const QString& word : printed)
        EXPECT_FALSE(word.startsWith(QStringLiteral("TW")) || word.startsWith(QStringLiteral("Label")))
            << word.toStdString();

    const QString saved = folder.filePath(QStringLiteral("new.labelxml"));
    ASSERT_TRUE(testsupport::SaveDocumentAs(*page, saved, pickers, dialogs));
    const QByteArray bytes = testsupport::FileBytes(saved);
    // The element for the workbook is still written in a new document. The checks that follow are
    // about what it holds, not about its being left out.
    ASSERT_TRUE(bytes.contains("<ExcelFileOne>"));
    EXPECT_FALSE(bytes.contains("<ExcelBase64>"));
    EXPECT_FALSE(bytes.contains("<Worksheet>"));
    EXPECT_FALSE(bytes.contains(">Labels</SelectedWorksheet>"));
    EXPECT_FALSE(bytes.contains("labels30.xlsx"));
    EXPECT_FALSE(bytes.contains("TW0001"));
}

// Every built-in sheet shown in the sheet form, in either unit, and read back untouched is the stored sheet to
// the last bit: its numbers are inside the form's limits, and the three shown decimals do not replace them.
TEST(SheetForm, EveryBuiltInSheetIsReappliedFromItsStoredValues)
{
    using Rad::Iviru::XCanvas::Data::SheetLimits;
    XSingleton& state = XSingleton::Instance();
    // The number format belongs to the shared state, so it is kept here and put back after the
    // loops.
    const QLocale culture = state.systemprovider;
    state.systemprovider = QLocale(QLocale::German); // a decimal comma, so no text is read back by chance
    GeometryForm form(nullptr);
    int sheets = 0;
    int same = 0;
    for (const auto& category : *LabelDataSource::GetCategories())
        for (const auto& brand : category->SubCategories)
            for (const auto& item : brand->LabelDataGroup->Items().Items()) {
                ++sheets;
                const auto page = item->PageVO();
                const auto label = item->LabelVO();
                bool both = true;
                for (GeometryForm::Unit unit : {GeometryForm::Unit::Inches, GeometryForm::Unit::Centimeters}) {
                    form.Fill(*page, *label, unit);
                    const SheetLimits::Result r = form.Check(unit, page->Media, label->Layout);
                    if (!r.Accepted()) {
                        ADD_FAILURE() << item->UniqueId().toStdString() << " refused field " << int(*r.refused);
                        both = false;
                        // A refused sheet gives no page or label to compare, so the comparison
                        // must be skipped. The failure is recorded and the loop goes on to name
                        // every sheet refused.
                        continue;
                    }
                    // Compared without a tolerance, since the stored numbers themselves must come
                    // back. The media and the layout are passed to Check beside the boxes and so
                    // are compared separately.
                    const bool equal = SheetLimits::Values(*r.page, *r.label) == SheetLimits::Values(*page, *label)
                                       && r.page->Media == page->Media && r.label->Layout == label->Layout;
                    EXPECT_TRUE(equal) << item->UniqueId().toStdString() << " in unit " << int(unit);
                    both = both && equal;
                }
                // A sheet counts once, and only if both units gave it back unchanged.
                same += both ? 1 : 0;
            }
    state.systemprovider = culture;
    // Fixes the size of the catalogue. An empty or shortened one would otherwise pass the loops
    // unnoticed, and adding a sheet means changing this number.
    EXPECT_EQ(sheets, 939);
    EXPECT_EQ(same, sheets);
}

// The three texts serve the failure message, and check does the work. It gets the fixture as an
// argument, because a lambda in a table is no member of it.
struct FaultCase {
    const char* fault;
    const char* fixture;
    const char* expected;
    std::function<void(DocumentData&)> check;
};

// Names the fault in GoogleTest's output in place of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.fault;
}

class Faults : public DocumentData, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, AreMended)
{
    const FaultCase& c = GetParam();
    // The test names are mere numbers, so this trace tells which fault, fixture and expectation a
    // failure belongs to.
    SCOPED_TRACE(std::string(c.fault) + " | " + c.fixture + " | " + c.expected);
    c.check(*this);
}

// The table is built before any fixture exists, so its lambdas capture nothing and reach the page
// and dialogs through their argument. Each case runs on a page set up anew, and the order of the
// rows carries no meaning beyond their numbers.
const FaultCase FaultTable[] = {
    {"New keeps the workbook", "labels30.xlsx attached", "after Create: no sheets, bytes, reader or rows",
     [](DocumentData& t) {
         t.AttachLabels30();
         SelectTemplateFlyout& panel = t.OpenNew();
         t.dialogs.answers = {QStringLiteral("OK")};
         panel.CreateButton->click();
         t.ExpectNoWorkbook();
     }},
    {"a custom sheet's Create keeps the workbook", "labels30.xlsx attached", "no sheets, bytes, reader or rows",
     [](DocumentData& t) {
         t.AttachLabels30();
         SelectTemplateFlyout& panel = t.OpenNew();
         panel.CustomButton->click();
         t.dialogs.answers = {QStringLiteral("OK")};
         panel.CreateButtonCustom->click();
         // The closed panel shows that the custom sheet was accepted. If it were still open,
         // nothing would have been created, and the check below would blame the workbook.
         ASSERT_FALSE(t.IsOpen(PanelKind::SelectTemplateFlyout));
         t.ExpectNoWorkbook();
     }},
    {"library names taken as relative folders", "a home with Pictures and no Documents",
     "the picture pick starts in Pictures, the export in the home folder",
     [](DocumentData& t) {
         const QString home = t.FreshHome({QStringLiteral("Pictures")});
         PropertiesFlyout& panel = t.PanelWithPicture(QStringLiteral("tile.png"));
         EXPECT_EQ(t.pickers.lastStartLocation, home + QStringLiteral("/Pictures"));
         // An empty path cancels the export, which is enough here: the case asks just where the
         // picker started.
         t.pickers.saveAnswers = {QString()};
         panel.ExportButton->click();
         // This home has no Documents folder, so the export starts in the home folder itself and
         // not in a path that does not exist.
         EXPECT_EQ(t.pickers.lastStartLocation, home);
     }},
    {"a failed export says nothing", "a picture exported into a folder that does not exist",
     "an error naming the file, no success",
     [](DocumentData& t) {
         PropertiesFlyout& panel = t.PanelWithPicture(QStringLiteral("tile.png"));
         // Nothing creates the folder "gone", so writing the file must fail.
         const QString target = t.folder.filePath(QStringLiteral("gone/copy.png"));
         // Opening the panel and picking may have shown dialogs of their own. After this, the
         // count of one below concerns the export alone.
         t.dialogs.shown.clear();
         t.pickers.saveAnswers = {target};
         panel.ExportButton->click();
         ASSERT_EQ(t.dialogs.shown.size(), 1);
         // Only the beginning is compared, because the reason after the colon comes from the
         // system and may differ.
         EXPECT_TRUE(t.dialogs.shown.first().startsWith(QStringLiteral("The picture could not be exported to \"")
                                                        + QDir::toNativeSeparators(target) + QStringLiteral("\": ")))
             << t.dialogs.shown.first().toStdString();
         EXPECT_EQ(t.dialogs.titles.last(), QStringLiteral("Error"));
         EXPECT_FALSE(QFileInfo::exists(target));
     }},
    {"the picture view hides the page size", "the page panel's background view, poster kind",
     "page boxes shown read-only at half opacity, label boxes hidden; back: editable",
     [](DocumentData& t) {
         XSingleton::Instance().POSTERAPP = true;
         PropertiesFlyout& panel = t.OpenProperties();
         panel.BackgroundButton->click();
         ASSERT_TRUE(panel.BackgroundViewShown());
         for (Field f : {Field::PageWidth, Field::PageHeight, Field::TopMargin, Field::LeftMargin}) {
             // isVisibleTo asks whether the box would show if the panel did, so the result does
             // not depend on the window being on screen.
             EXPECT_TRUE(panel.Form->Box(f)->isVisibleTo(&panel)) << int(f);
             EXPECT_TRUE(panel.Form->Box(f)->isReadOnly()) << int(f);
             EXPECT_DOUBLE_EQ(ApplicationSettings::PanelWidgets::Opacity(*panel.Form->Box(f)), 0.5) << int(f);
         }
         EXPECT_FALSE(panel.Form->Box(Field::Rows)->isVisibleTo(&panel));
         EXPECT_FALSE(panel.Form->Box(Field::VerticalSpace)->isVisibleTo(&panel));
         panel.BackButton()->click();
         EXPECT_TRUE(panel.Form->Box(Field::Rows)->isVisibleTo(&panel));
         EXPECT_FALSE(panel.Form->Box(Field::PageWidth)->isReadOnly());
         EXPECT_DOUBLE_EQ(ApplicationSettings::PanelWidgets::Opacity(*panel.Form->Box(Field::PageWidth)), 1.0);
     }},
    {"a 32-row sheet cannot be applied again", "a built-in sheet of 32 rows on the document",
     "the page panel's Create applies it unmarked and unchanged",
     [](DocumentData& t) {
         // The loops do not stop at a match, so the last sheet with 32 rows is the one used. The
         // ASSERT below them fails if the catalogue has none.
         std::shared_ptr<Rad::Iviru::XCanvas::Data::LabelDataItem> tall;
         for (const auto& category : *LabelDataSource::GetCategories())
             for (const auto& brand : category->SubCategories)
                 for (const auto& item : brand->LabelDataGroup->Items().Items())
                     if (item->PageVO()->Rows == 32)
                         tall = item;
         ASSERT_NE(tall, nullptr);
         t.CreateUnedited(*tall->PageVO(), *tall->LabelVO());
         using Rad::Iviru::XCanvas::Data::SheetLimits;
         EXPECT_EQ(SheetLimits::Values(*XSingleton::Instance().PageVO, *XSingleton::Instance().LabelVO),
                   SheetLimits::Values(*tall->PageVO(), *tall->LabelVO()));
     }},
    {"inch values rounded on Create", "a sheet with seven-decimal inches",
     "Create with no edit keeps them exactly; an edited box takes its typed value",
     [](DocumentData& t) {
         Rad::Iviru::Value::PageVO sheet(QStringLiteral("IN"));
         sheet.Width = 8.5;
         sheet.Height = 11;
         // The form shows three decimals, so this would come back as 0.488 if Create read the box.
         // Two of the label's values and its spacing below have seven decimals for the same
         // reason.
         sheet.TopMargin = 0.4876543;
         sheet.LeftMargin = 0.1875;
         sheet.Rows = 30;
         sheet.Columns = 3;
         sheet.Media = QStringLiteral("na_letter");
         Rad::Iviru::Value::LabelVO label(QStringLiteral("IN"));
         label.Width = 2.6254321;
         label.Height = 0.3333333;
         label.HorizontalSpace = 0.1234567;
         label.Layout = QStringLiteral("Portrait");
         t.CreateUnedited(sheet, label);
         EXPECT_EQ(*XSingleton::Instance().PageVO, sheet);
         EXPECT_EQ(*XSingleton::Instance().LabelVO, label);
         PropertiesFlyout& panel = t.OpenProperties();
         // Editing one box must not make the others be read from their texts: the height becomes
         // 0.25 while the width stays 2.6254321 and does not become 2.625.
         panel.Form->Box(Field::LabelHeight)->setText(QStringLiteral("0.25"));
         panel.CreateButton->click();
         EXPECT_DOUBLE_EQ(XSingleton::Instance().LabelVO->Height, 0.25);
         EXPECT_EQ(XSingleton::Instance().LabelVO->Width, label.Width);
     }},
    {"poster and scrapbook kinds start without page geometry", "poster kind, the gallery's New on A4 landscape",
     "an empty A4 page in centimetres, landscape, untitled; Letter in inches otherwise",
     [](DocumentData& t) {
         XSingleton& state = XSingleton::Instance();
         state.POSTERAPP = true;
         // Gives the old document something to lose, so the empty shape list below means that it
         // was cleared.
         t.AddRect(QRectF(10, 10, 40, 20), 20);
         // A4 first and Letter second, so the second round also has to bring the units back from
         // centimetres to inches.
         for (const bool a4 : {true, false}) {
             t.page->GalleryPaperIsA4 = [a4] { return a4; };
             state.GalleryAction = QStringLiteral("CreateNewAction");
             state.GalleryLayout = QStringLiteral("Landscape");
             t.page->OpenHandedOverDocument();
             const auto item = LabelDataSource::GetItem(a4 ? QStringLiteral("A4 Size") : QStringLiteral("Letter Size"));
             ASSERT_NE(item, nullptr);
             EXPECT_EQ(*state.PageVO, *item->PageVO());
             EXPECT_EQ(state.LabelVO->Width, item->LabelVO()->Width);
             EXPECT_EQ(state.LabelVO->Layout, QStringLiteral("Landscape"));
             // The landscape layout may be set on the document's copy alone. Written into the
             // catalogue's sheet, it would turn up in each later document made from it.
             EXPECT_NE(item->LabelVO()->Layout, QStringLiteral("Landscape")) << "the catalogue's own sheet";
             EXPECT_EQ(state.Units, a4 ? QStringLiteral("Centimeters") : QStringLiteral("Inches"));
             EXPECT_TRUE(t.page->ShapeList->isEmpty());
             EXPECT_EQ(state.CurrentFileName, QStringLiteral("<Untitled>"));
             // One entry, the new document's starting state; an undo cannot bring the old
             // rectangle back.
             EXPECT_EQ(t.page->undoShapeListList.size(), 1);
         }
     }},
    {"poster kinds open the variable-data panel on a kind they do not offer", "poster kind, spreadsheet kind stored",
     "the panel shows the counters",
     [](DocumentData& t) {
         XSingleton& state = XSingleton::Instance();
         state.POSTERAPP = true;
         // The spreadsheet kind, which a poster does not offer. Such a value can be left from a
         // document of another kind, as the state is shared.
         state.SelectedVariableFieldType = 1;
         t.page->SetupFieldsCommandButton->click();
         auto* panel = dynamic_cast<FieldsPropertiesFlyout*>(t.host->Popup(PanelKind::FieldsPropertiesFlyout)->Panel());
         ASSERT_NE(panel, nullptr);
         EXPECT_EQ(panel->cbType->currentText(), QStringLiteral("Counter"));
         EXPECT_EQ(panel->cbFieldName->currentText(), XSingleton::CounterName(1));
         // The stored kind is corrected too and not just the list, so other code that reads it
         // agrees with what is shown.
         EXPECT_EQ(state.SelectedVariableFieldType, 0);
     }},
    {"Grid_Tapped_1 missing", "the grid panel with the divisions box focused",
     "a tap on the panel gives the focus to the snap switch; the typed divisions stay",
     [](DocumentData& t) {
         t.page->GridSetupButton->click();
         auto* panel = dynamic_cast<GridPropertiesFlyout*>(t.host->Popup(PanelKind::GridPropertiesFlyout)->Panel());
         ASSERT_NE(panel, nullptr);
         // A widget gets the keyboard focus only in the active window, so without this the
         // hasFocus checks below could not hold.
         QApplication::setActiveWindow(t.page->window());
         panel->DivisionsTextBox->setFocus();
         QTest::keyClick(panel->DivisionsTextBox, Qt::Key_Backspace);
         QTest::keyClicks(panel->DivisionsTextBox, QStringLiteral("8"));
         ASSERT_TRUE(panel->DivisionsTextBox->hasFocus());
         panel->Grid_Tapped_1();
         EXPECT_TRUE(panel->SnapToGridToggle->hasFocus());
         // The number was stored while it was typed, and losing the focus must neither undo it nor
         // change the text.
         EXPECT_EQ(XSingleton::Instance().DivisionsPerInch, 8);
         EXPECT_EQ(panel->DivisionsTextBox->text(), QStringLiteral("8"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, Faults, ::testing::ValuesIn(FaultTable),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, which rules out the fault texts with their spaces. The
                             // number is the row's place in the table from 0, so a new row in the
                             // middle renames those after it.
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
