// The New command's template panel on the real designer page: its lists against
// the built-in table read straight from the file, the name search, the two item
// looks, create and cancel with the undo history, and printed sheets of three
// kinds of template read back with pdfinfo and pdftotext.

#include "SheetPanelFixture.h"

#include "canvas/XText.h"
#include "panels/document/GeometryForm.h"
#include "panels/document/SheetPreview.h"
#include "templates/LabelDataItem.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTextStream>

#include <cmath>

namespace {

using namespace sheetpanels;
using ApplicationSettings::GeometryForm;
using Rad::Iviru::XCanvas::Data::LabelDataItem;
using Field = GeometryForm::Field;
namespace SheetPreview = ApplicationSettings::SheetPreview;

// The built-in table as the file has it: product, category, brand, ... one row
// per template.
QList<QStringList> TableRows()
{
    // Read from the source tree without LabelDataSource, so the panel is compared with the file
    // and not with its own reader.
    QFile file(QStringLiteral(TAGWRIGHT_SOURCE_DIR "/src/templates/LabelTemplates.tsv"));
    // EXPECT is used because ASSERT needs a function that returns void; if the file does not open,
    // the failure is recorded and the list comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<QStringList> rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines are skipped. The split keeps empty fields, so the columns stay at fixed
        // positions: 0 product, 1 category, 2 brand.
        if (!line.isEmpty())
            rows.append(line.split(QLatin1Char('\t')));
    }
    return rows;
}

// The list's texts in display order, so a comparison with the table checks the order as well as
// the content.
QStringList Entries(const QComboBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries.append(list.itemText(i));
    return entries;
}

// Taken from the panel's template items, not from the list widget's texts, which also hold sizes;
// tests that care compare the widget's count separately.
QStringList Products(const SelectTemplateFlyout& panel)
{
    QStringList names;
    for (const auto& item : panel.ListedTemplates())
        names.append(item->ProductName());
    return names;
}

// The category has to come first: choosing it refills the brand list and selects a brand there,
// which would undo a brand chosen earlier.
void Choose(SelectTemplateFlyout& panel, const QString& category, const QString& brand)
{
    panel.comboBoxCategories->setCurrentText(category);
    panel.comboBoxSubCategories->setCurrentText(brand);
}

class TemplatePanel : public SheetPanelsTest {};

TEST_F(TemplatePanel, OpensOnLabelsStandardWithItsFirstTemplateDrawnAndRecordsNothing)
{
    // Whatever the document uses.
    XSingleton::Instance().PageVO->ProductName = QStringLiteral("Something else");
    // Taken before the panel opens, so the comparison further down shows that opening it adds no
    // undo state.
    const qsizetype undoStates = page->undoShapeListList.size();
    SelectTemplateFlyout& panel = OpenNew();
    EXPECT_EQ(panel.comboBoxCategories->currentText(), "Labels");
    EXPECT_EQ(panel.comboBoxSubCategories->currentText(), "Standard");
    // Checked for null before the product name is read through it; the drawing gets the same
    // guard.
    ASSERT_NE(panel.SelectedTemplate(), nullptr);
    EXPECT_EQ(panel.itemListView->currentRow(), 0);
    EXPECT_EQ(panel.SelectedTemplate()->ProductName(), "Standard SA4001");
    ASSERT_NE(panel.PreviewGrid()->Drawing(), nullptr);
    EXPECT_EQ(panel.PreviewGrid()->Drawing()->Width(), 150); // A4 stands upright
    EXPECT_EQ(panel.PreviewGrid()->Drawing()->Height(), 200);
    EXPECT_EQ(page->undoShapeListList.size(), undoStates);
    EXPECT_FALSE(panel.CustomFormShown());
    KeepScreenshot(*page, QStringLiteral("template-panel-1280.png"));
}

// Every category's brands, in the order they first occur among its rows, and
// every brand's templates, in table order, as the table file has them; the
// brand chosen with a category is its (last) "Standard".
TEST_F(TemplatePanel, CategoriesBrandsAndTemplatesFollowTheTable)
{
    const QList<QStringList> rows = TableRows();
    // Stops the test if the table was not read or has changed size; otherwise empty lists could be
    // compared with empty lists and prove nothing.
    ASSERT_EQ(rows.size(), 939);
    QStringList categories;
    QMap<QString, QStringList> brands;
    QMap<QString, QStringList> products;
    // One pass gathers categories and brands in order of first occurrence, and products in table
    // order under category and brand joined. The maps sort their keys, but they are only looked up
    // by key, so the order of the table is kept in the lists.
    for (const QStringList& row : rows) {
        if (!categories.contains(row[1]))
            categories.append(row[1]);
        if (!brands[row[1]].contains(row[2]))
            brands[row[1]].append(row[2]);
        products[row[1] + row[2]].append(row[0]);
    }
    SelectTemplateFlyout& panel = OpenNew();
    EXPECT_EQ(Entries(*panel.comboBoxCategories), categories);
    int listed = 0;
    for (const QString& category : categories) {
        // Setting the text acts like a user's choice: the panel refills the brands and picks one,
        // which is checked before the brands are walked through.
        panel.comboBoxCategories->setCurrentText(category);
        EXPECT_EQ(Entries(*panel.comboBoxSubCategories), brands[category]) << category.toStdString();
        EXPECT_EQ(panel.comboBoxSubCategories->currentIndex(),
                  int(brands[category].lastIndexOf(QStringLiteral("Standard"))));
        EXPECT_EQ(panel.comboBoxSubCategories->currentText(), "Standard");
        for (const QString& brand : brands[category]) {
            // If this brand is already the current one, the combo box signals no change, so the
            // list filled when the category was chosen is what gets checked.
            panel.comboBoxSubCategories->setCurrentText(brand);
            EXPECT_EQ(Products(panel), products[category + brand]) << (category + brand).toStdString();
            EXPECT_EQ(panel.itemListView->count(), products[category + brand].size());
            EXPECT_EQ(panel.itemListView->currentRow(), 0);
            listed += int(panel.itemListView->count());
        }
    }
    // The listed templates of all brands add up to the table's rows, so no row falls outside the
    // categories and brands walked through.
    EXPECT_EQ(listed, 939);
}

// One search: the brand's list to search in and the text to type. The expected result is not
// stored here but worked out from the table.
struct SearchCase {
    const char* category;
    const char* brand;
    const char* typed;
};

// TemplatePanel already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class TemplateSearchTable : public TemplatePanel, public ::testing::WithParamInterface<SearchCase> {};

// What the brand's list keeps for a typed text: every template of the brand
// whose name holds it in any letter case, by the table; a text that matches
// nothing empties the list and leaves the drawing as it was.
TEST_P(TemplateSearchTable, KeepsTheBrandsTemplatesWhoseNameHoldsTheText)
{
    const SearchCase& c = GetParam();
    // The expected names are filtered from the table with both sides in lower case, which is why
    // "BUSINESS" must find what "business" finds.
    QStringList expected;
    for (const QStringList& row : TableRows())
        if (row[1] == QLatin1String(c.category) && row[2] == QLatin1String(c.brand)
            && row[0].toLower().contains(QString::fromUtf8(c.typed).toLower()))
            expected.append(row[0]);
    SelectTemplateFlyout& panel = OpenNew();
    // The brand is chosen before typing, so the search starts from that brand's full list.
    Choose(panel, c.category, c.brand);
    panel.SearchTB->setFocus();
    const QString typed = QString::fromUtf8(c.typed);
    // All but the last character are typed first, so the drawing kept on the next line is the one
    // shown just before the final key. If the full text matches nothing, that same drawing object
    // must still be there.
    QTest::keyClicks(panel.SearchTB, typed.chopped(1));
    const auto drawingBefore = panel.PreviewGrid()->Drawing();
    QTest::keyClicks(panel.SearchTB, typed.right(1));
    EXPECT_EQ(Products(panel), expected);
    if (expected.isEmpty()) {
        EXPECT_EQ(panel.PreviewGrid()->Drawing(), drawingBefore);
    } else {
        EXPECT_EQ(panel.SelectedTemplate()->ProductName(), expected.first());
        // A template found by the search carries its plain product name as its id and belongs to
        // no group; code that takes the chosen template must cope with a null group.
        EXPECT_EQ(panel.SelectedTemplate()->UniqueId(), expected.first());
        EXPECT_EQ(panel.SelectedTemplate()->Group(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TemplateSearchTable,
                         ::testing::Values(SearchCase{"Cards & Tags", "Agipa", "business"},
                                           SearchCase{"Cards & Tags", "Agipa", "BUSINESS"},
                                           SearchCase{"Labels", "Avery", "ddres"}, // part of a word
                                           SearchCase{"Labels", "Avery", "5167"}, // a product code
                                           SearchCase{"Labels", "Avery", "zzzz"}, // nothing
                                           SearchCase{"Labels", "Brother", "dk 12"})); // within the brand only

// An emptied box and a box left empty are two separate events: the first keeps the found
// templates, the second brings back the whole brand and the hint text.
TEST_F(TemplatePanel, ClearingTheSearchKeepsTheListUntilTheBoxIsLeftEmpty)
{
    SelectTemplateFlyout& panel = OpenNew();
    Choose(panel, "Cards & Tags", "Agipa");
    const QStringList full = Products(panel);
    panel.SearchTB->setFocus();
    QTest::keyClicks(panel.SearchTB, QStringLiteral("business"));
    const QStringList found = Products(panel);
    // The search has to narrow the list, or the full list and the found one could not be told
    // apart below.
    ASSERT_LT(found.size(), full.size());
    panel.SearchTB->clear();
    EXPECT_EQ(Products(panel), found);
    // Moving the focus to another widget is what makes the box lose it; the events are then
    // processed before the list is read.
    panel.CreateButton->setFocus(); // the box loses its focus, empty
    QCoreApplication::processEvents();
    EXPECT_EQ(Products(panel), full);
    EXPECT_EQ(panel.SearchTB->placeholderText(), "Label Name");
}

// A search still shown in its box narrows whatever brand is chosen next, and
// the first match is drawn; a brand without a match lists nothing.
TEST_F(TemplatePanel, ABrandChosenWhileASearchIsShownListsItsMatchesOnly)
{
    struct Step {
        const char* category;
        const char* brand;
    };
    // Already in lower case, so only the table's names are lowered when the expected list is
    // built.
    const QString typed = QStringLiteral("address");
    SelectTemplateFlyout& panel = OpenNew();
    Choose(panel, "Labels", "Avery");
    panel.SearchTB->setFocus();
    // Typed once for the whole test. The panel stays open through the steps, and each of them
    // checks that the text is still in the box.
    QTest::keyClicks(panel.SearchTB, typed);
    for (const Step step : {Step{"Labels", "RankXerox"}, Step{"Labels", "MACTac"}, Step{"Labels", "Zweckform"},
                            Step{"Cards & Tags", "Agipa"}, Step{"Labels", "AOne"}}) {
        QStringList expected;
        // Counts the brand's templates with or without a match, so that the narrowing can be
        // proved below.
        int all = 0;
        for (const QStringList& row : TableRows())
            if (row[1] == QLatin1String(step.category) && row[2] == QLatin1String(step.brand)) {
                ++all;
                if (row[0].toLower().contains(typed))
                    expected.append(row[0]);
            }
        // For a new category this passes through the brand the panel picks by itself before it
        // reaches the wanted one; the search has to hold through both changes.
        Choose(panel, step.category, step.brand);
        const std::string where = std::string(step.category) + " / " + step.brand;
        EXPECT_EQ(Products(panel), expected) << where;
        EXPECT_EQ(panel.SearchTB->text(), typed) << where;
        // With no match there is no first template to check; the empty list and the kept text have
        // been checked by then.
        if (expected.isEmpty())
            continue;
        // If the whole brand matched, the step would pass even with the search ignored, so such a
        // step fails here instead.
        ASSERT_LT(expected.size(), all) << where << ": the case shows no narrowing";
        ASSERT_NE(panel.SelectedTemplate(), nullptr) << where;
        EXPECT_EQ(panel.SelectedTemplate()->ProductName(), expected.first()) << where;
    }
}

// Each item look with its size titles; with centimetres a search result has the
// catalogue entry's titles.
TEST_F(TemplatePanel, ItemLooksShowTheSizeTitlesInEitherUnit)
{
    for (const char* units : {"Inches", "Centimeters"}) {
        // The units are changed before the data source is reset and the panel opened, so the
        // entries are read under the unit being tested.
        XSingleton::Instance().Units = QString::fromLatin1(units);
        LabelDataSource::ResetDataSource();
        SelectTemplateFlyout& panel = OpenNew();
        const auto catalogue = panel.SelectedTemplate(); // Standard SA4001 on A4, 2.5 x 1.5 in
        const bool cm = QLatin1String(units) == QLatin1String("Centimeters");
        // A4 is kept as 8.268 x 11.693 in. Times 2.54 that is 21.0007 x 29.7002, shown as 21 x
        // 29.7. The two units also differ in form: centimetres have spaces around the x, inches
        // have none.
        EXPECT_EQ(catalogue->PageSizeTitle(), cm ? "21 x 29.7" : "8.268x11.693");
        EXPECT_EQ(catalogue->LabelSizeTitle(), cm ? "6.35 x 3.81" : "2.5x1.5");
        // The second argument picks the look: true gives the wide one with description and page
        // size, false the narrow one with name and label size.
        EXPECT_EQ(SelectTemplateFlyout::ItemText(*catalogue, true),
                  cm ? "Standard SA4001 — Label (A4) - 7x3\nPage 21 x 29.7   Label "
                       "6.35 x 3.81"
                     : "Standard SA4001 — Label (A4) - 7x3\nPage 8.268x11.693   "
                       "Label 2.5x1.5");
        EXPECT_EQ(SelectTemplateFlyout::ItemText(*catalogue, false),
                  cm ? "Standard SA4001\nLabel 6.35 x 3.81" : "Standard SA4001\nLabel 2.5x1.5");
        EXPECT_EQ(panel.itemListView->item(0)->text(), SelectTemplateFlyout::ItemText(*catalogue, true));
        QTest::keyClicks(panel.SearchTB, QStringLiteral("sa4001"));
        // The text must leave exactly one template, so that the selected one is the search's
        // counterpart of the catalogue entry taken above.
        ASSERT_EQ(panel.ListedTemplates().size(), 1);
        EXPECT_EQ(panel.SelectedTemplate()->PageSizeTitle(), catalogue->PageSizeTitle());
        EXPECT_EQ(panel.SelectedTemplate()->LabelSizeTitle(), catalogue->LabelSizeTitle());
        // Closes the panel, so the next unit starts with a newly opened one.
        panel.GoBack();
    }
}

TEST_F(TemplatePanel, CancelLeavesTheDocumentItsNameAndHistory)
{
    // Name, object, undo state and z-index are all given values that a new label would replace, so
    // anything changed despite the cancel shows up at the end.
    page->SetDocumentName(QStringLiteral("mine.labelxml"));
    AddRect(QRectF(10, 10, 40, 20), 20);
    page->SaveStateForUndo();
    XCanvasSingleton::Instance().CurrentZIndex = 40;
    // This keeps the pointer, so the later comparison asks whether the document still has the very
    // same page record, not merely an equal one.
    const auto pageBefore = XSingleton::Instance().PageVO;
    const qsizetype undo = page->undoShapeListList.size();
    SelectTemplateFlyout& panel = OpenNew();
    Choose(panel, "Papers", "Standard");
    dialogs.answers = {QStringLiteral("Cancel")};
    panel.CreateButton->click();
    // The whole record of dialogs can be compared because OpenNew has already removed the question
    // about unsaved changes from it.
    EXPECT_EQ(dialogs.shown, QStringList{"Please confirm that you want to create a new label."});
    EXPECT_TRUE(IsOpen(PanelKind::SelectTemplateFlyout));
    // The custom form has a create button of its own, which asks too; cancelling there must also
    // leave the panel open.
    panel.CustomButton->click();
    dialogs.answers = {QStringLiteral("Cancel")};
    panel.CreateButtonCustom->click();
    EXPECT_TRUE(IsOpen(PanelKind::SelectTemplateFlyout));
    panel.BackButton()->click(); // to the list
    panel.BackButton()->click(); // closed
    EXPECT_FALSE(IsOpen(PanelKind::SelectTemplateFlyout));
    EXPECT_EQ(XSingleton::Instance().CurrentFileName, "mine.labelxml");
    EXPECT_EQ(XSingleton::Instance().PageVO, pageBefore);
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, 40);
    EXPECT_EQ(page->ShapeList->size(), 1);
    EXPECT_EQ(page->undoShapeListList.size(), undo);
}

// The paper size is given here as a check from outside the table; rows, margins and gaps are taken
// from the chosen template itself.
struct CreateCase {
    const char* category;
    const char* brand;
    const char* product;
    double width; // inches
    double height;
};

class CreateAndPrint : public TemplatePanel, public ::testing::WithParamInterface<CreateCase> {};

// A new label on the chosen template: empty, one undo state, a fresh
// background, the document's name gone, the catalogue's own records untouched.
// Its printed sheet has the template's paper, and a counter text on each label
// lands at margin + column x pitch, row x pitch; the panel's drawing places its
// labels the same way.
TEST_P(CreateAndPrint, ThePrintedSheetHasTheTemplatesPaperMarginsAndPitch)
{
    const CreateCase& c = GetParam();
    page->SetDocumentName(QStringLiteral("old.labelxml"));
    AddRect(QRectF(10, 10, 40, 20), 20);
    // Two states are saved, so the single state expected after creating cannot be a leftover of
    // the old history.
    page->SaveStateForUndo();
    page->SaveStateForUndo();
    SelectTemplateFlyout& panel = OpenNew();
    Choose(panel, c.category, c.brand);
    // Typing the product narrows the brand to it. The search matches anywhere in a name, so the
    // first match is also checked to begin with the product.
    QTest::keyClicks(panel.SearchTB, QString::fromLatin1(c.product));
    const auto chosen = panel.SelectedTemplate();
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(chosen->ProductName().startsWith(QLatin1String(c.product)));
    // Worked out from the template's records before the label is created, to be compared with the
    // printed positions at the end.
    const SheetPreview::Layout drawn =
        SheetPreview::Compute(*chosen->PageVO(), *chosen->LabelVO(), SheetPreview::Style::Template);
    dialogs.answers = {QStringLiteral("OK")};
    panel.CreateButton->click();

    EXPECT_FALSE(IsOpen(PanelKind::SelectTemplateFlyout));
    XSingleton& state = XSingleton::Instance();
    // Values are compared here, not pointers: the document must have equal records, and the next
    // lines show that they are its own.
    EXPECT_EQ(*state.PageVO, *chosen->PageVO());
    EXPECT_EQ(*state.LabelVO, *chosen->LabelVO());
    // Widening the document's page by an inch must not reach the catalogue entry. The inch is
    // taken off again below, because the same page is printed later.
    state.PageVO->Width += 1; // the document's own copy
    EXPECT_NE(LabelDataSource::GetItem(chosen->UniqueId())->PageVO()->Width, state.PageVO->Width);
    state.PageVO->Width -= 1;
    EXPECT_TRUE(page->ShapeList->isEmpty());
    // The one state left is the empty label; with no earlier state, Undo cannot lead back to the
    // old document.
    EXPECT_EQ(page->undoShapeListList.size(), 1);
    EXPECT_TRUE(page->redoShapeListList.isEmpty());
    EXPECT_EQ(state.CurrentFileName, "<Untitled>");
    EXPECT_EQ(XCanvasSingleton::Instance().CurrentZIndex, 0);

    auto text = std::make_shared<XText>();
    // The counter gives each label its own number, so a word found on the sheet tells which label
    // it belongs to.
    text->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01"));
    text->FontName = QStringLiteral("DejaVu Sans");
    text->FontSize = 9;
    text->Align = QStringLiteral("Left");
    // Four canvas units at 96 per inch are 3 points at 72 per inch, the inset added to the
    // expected positions below.
    text->x = 4;
    text->y = 4;
    text->width = 70;
    text->height = 16;
    text->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(text);
    // Sets the counters back before printing, so that label n carries the number n + 1.
    state.CounterInit();

    const QString pdf = PrintOneSheet(QStringLiteral("sheet.pdf"));
    // Paper sizes are whole points in the PDF: the template's size to within half
    // a point.
    const QStringList size = printingtest::PdfPageSize(pdf).split(QStringLiteral(" x "));
    // Both numbers must have been found before they are read by index. Letter, for example, should
    // give 612 and 792 points.
    ASSERT_EQ(size.size(), 2);
    EXPECT_NEAR(size[0].toDouble(), c.width * 72, 0.5);
    EXPECT_NEAR(size[1].toDouble(), c.height * 72, 0.5);
    const auto& p = *state.PageVO;
    const auto& l = *state.LabelVO;
    const QList<printingtest::PdfWord> words = printingtest::PdfWords(pdf);
    int found = 0;
    for (int n = 0; n < p.Rows * p.Columns; ++n) {
        // Padded with zeros to five digits, as the counter prints it: the first label is looked up
        // as 00001.
        const QString value = QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
        // Labels are numbered along the row first. With 4 columns, n = 5 is row 1, column 1 and
        // carries 00006.
        const int row = n / p.Columns;
        const int column = n % p.Columns;
        // Inches to points; the text sits 4 canvas units (3 points) into the label.
        const double left = (p.LeftMargin + column * (l.Width + l.HorizontalSpace)) * 72 + 3;
        // The pitch is label height plus gap. With a 0.5 in margin, a 1 in label and no gap, row 2
        // starts at 2.5 in, so its text is expected at 183 points.
        const double top = (p.TopMargin + row * (l.Height + l.VerticalSpace)) * 72 + 3;
        for (const printingtest::PdfWord& word : words)
            if (word.page == 1 && word.text == value) {
                ++found;
                EXPECT_NEAR(word.box.left(), left, 2.0) << value.toStdString();
                // Down the page the word may start up to 1 point above or 6 points below the
                // text's edge, as its box depends on the font's metrics; across, 2 points either
                // way are enough.
                EXPECT_GT(word.box.top(), top - 1) << value.toStdString();
                EXPECT_LT(word.box.top(), top + 6) << value.toStdString();
            }
        // The drawing's label n, scaled back to the sheet, is where the sheet puts
        // it.
        ASSERT_LT(n, drawn.labels.size());
        // Takes off the text's 3 points and turns points into canvas units: 36 points are 48
        // units. kx and ky bring the drawing back to the sheet's scale, so a tight tolerance can
        // be used.
        EXPECT_NEAR(drawn.labels[n].left() * drawn.kx, (left - 3) * 96 / 72, 1e-6);
        EXPECT_NEAR(drawn.labels[n].top() * drawn.ky, (top - 3) * 96 / 72, 1e-6);
    }
    // The position checks run only for words that were found; without this count a sheet with no
    // readable numbers would pass.
    EXPECT_EQ(found, p.Rows * p.Columns);
}

// The two Letter sheets are drawn in the fixed 150 x 200 box, while the small roll is drawn at its
// own size, so the comparison with the drawing covers both ways of scaling.
INSTANTIATE_TEST_SUITE_P(ThreeShapes, CreateAndPrint,
                         ::testing::Values(CreateCase{"Labels", "Avery", "5167", 8.5, 11}, // 80 small
                                           CreateCase{"Papers", "Standard", "Letter Size", 8.5, 11}, // one
                                           CreateCase{"Labels", "Brother", "DK 1218", 0.94, 0.94})); // round roll

TEST_F(TemplatePanel, CustomFormStartsFromTheChosenTemplateAndMarksRefusedNumbers)
{
    SelectTemplateFlyout& panel = OpenNew();
    panel.CustomButton->click();
    ASSERT_TRUE(panel.CustomFormShown());
    EXPECT_EQ(panel.HeaderName()->text(), "Customize Template - Units in Inches");
    // In the order of GeometryForm::Field: page size, margins, rows and columns, label size, gaps.
    // The loop turns its index into a Field, so a change to that order must be made here too.
    const QStringList shown{"8.268", "11.693", "0.596", "0.283", "7", "3", "2.5", "1.5", "0.1", "0"};
    for (int i = 0; i < GeometryForm::FieldCount; ++i)
        EXPECT_EQ(panel.Form->Box(Field(i))->text(), shown[i]);
    // The layout choice is offered for rolls, and this template is a sheet. isVisibleTo asks about
    // the box itself, whatever the state of the window around the panel.
    EXPECT_FALSE(panel.designModeCombo->isVisibleTo(&panel));
    KeepScreenshot(*page, QStringLiteral("custom-sheet-form-1280.png"));

    // The field marked can differ from the field typed into: when the labels together do not fit,
    // the mark goes to the label's size.
    struct Refused {
        Field field;
        const char* text;
        Field marked;
    };
    // The first six numbers are refused by themselves. The last two are fine alone but make the
    // labels too large together: seven rows of 1.5 in with six gaps of 0.5 in need 13.5 in, and A4
    // has 11.693.
    const Refused cases[] = {
        {Field::Rows, "0", Field::Rows},
        {Field::Columns, "0", Field::Columns},
        {Field::LabelWidth, "0", Field::LabelWidth},
        {Field::LabelHeight, "-1", Field::LabelHeight},
        {Field::HorizontalSpace, "-0.1", Field::HorizontalSpace},
        {Field::PageWidth, "NaN", Field::PageWidth},
        {Field::Columns, "4", Field::LabelWidth}, // 4 x 2.5 in does not fit on A4
        {Field::VerticalSpace, "0.5", Field::LabelHeight},
    };
    const auto before = XSingleton::Instance().PageVO;
    for (const Refused& c : cases) {
        // Without this the wrong number of the case before would still be in its box and could be
        // marked as well.
        panel.Button_Tapped_Customize(); // the template's numbers again
        panel.FlyoutContent->hide();
        panel.Form->Box(c.field)->setText(QString::fromLatin1(c.text));
        panel.CreateButtonCustom->click();
        // All fields are checked, not just the expected one, so a mark left over from an earlier
        // case fails too.
        for (int i = 0; i < GeometryForm::FieldCount; ++i)
            EXPECT_EQ(panel.Form->IsMarked(Field(i)), Field(i) == c.marked) << c.text << " field " << i;
        // The allowed range is judged by the opacity of its text colour; fully transparent text
        // would count as not shown.
        EXPECT_NE(panel.Form->RangeLabel(c.marked)->palette().color(QPalette::WindowText).alpha(), 0);
    }
    // Refused numbers stop the creation before the confirming question is asked, and the document
    // keeps its page record.
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(XSingleton::Instance().PageVO, before);
    EXPECT_TRUE(IsOpen(PanelKind::SelectTemplateFlyout));
}

// Creating on a custom sheet starts the label with one undo state: Undo cannot
// bring the previous document's objects onto the new sheet.
TEST_F(TemplatePanel, CustomSheetCreateStartsAFreshHistory)
{
    AddRect(QRectF(10, 10, 40, 20), 20);
    page->SaveStateForUndo();
    SelectTemplateFlyout& panel = OpenNew();
    panel.CustomButton->click();
    // Both numbers still fit on A4: three labels of 2.4 in with two gaps of 0.1 in take 7.4 in,
    // and five rows of 1.5 in take 7.5 in.
    panel.Form->Box(Field::Rows)->setText(QStringLiteral("5"));
    panel.Form->Box(Field::LabelWidth)->setText(QStringLiteral("2.4"));
    panel.PreviewButton->click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // The sheet itself plus 5 x 3 labels. The preview shows the typed rows before anything is
    // created and without a question.
    EXPECT_EQ(panel.PreviewGridX()->Drawing()->Children().Count(), 1 + 15);
    dialogs.answers = {QStringLiteral("OK")};
    panel.CreateButtonCustom->click();
    EXPECT_FALSE(IsOpen(PanelKind::SelectTemplateFlyout));
    const XSingleton& state = XSingleton::Instance();
    EXPECT_EQ(state.PageVO->Rows, 5);
    EXPECT_EQ(state.PageVO->Media, "iso-a4");
    // The media is carried over from the template the form started from, but the product name is
    // null, since a customized sheet is no longer that product.
    EXPECT_TRUE(state.PageVO->ProductName.isNull());
    EXPECT_DOUBLE_EQ(state.LabelVO->Width, 2.4);
    EXPECT_TRUE(page->ShapeList->isEmpty());
    EXPECT_EQ(page->undoShapeListList.size(), 1);
    // The old rectangle was in the history before; pressing Undo on the new label must not bring
    // it back.
    page->UndoClick();
    EXPECT_TRUE(page->ShapeList->isEmpty());
}

TEST_F(TemplatePanel, ARollOffersItsLayoutAndFixesRowsAndColumns)
{
    SelectTemplateFlyout& panel = OpenNew();
    // The brand's first template is drawn at once, and it is a roll, as the preview's title
    // confirms.
    Choose(panel, "Labels", "Brother");
    EXPECT_EQ(panel.PreviewTB->text(), "Preview - Label Roll");
    panel.CustomButton->click();
    EXPECT_TRUE(panel.designModeCombo->isVisibleTo(&panel));
    // A roll carries one label by one, so rows and columns can be read but not typed over.
    EXPECT_TRUE(panel.Form->Box(Field::Rows)->isReadOnly());
    EXPECT_TRUE(panel.Form->Box(Field::Columns)->isReadOnly());
    // The second entry is the landscape layout; creating must carry it into the document's label.
    panel.designModeCombo->setCurrentIndex(1);
    dialogs.answers = {QStringLiteral("OK")};
    panel.CreateButtonCustom->click();
    EXPECT_EQ(XSingleton::Instance().LabelVO->Layout, "Landscape");
}

TEST_F(TemplatePanel, CentimetresShowAndAcceptTheSameSheet)
{
    XSingleton::Instance().Units = QStringLiteral("Centimeters");
    SelectTemplateFlyout& panel = OpenNew();
    panel.CustomButton->click();
    EXPECT_EQ(panel.HeaderName()->text(), "Customize Template - Units in Centimeters");
    // 8.268 x 2.54 = 21.00072, shown with three decimals here, where the list's titles round the
    // same width to 21.
    EXPECT_EQ(panel.Form->Box(Field::PageWidth)->text(), "21.001"); // 8.268 in
    panel.Form->Box(Field::PageWidth)->setText(QStringLiteral("52"));
    panel.PreviewButton->click();
    EXPECT_TRUE(panel.Form->IsMarked(Field::PageWidth));
    // The limits are 0.3 and 20 in turned into centimetres, so 52 is too wide. The preview button
    // checks the numbers just as creating does.
    EXPECT_EQ(panel.Form->RangeLabel(Field::PageWidth)->text(), "(0.762..50.8)");
    panel.Form->Box(Field::PageWidth)->setText(QStringLiteral("21"));
    dialogs.answers = {QStringLiteral("OK")};
    panel.CreateButtonCustom->click();
    // The typed 21 cm is stored in inches without rounding, about 8.2677, and so differs slightly
    // from the template's 8.268.
    EXPECT_NEAR(XSingleton::Instance().PageVO->Width, 21 / 2.54, 1e-12);
}

} // namespace

namespace {

using namespace sheetpanels;

// Resizes the page before a panel is opened, to test the looks that depend on its width.
class NarrowWindow : public SheetPanelsTest {
protected:
    void Resize(int width)
    {
        // The command bar's layout would keep the test window wider than a small screen.
        page->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        page->setMinimumSize(0, 0);
        page->resize(width, 800);
        // Lets the resize and the layout finish, so that panels opened afterwards see the new
        // width.
        QCoreApplication::processEvents();
    }
};

// Below 1024 the entries take the narrow look, the drawing goes below the list and the custom form's title is
// short; from 1024 the wide look and the long title.
TEST_F(NarrowWindow, NarrowLooksBelow1024)
{
    // The two widths on either side of the limit: 1024 itself already counts as wide.
    for (const int width : {1023, 1024}) {
        Resize(width);
        SelectTemplateFlyout& panel = OpenNew();
        const bool wide = width >= 1024;
        EXPECT_EQ(panel.TwoColumns(), wide);
        EXPECT_EQ(panel.itemListView->item(0)->text(), SelectTemplateFlyout::ItemText(*panel.SelectedTemplate(), wide));
        // Both positions are mapped to the panel, since the two widgets may sit in different
        // parents and their own coordinates could not be compared.
        const QPoint list = panel.itemListView->mapTo(&panel, QPoint(0, 0));
        const QPoint drawing = panel.PreviewGrid()->Widget()->mapTo(&panel, QPoint(0, 0));
        // In the wide look the drawing stands to the right of the list; in the narrow one it must
        // not start further right.
        EXPECT_EQ(drawing.x() > list.x(), wide) << width;
        panel.CustomButton->click();
        EXPECT_EQ(panel.HeaderName()->text(), wide ? "Customize Template - Units in Inches" : "Customize Template");
        if (!wide)
            KeepScreenshot(*page, QStringLiteral("custom-sheet-form-1023.png"));
        panel.GoBack();
        // The page panel is opened at the same width, as it shares the custom form's long and
        // short titles.
        PropertiesFlyout& pagePanel = OpenProperties();
        EXPECT_EQ(pagePanel.HeaderName()->text(), wide ? "Customize Template - Units in Inches" : "Customize Template");
        pagePanel.GoBack();
    }
}

} // namespace
