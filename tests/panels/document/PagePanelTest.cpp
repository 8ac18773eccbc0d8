// The page panel on the real designer page: the ten numbers checked in both units with dark-red marks,
// Create applying the sheet and the working background with the history cleared, printed sheets of changed
// geometries read back with pdftotext, and the background view (poster and scrapbook kinds) compared pixel by
// pixel with the designer's canvas and the printed page; the picture pick's hand-over, the turned copy against
// ImageMagick, and the export.

#include "SheetPanelFixture.h"

#include "canvas/XText.h"
#include "panels/document/BackgroundPicture.h"
#include "panels/document/GeometryForm.h"
#include "panels/object/PanelWidgets.h"
#include "platform/ApplicationData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RenderTarget.h"
#include "support/FullDisk.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using namespace sheetpanels;
using ApplicationSettings::GeometryForm;
using Field = GeometryForm::Field;
namespace BackgroundPicture = ApplicationSettings::BackgroundPicture;

// Types sheet measurements and background choices into the page panel, presses its buttons and
// compares the outcome with the shared state, the designer's canvas and a printed PDF. The typed
// numbers have to pass the form's check before the background view opens or Create applies
// anything. Background edits live in the panel's working copy until Create, and a picture pick
// carries that copy to a new panel in another popup, so tests fetch the panel again after one.
// Picker answers are queued before the click that uses them, and the kind and layout of the
// document are set before the panel opens.
void Type(GeometryForm& form, const QStringList& texts)
{
    // The list must hold one text for each field, in the order of Field, as it is indexed without
    // a check.
    for (int i = 0; i < GeometryForm::FieldCount; ++i)
        form.Box(Field(i))->setText(texts[i]);
}

// The result is in field order, so comparing it with a list of one field also proves that no other
// field is marked.
QList<Field> Marked(const GeometryForm& form)
{
    QList<Field> marked;
    for (int i = 0; i < GeometryForm::FieldCount; ++i)
        if (form.IsMarked(Field(i)))
            marked.append(Field(i));
    return marked;
}

class PagePanel : public SheetPanelsTest {
protected:
    void SetUp() override
    {
        SheetPanelsTest::SetUp();
        // Grid lines would otherwise be drawn into the label, which the background tests compare
        // pixel by pixel.
        XSingleton::Instance().DisplayGrid = false;
    }
    // Has to come before OpenProperties: in the label kind the panel does not offer the button to
    // the background view.
    void Poster() { XSingleton::Instance().POSTERAPP = true; }
};

TEST_F(PagePanel, OpensOnTheDocumentsSheetInTheGeometryView)
{
    XSingleton& state = XSingleton::Instance();
    state.CurrentFileName = QStringLiteral("mine.labelxml");
    PropertiesFlyout& panel = OpenProperties();
    // The expected texts are worked out from the open document, so the test does not depend on the
    // measurements of the template the fixture loads.
    const auto texts = Rad::Iviru::XCanvas::Data::SheetLimits::Texts(*state.PageVO, *state.LabelVO,
                                                                     GeometryForm::Unit::Inches, state.systemprovider);
    EXPECT_EQ(panel.Form->Texts(), texts);
    EXPECT_EQ(panel.FileNameTB->text(), "mine.labelxml");
    EXPECT_EQ(panel.HeaderName()->text(), "Customize Template - Units in Inches");
    EXPECT_FALSE(panel.BackgroundViewShown());
    // In the label kind the background cannot be reached.
    EXPECT_FALSE(panel.BackgroundButton->isVisibleTo(&panel));
    EXPECT_FALSE(panel.ExportButton->isVisibleTo(&panel));
    EXPECT_TRUE(Marked(*panel.Form).isEmpty());
    KeepScreenshot(*page, QStringLiteral("page-panel-1280.png"));
}

struct CheckCase {
    const char* units;
    QStringList texts;
    // Empty for a sheet that has to be accepted; the range text is then not looked at.
    std::optional<Field> marked;
    const char* rangeText; // of the marked field
};

// PagePanel is already a test fixture, so the parameter comes in through WithParamInterface and
// not through TestWithParam, which would bring a second test base.
class PageValidation : public PagePanel, public ::testing::WithParamInterface<CheckCase> {};

// Only the first refused field is marked, with the bounds of the unit; a refused sheet changes nothing and
// leaves the background button off until a check succeeds.
TEST_P(PageValidation, MarksTheFirstRefusedFieldInDarkRed)
{
    const CheckCase& c = GetParam();
    XSingleton& state = XSingleton::Instance();
    state.Units = QString::fromLatin1(c.units);
    Poster();
    // Keeps the page object itself, not a copy of its numbers: the later comparison is of
    // identity, and the same object then refills the form.
    const auto pageBefore = state.PageVO;
    PropertiesFlyout& panel = OpenProperties();
    Type(*panel.Form, c.texts);
    panel.PreviewButton->click();
    // Accepted sheets end here; the rest is about a refusal.
    if (!c.marked) {
        EXPECT_TRUE(Marked(*panel.Form).isEmpty());
        EXPECT_TRUE(panel.BackgroundButton->isEnabled());
        return;
    }
    EXPECT_EQ(Marked(*panel.Form), QList<Field>{*c.marked});
    EXPECT_EQ(panel.Form->RangeLabel(*c.marked)->text(), QString::fromUtf8(c.rangeText));
    // The caption's colour is checked as well as the mark, since the colour is what the user sees.
    EXPECT_EQ(panel.Form->Caption(*c.marked)->palette().color(QPalette::WindowText), QColor(0x8B, 0, 0));
    EXPECT_FALSE(panel.BackgroundButton->isEnabled());
    // Create runs the check too: with a refused field it leaves the panel open and the page object
    // in place.
    panel.CreateButton->click();
    EXPECT_TRUE(IsOpen(PanelKind::PropertiesFlyout));
    EXPECT_EQ(state.PageVO, pageBefore);
    // Corrected, the sheet is accepted and the background is reachable again.
    panel.Form->Fill(*pageBefore, *state.LabelVO, Rad::Iviru::XCanvas::Data::SheetLimits::UnitOf(state.Units));
    panel.PreviewButton->click();
    EXPECT_TRUE(Marked(*panel.Form).isEmpty());
    EXPECT_TRUE(panel.BackgroundButton->isEnabled());
}

const QStringList Letter{"8.5", "11", "0.5", "0.19", "10", "3", "2.625", "1", "0.125", "0"};
// The same sheet times 2.54, rounded to three places: 2.625 inches become 6.668. Across it takes
// 0.48 + 3 x 6.668 + 2 x 0.318 = 21.12 of 21.59, so the rounding does not stop it fitting.
const QStringList LetterCm{"21.59", "27.94", "1.27", "0.48", "10", "3", "6.668", "2.54", "0.318", "0"};

// Takes the list by value, so the base sheet stays as it is and calls can be nested to spoil two
// fields. The text is read as UTF-8 because one case types an infinity sign.
QStringList With(QStringList texts, Field field, const char* text)
{
    texts[int(field)] = QString::fromUtf8(text);
    return texts;
}

// Centimetre bounds are the inch bounds times 2.54: 0.3..20 becomes 0.762..50.8. With both
// TopMargin and VerticalSpace wrong, TopMargin is marked because it comes first. Four columns are
// within 1..10, but 4 x 2.625 = 10.5 inches exceed a page of 8.5, so the refusal falls on the
// label width with a text of its own. "NaN", "inf" and the infinity sign must not count as
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, PageValidation,
    ::testing::Values(
        CheckCase{"Inches", Letter, std::nullopt, ""},
        CheckCase{"Inches", With(Letter, Field::PageWidth, "0.29"), Field::PageWidth, "(0.3..20)"},
        CheckCase{"Inches", With(Letter, Field::PageWidth, "20.01"), Field::PageWidth, "(0.3..20)"},
        CheckCase{"Inches", With(Letter, Field::Rows, "2.5"), Field::Rows, "(1..32)"},
        CheckCase{"Inches", With(Letter, Field::Rows, "33"), Field::Rows, "(1..32)"},
        CheckCase{"Inches", With(Letter, Field::Columns, "11"), Field::Columns, "(1..10)"},
        CheckCase{"Inches", With(Letter, Field::LabelWidth, "0"), Field::LabelWidth, "(0.1..20)"},
        CheckCase{"Inches", With(With(Letter, Field::VerticalSpace, "-1"), Field::TopMargin, "x"), Field::TopMargin,
                  "(0..10)"},
        CheckCase{"Inches", With(Letter, Field::LabelHeight, "NaN"), Field::LabelHeight, "(0.1..30)"},
        CheckCase{"Inches", With(Letter, Field::HorizontalSpace, "inf"), Field::HorizontalSpace, "(0..10)"},
        CheckCase{"Inches", With(Letter, Field::Columns, "4"), Field::LabelWidth, "(labels do not fit the page)"},
        CheckCase{"Centimeters", LetterCm, std::nullopt, ""},
        CheckCase{"Centimeters", With(LetterCm, Field::PageWidth, "0.7"), Field::PageWidth, "(0.762..50.8)"},
        CheckCase{"Centimeters", With(LetterCm, Field::PageHeight, "78"), Field::PageHeight, "(0.762..76.2)"},
        CheckCase{"Centimeters", With(LetterCm, Field::LabelWidth, "0.25"), Field::LabelWidth, "(0.254..50.8)"},
        CheckCase{"Centimeters", With(LetterCm, Field::Rows, "x"), Field::Rows, "(1..32)"},
        CheckCase{"Centimeters", With(LetterCm, Field::VerticalSpace, "∞"), Field::VerticalSpace, "(0..38.1)"}));

// A sheet accepted at the centimetre bounds is still accepted once the units are inches.
TEST_F(PagePanel, SwitchingUnitsKeepsAnAcceptedSheetAccepted)
{
    XSingleton& state = XSingleton::Instance();
    state.Units = QStringLiteral("Centimeters");
    PropertiesFlyout& panel = OpenProperties();
    // The page lies on its upper bounds and the label on its lower ones. A conversion that ends a
    // hair outside, say just over 20 inches, would make the second check refuse what the first one
    // took.
    Type(*panel.Form, {"50.8", "76.2", "0", "0", "1", "1", "0.254", "0.254", "0", "0"});
    panel.CreateButton->click();
    ASSERT_FALSE(IsOpen(PanelKind::PropertiesFlyout));
    // The document holds inches whatever unit was typed: 50.8 / 2.54 = 20 and 0.254 / 2.54 = 0.1,
    // compared with a tolerance because the division may round.
    EXPECT_NEAR(state.PageVO->Width, 20, 1e-12);
    EXPECT_NEAR(state.LabelVO->Width, 0.1, 1e-12);
    state.Units = QStringLiteral("Inches");
    PropertiesFlyout& again = OpenProperties();
    EXPECT_EQ(again.Form->Box(Field::PageWidth)->text(), "20");
    EXPECT_EQ(again.Form->Box(Field::LabelHeight)->text(), "0.1");
    again.PreviewButton->click();
    EXPECT_TRUE(Marked(*again.Form).isEmpty());
}

TEST_F(PagePanel, CreateAppliesTheSheetKeepsTheObjectsAndClearsTheHistory)
{
    XSingleton& state = XSingleton::Instance();
    // Create keeps the medium of the old page but empties its product name, as the sheet no longer
    // has that product's measurements.
    const QString media = state.PageVO->Media;
    AddRect(QRectF(10, 10, 40, 20), 20);
    page->SaveStateForUndo();
    page->SaveStateForUndo();
    // Undoing one of the two saved states fills the redo list. The assertion after it makes sure
    // there is something for Create to clear.
    page->UndoClick();
    ASSERT_FALSE(page->redoShapeListList.isEmpty());
    PropertiesFlyout& panel = OpenProperties();
    Type(*panel.Form, {"8", "10", "1", "1", "2", "2", "3", "4", "0.5", "0.25"});
    panel.CreateButton->click();
    EXPECT_FALSE(IsOpen(PanelKind::PropertiesFlyout));
    EXPECT_DOUBLE_EQ(state.PageVO->Width, 8);
    EXPECT_EQ(state.PageVO->Rows, 2);
    EXPECT_DOUBLE_EQ(state.LabelVO->Height, 4);
    EXPECT_EQ(state.PageVO->Media, media);
    EXPECT_TRUE(state.PageVO->ProductName.isEmpty());
    EXPECT_EQ(page->ShapeList->size(), 1);
    EXPECT_TRUE(page->undoShapeListList.isEmpty());
    EXPECT_TRUE(page->redoShapeListList.isEmpty());
    // The designer's label has the new size.
    EXPECT_DOUBLE_EQ(page->cv->Width(), 3 * 96);
    // The canvas has 96 units to the inch, so a label of 3 x 4 inches measures 288 x 384.
    EXPECT_DOUBLE_EQ(page->cv->Height(), 4 * 96);
}

TEST_F(PagePanel, ARollSheetTakesItsOrientationFromTheList)
{
    XSingleton& state = XSingleton::Instance();
    // Set before the panel opens, as the panel picks its caption, the orientation list and the
    // locked fields from the medium. The page gets a single label, and the form does not let the
    // row count be edited.
    state.PageVO->Media = QStringLiteral("diecutroll-portrait");
    state.PageVO->Rows = state.PageVO->Columns = 1;
    PropertiesFlyout& panel = OpenProperties();
    EXPECT_EQ(panel.PreviewTB->text(), "Preview - Label Roll");
    EXPECT_TRUE(panel.designModeCombo->isVisibleTo(&panel));
    EXPECT_TRUE(panel.Form->Box(Field::Rows)->isReadOnly());
    // Entry 1 is the landscape one. Choosing it leaves the document alone until Create writes the
    // layout.
    panel.designModeCombo->setCurrentIndex(1);
    panel.Form->Box(Field::PageWidth)->setText(QStringLiteral("3"));
    panel.Form->Box(Field::LabelWidth)->setText(QStringLiteral("3"));
    panel.CreateButton->click();
    EXPECT_EQ(state.LabelVO->Layout, "Landscape");
}

struct GeometryCase {
    QStringList texts;
    // Whether the label's layout is landscape, which exchanges across and down on the printed
    // page.
    bool landscape;
};

class AppliedGeometryPrints : public PagePanel, public ::testing::WithParamInterface<GeometryCase> {};

// After Create the printed sheet puts a counter text on each label at margin + column x pitch, row x pitch;
// a landscape label turns the sheet, its rows running across.
TEST_P(AppliedGeometryPrints, TheLabelsOfThePrintedSheetFollowTheNewGeometry)
{
    const GeometryCase& c = GetParam();
    XSingleton& state = XSingleton::Instance();
    // The form has no text for the layout, so Create has to carry it over; this is checked before
    // anything is printed.
    state.LabelVO->Layout = c.landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    PropertiesFlyout& panel = OpenProperties();
    Type(*panel.Form, c.texts);
    panel.CreateButton->click();
    ASSERT_FALSE(IsOpen(PanelKind::PropertiesFlyout));
    EXPECT_EQ(state.LabelVO->Layout, c.landscape ? "Landscape" : "Portrait");

    auto text = std::make_shared<Rad::Iviru::XCanvas::XText>();
    // A counter prints another number on every label, which lets each label be found on the page
    // by its word.
    text->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01"));
    text->FontName = QStringLiteral("DejaVu Sans");
    text->FontSize = 9;
    text->Align = QStringLiteral("Left");
    text->x = 4;
    text->y = 4;
    text->width = 70;
    text->height = 16;
    text->MainCanvas = page->mainCanvas;
    page->AddShapeToCanvas(text);
    // Run right before printing, because the first label is expected to read 00001.
    state.CounterInit();
    const QString pdf = PrintOneSheet(QStringLiteral("geometry.pdf"));

    const auto& p = *state.PageVO;
    const auto& l = *state.LabelVO;
    const QStringList size = printingtest::PdfPageSize(pdf).split(QStringLiteral(" x "));
    ASSERT_EQ(size.size(), 2);
    // Across and down the printed page, in inches: a landscape label turns the sheet.
    const double pageAcross = c.landscape ? p.Height : p.Width;
    // PDF sizes are in points, 72 to the inch. The portrait sheet is 8.5 x 72 = 612 across, and
    // the landscape one 11 x 72 = 792.
    EXPECT_NEAR(size[0].toDouble(), pageAcross * 72, 0.5);
    // In landscape the document's rows run across: 3 rows and 2 columns print as 3 labels across
    // and 2 down, at a pitch of 2.5 + 0.3 = 2.8 inches across and 3 + 0.5 = 3.5 down.
    const int columns = c.landscape ? p.Rows : p.Columns;
    const int rows = c.landscape ? p.Columns : p.Rows;
    const double pitchAcross = c.landscape ? l.Height + l.VerticalSpace : l.Width + l.HorizontalSpace;
    const double pitchDown = c.landscape ? l.Width + l.HorizontalSpace : l.Height + l.VerticalSpace;
    const double marginLeft = c.landscape ? p.TopMargin : p.LeftMargin;
    QMap<QString, QPointF> at;
    for (const printingtest::PdfWord& word : printingtest::PdfWords(pdf))
        if (word.page == 1)
            at[word.text] = word.box.topLeft();
    // The map is keyed by the word, so a number printed twice would leave it too small, just as a
    // label without its number would.
    ASSERT_EQ(at.size(), rows * columns);
    const QPointF first = at.value(QStringLiteral("00001"));
    // The text sits 4 canvas units inside the label, which is 4 x 72 / 96 = 3 points. With a left
    // margin of 0.5 inches the first word starts near 36 + 3 = 39.
    EXPECT_NEAR(first.x(), marginLeft * 72 + 3, 2.0);
    if (!c.landscape) {
        EXPECT_NEAR(first.y(), p.TopMargin * 72 + 3, 6.0);
    }
    // Numbers run across first, then down. On the portrait sheet n = 3 is the word 00004 in column
    // 1 of row 1, so it lies 3.75 x 72 = 270 points right of the first word and 2.25 x 72 = 162
    // below it.
    for (int n = 0; n < rows * columns; ++n) {
        const QPointF word = at.value(QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0')));
        EXPECT_NEAR(word.x() - first.x(), (n % columns) * pitchAcross * 72, 0.5) << n;
        EXPECT_NEAR(word.y() - first.y(), (n / columns) * pitchDown * 72, 0.5) << n;
    }
}

// Margins, counts and pitches all differ between the two directions on both sheets, so an exchange
// of rows and columns cannot pass unnoticed.
INSTANTIATE_TEST_SUITE_P(
    TwoSheets, AppliedGeometryPrints,
    ::testing::Values(GeometryCase{{"8.5", "11", "0.75", "0.5", "4", "2", "3.25", "2", "0.5", "0.25"}, false},
                      GeometryCase{{"8.5", "11", "0.6", "0.4", "3", "2", "3", "2.5", "0.5", "0.3"}, true}));

// ---- Background view ----

QImage Cut(const QImage& image, const QRectF& box, int inset)
{
    // The box is first widened to whole pixels, then the inset is taken off each side: 288 x 192
    // with an inset of 20 leaves 248 x 152. One common format lets the cuts be compared whatever
    // their source.
    return image.copy(box.toAlignedRect().adjusted(inset, inset, -inset, -inset)).convertToFormat(QImage::Format_RGB32);
}

// The largest difference of any channel between two pictures of one size.
int MaxDifference(const QImage& a, const QImage& b)
{
    // One more than two channel values can differ by, so pictures of unequal size fail at any
    // tolerance.
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A picture of one pixel: the mean colour of the 20 x 20 block around `centre`.
QImage MeanOf(const QImage& image, const QPoint& centre)
{
    // The block runs from 10 before the centre to 9 after it, 400 pixels in all, so the centre has
    // to lie at least 10 pixels inside the picture.
    long r = 0, g = 0, b = 0;
    for (int y = centre.y() - 10; y < centre.y() + 10; ++y)
        for (int x = centre.x() - 10; x < centre.x() + 10; ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    // Returned as a picture of one pixel so that MaxDifference can compare two means like any
    // other pair.
    QImage mean(1, 1, QImage::Format_RGB32);
    mean.setPixel(0, 0, qRgb(int(r / 400), int(g / 400), int(b / 400)));
    return mean;
}

struct BackgroundCase {
    const char* name;
    const char* fillStyle;
    const char* direction;
    const char* strokeStyle;
};

class BackgroundLooksAlike : public PagePanel, public ::testing::WithParamInterface<BackgroundCase> {};

// Set in the panel's controls, the background shows alike in the panel's drawing, on the designer's canvas and
// on the printed page, at the same scale, within a level or two of a channel; an outline's dashes look alike
// on the canvas and on paper.
TEST_P(BackgroundLooksAlike, InThePreviewOnTheCanvasAndOnPaper)
{
    const BackgroundCase& c = GetParam();
    Poster();
    XSingleton& state = XSingleton::Instance();
    const QString picture = folder.filePath(QStringLiteral("quarters.png"));
    // As large as the label, so that no scaling blurs its quarters.
    QImage quarters(288, 192, QImage::Format_RGB32);
    // Red changes at the middle of the width and green at the middle of the height. The four
    // quarters all differ, so a mirrored or turned picture would show.
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 288; ++x)
            quarters.setPixel(x, y, qRgb(x < 144 ? 200 : 30, y < 96 ? 60 : 220, 90));
    ASSERT_TRUE(quarters.save(picture));

    // A pointer and not a reference, because the picture case goes on with a different panel after
    // the pick.
    PropertiesFlyout* panel = &OpenProperties();
    // A sheet of 7.5 x 10 in fills the drawing's 150 x 200 box at one scale both ways.
    Type(*panel->Form, {"7.5", "10", "1", "1", "2", "2", "3", "2", "0.5", "0.5"});
    panel->BackgroundButton->click();
    ASSERT_TRUE(panel->BackgroundViewShown());
    panel->cbFillStyle->setCurrentText(QString::fromLatin1(c.fillStyle));
    if (QLatin1String(c.fillStyle) == QLatin1String("Image")) {
        pickers.openAnswers = {picture};
        panel->ImageButton->click();
        // The panel came back through the hand-over, in the background view, with the picture.
        PanelPopup* popup = host->Popup(PanelKind::CustomizeFlyout);
        ASSERT_TRUE(popup && popup->IsOpen());
        panel = dynamic_cast<PropertiesFlyout*>(popup->Panel());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->BackgroundViewShown());
        EXPECT_EQ(panel->ImageTextBox->text(), "quarters.png");
        EXPECT_EQ(panel->cbFillStyle->currentText(), "Image");
    } else if (QLatin1String(c.fillStyle) == QLatin1String("Gradient")) {
        panel->cbStartColor->setCurrentText(QStringLiteral("Gold"));
        panel->cbEndColor->setCurrentText(QStringLiteral("Navy"));
        panel->cbGradientDirection->setCurrentText(QString::fromLatin1(c.direction));
        // A ratio away from the middle and two unlike colours make a gradient that runs the wrong
        // way show up as a difference.
        panel->cbGradientRatio->setValue(30);
    } else {
        panel->cbFillColor->setCurrentText(QStringLiteral("Tomato"));
    }
    panel->cbBorderStyle->setCurrentText(QString::fromLatin1(c.strokeStyle));
    panel->cbBorderColor->setCurrentText(QStringLiteral("DarkGreen"));
    // The slider counts halves of the thickness; in the same way a value of 6 is captioned "Stroke
    // Thickness - 3" in the pick test.
    panel->BorderThickness->setValue(8); // 4
    KeepScreenshot(*page, QStringLiteral("page-background-%1.png").arg(QString::fromLatin1(c.name)));

    // The panel's drawing at the sheet's own scale: one drawing pixel was 4.8 sheet pixels.
    const auto drawing = panel->PreviewGrid()->Drawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->Width(), 150);
    // Rendered before Create, which closes the panel that owns the drawing. 7.5 x 10 inches at 96
    // to the inch are 720 x 960, which is 150 x 200 times 4.8.
    const QImage preview = platform::ui::RenderToImage(*drawing, QSize(720, 960));
    // Margins of 1 inch put the first label at (96, 96), and 3 x 2 inches make it 288 x 192.
    const QRectF firstLabel(96, 96, 288, 192);
    // Inside the outline, which the drawing draws inside its labels, thick for a small box.
    const int inset = 20;
    const QImage fromPreview = Cut(preview, firstLabel, inset);

    // Both popups have to be closed afterwards: the panel sits in the CustomizeFlyout one after a
    // picture pick and in the PropertiesFlyout one otherwise.
    panel->CreateButton->click();
    ASSERT_FALSE(IsOpen(PanelKind::CustomizeFlyout));
    ASSERT_FALSE(IsOpen(PanelKind::PropertiesFlyout));
    EXPECT_EQ(state.LabelVO->Width, 3);
    const QImage canvas = platform::ui::RenderToImage(*page->cv, QSize(288, 192));
    const QImage fromCanvas = Cut(canvas, QRectF(0, 0, 288, 192), inset);
    const QString pdf = PrintOneSheet(QStringLiteral("background.pdf"));
    // Read back at 96 dots to the inch, so one pixel of the page matches one unit of the canvas
    // and nothing has to be scaled for the comparison.
    const QImage printed = printingtest::PdfPageImage(pdf, 1, 96);
    ASSERT_EQ(printed.size(), QSize(720, 960));
    const QImage fromPaper = Cut(printed, firstLabel, inset);

    EXPECT_LE(MaxDifference(fromPreview, fromCanvas), 1) << c.name;
    // Plain and gradient fills are compared pixel by pixel. With 20 pixels cut from each side, the
    // picture's quarters meet at (124, 76). The averaged blocks cover 40..59 and 190..209 across,
    // 20..39 and 120..139 down, so each one stays well inside a single quarter.
    if (QLatin1String(c.fillStyle) != QLatin1String("Image")) {
        EXPECT_LE(MaxDifference(fromCanvas, fromPaper), 1) << c.name;
    } else {
        // The PDF keeps the picture as a JPEG: its quarters match on paper in the mean, away from their edges.
        for (const QPoint centre : {QPoint(50, 30), QPoint(200, 30), QPoint(50, 130), QPoint(200, 130)})
            EXPECT_LE(MaxDifference(MeanOf(fromCanvas, centre), MeanOf(fromPaper, centre)), 4) << centre.x();
    }

    // The outline: the canvas and the paper agree along the label's top edge (dashes in place).
    const QImage edgeCanvas = canvas.copy(0, 0, 288, 4).convertToFormat(QImage::Format_RGB32);
    const QImage edgePaper = printed.copy(96, 96, 288, 4).convertToFormat(QImage::Format_RGB32);
    // A column counts once if its second and third pixel rows differ by more than 64 in some
    // channel. Up to 6 of the 288 columns may differ, which leaves room for softened dash ends but
    // not for a dash pattern out of step.
    int differing = 0;
    for (int x = 0; x < 288; ++x)
        differing += MaxDifference(edgeCanvas.copy(x, 1, 1, 2), edgePaper.copy(x, 1, 1, 2)) > 64;
    EXPECT_LE(differing, 6) << c.name;
}

// Each fill is paired with a different outline, so six cases cover the six line styles here
// without trying every combination.
INSTANTIATE_TEST_SUITE_P(Table, BackgroundLooksAlike,
                         ::testing::Values(BackgroundCase{"solid", "Solid", "", "Solid"},
                                           BackgroundCase{"horizontal", "Gradient", "Horizontal", "Dash"},
                                           BackgroundCase{"vertical", "Gradient", "Vertical", "Dot"},
                                           BackgroundCase{"forward", "Gradient", "Forward Diagonal", "Dash Dot"},
                                           BackgroundCase{"backward", "Gradient", "Backward Diagonal", "Long Dash"},
                                           BackgroundCase{"picture", "Image", "", "Very Long Dash"}));

// After a pick the controls show the working background that Create applies, not the document's; a cancelled
// pick brings the panel back with its edits too.
TEST_F(PagePanel, APickHandsTheWorkingBackgroundToTheReopenedPanel)
{
    Poster();
    // The cancelled round starts from an untouched document, because the first round leaves the
    // panel without Create.
    for (const bool cancel : {false, true}) {
        PropertiesFlyout& panel = OpenProperties();
        panel.BackgroundButton->click();
        panel.cbBorderStyle->setCurrentText(QStringLiteral("Dot"));
        panel.cbBorderColor->setCurrentText(QStringLiteral("Crimson"));
        panel.BorderThickness->setValue(6);
        QImage small(8, 6, QImage::Format_RGB32);
        small.fill(Qt::cyan);
        const QString file = folder.filePath(QStringLiteral("small.png"));
        ASSERT_TRUE(small.save(file));
        pickers.openAnswers = {cancel ? QString() : file};
        panel.cbFillStyle->setCurrentText(QStringLiteral("Image"));
        panel.ImageButton->click();
        // The panel comes back in another popup than the one OpenProperties used, so the test goes
        // on with the popup's panel and leaves the first reference alone.
        PanelPopup* popup = host->Popup(PanelKind::CustomizeFlyout);
        ASSERT_TRUE(popup && popup->IsOpen()) << cancel;
        auto* again = dynamic_cast<PropertiesFlyout*>(popup->Panel());
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->BackgroundViewShown());
        // The mark of a hand-over has to be down again once the panel is back, or a later ordinary
        // opening could be taken for the return from a pick.
        EXPECT_FALSE(XCanvasSingleton::Instance().InterimTransit);
        EXPECT_EQ(again->cbBorderStyle->currentText(), "Dot");
        EXPECT_EQ(again->cbBorderColor->currentText(), "Crimson");
        EXPECT_EQ(again->BorderThicknessTextBlock->text(), "Stroke Thickness - 3");
        EXPECT_EQ(again->ImageTextBox->text(), cancel ? "" : "small.png");
        // Export is offered exactly when a picture was picked: the two sides differ both for shown
        // after a pick and for hidden after a cancel.
        EXPECT_TRUE(again->ExportButton->isVisibleTo(again) != cancel);
        // The document is untouched until Create.
        EXPECT_EQ(XCanvasSingleton::Instance().LabelBackground->StrokeStyle, "Solid");
        // The first press leaves the background view and the second closes the panel. The
        // document's own stroke style must still be "Solid" after both.
        again->BackButton()->click(); // to the geometry view
        again->BackButton()->click(); // closed, nothing applied
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(XCanvasSingleton::Instance().LabelBackground->StrokeStyle, "Solid");
    }
}

// A landscape label's picture is turned a quarter clockwise, as ImageMagick turns it; the copy's file is made
// in the private temporary folder and is gone afterwards.
TEST_F(PagePanel, TheTurnedCopyIsTurnedAsImageMagickTurnsIt)
{
    // Width and height differ, and so does every pixel, so a wrong direction, a mirror image or
    // unexchanged sides would be noticed.
    QImage picture(7, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 60, 255 - x * 20));
    const QString in = folder.filePath(QStringLiteral("in.png"));
    const QString out = folder.filePath(QStringLiteral("out.png"));
    ASSERT_TRUE(picture.save(in));
    ASSERT_EQ(
        printingtest::RunTool(QStringLiteral("convert"), {in, QStringLiteral("-rotate"), QStringLiteral("90"), out})
            .exitCode,
        0);
    const QString temporary = platform::ApplicationData::Current().TemporaryFolder();
    const auto turned = BackgroundPicture::RotatedCopy(picture, temporary);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->size(), QSize(4, 7));
    // PNG loses nothing, so the two results have to be equal to the last level.
    EXPECT_EQ(
        MaxDifference(turned->convertToFormat(QImage::Format_RGB32), QImage(out).convertToFormat(QImage::Format_RGB32)),
        0);
    EXPECT_TRUE(QDir(temporary).entryList({QStringLiteral("temprotateimage*")}).isEmpty());
    // A null picture gives no copy, so callers have to be ready for a null result.
    EXPECT_EQ(BackgroundPicture::RotatedCopy(QImage(), temporary), nullptr);

    // Through the panel: a landscape document's picture pick keeps both.
    Poster();
    // The layout is set before the pick, because it is the landscape layout that calls for a
    // turned copy.
    XSingleton::Instance().LabelVO->Layout = QStringLiteral("Landscape");
    PropertiesFlyout& panel = OpenProperties();
    panel.BackgroundButton->click();
    pickers.openAnswers = {in};
    panel.ImageButton->click();
    auto* again = dynamic_cast<PropertiesFlyout*>(host->Popup(PanelKind::CustomizeFlyout)->Panel());
    ASSERT_NE(again->WorkingBackground()->GetRotatedBitmapImage(), nullptr);
    EXPECT_EQ(MaxDifference(again->WorkingBackground()->GetRotatedBitmapImage()->convertToFormat(QImage::Format_RGB32),
                            QImage(out).convertToFormat(QImage::Format_RGB32)),
              0);
    // The upright picture stays beside the turned one at its own 7 x 4, while the turned copy
    // measures 4 x 7.
    EXPECT_EQ(again->WorkingBackground()->GetBitmapImage()->size(), QSize(7, 4));
}

struct ExportCase {
    const char* name;
    const char* type;
    const char* extension;
};

// The function under test needs nothing but a file name, so these cases run without the designer
// page.
class ExportTypes : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportTypes, FollowTheFilesOwnExtension)
{
    // Capitals in the name do not matter, but the spelling of the extension is kept: "a.JPEG"
    // gives ".jpeg" and not ".jpg". A name with another extension, such as "e.gif", or with none
    // falls back to PNG.
    const auto [type, extensions] = BackgroundPicture::ExportType(QString::fromLatin1(GetParam().name));
    EXPECT_EQ(type, GetParam().type);
    EXPECT_EQ(extensions, QStringList{GetParam().extension});
}

INSTANTIATE_TEST_SUITE_P(Table, ExportTypes,
                         ::testing::Values(ExportCase{"a.jpg", "JPEG", ".jpg"}, ExportCase{"a.JPEG", "JPEG", ".jpeg"},
                                           ExportCase{"b.BMP", "Bitmap", ".bmp"},
                                           ExportCase{"c.tif", "Tagged Image File Format", ".tif"},
                                           ExportCase{"c.tiff", "Tagged Image File Format", ".tiff"},
                                           ExportCase{"d.png", "Portable Network Graphics", ".png"},
                                           ExportCase{"e.gif", "Portable Network Graphics", ".png"},
                                           ExportCase{"f", "Portable Network Graphics", ".png"}));

// The export writes the picked file's own bytes, never the turned copy, and says so.
TEST_F(PagePanel, ExportWritesThePickedFilesBytes)
{
    Poster();
    // Landscape makes the panel hold a turned copy as well, so the test can tell which of the two
    // pictures gets exported.
    XSingleton::Instance().LabelVO->Layout = QStringLiteral("Landscape");
    QImage picture(5, 9, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    const QString in = folder.filePath(QStringLiteral("photo.jpeg"));
    // Saved as a JPEG, where encoding the picture anew would be likely to change the bytes; the
    // comparison below therefore asks for a plain copy of the file.
    ASSERT_TRUE(picture.save(in, "JPEG"));
    PropertiesFlyout& panel = OpenProperties();
    panel.BackgroundButton->click();
    pickers.openAnswers = {in};
    panel.ImageButton->click();
    auto* again = dynamic_cast<PropertiesFlyout*>(host->Popup(PanelKind::CustomizeFlyout)->Panel());
    const QString out = folder.filePath(QStringLiteral("copy.jpeg"));
    pickers.saveAnswers = {out};
    again->ExportButton->click();
    EXPECT_EQ(pickers.lastSuggestedFileName, "photo.jpeg");
    QFile a(in), b(out);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(dialogs.shown, QStringList{"Image file exported successfully."});
    // A cancelled save writes nothing and says nothing.
    pickers.saveAnswers = {QString()};
    again->ExportButton->click();
    // Still the one message from the first export.
    EXPECT_EQ(dialogs.shown.size(), 1);
}

// The export over an earlier file on a disk that fills up: no success, a message naming the file and the
// system's reason, and the earlier file whole.
TEST_F(PagePanel, ExportOnAFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    Poster();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString in = folder.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(in, "PNG"));
    PropertiesFlyout& panel = OpenProperties();
    panel.BackgroundButton->click();
    pickers.openAnswers = {in};
    panel.ImageButton->click();
    auto* again = dynamic_cast<PropertiesFlyout*>(host->Popup(PanelKind::CustomizeFlyout)->Panel());
    ASSERT_NE(again, nullptr);
    // The limited folder is separate from the one that holds the source picture, so the limit
    // applies to the target of the export alone.
    QTemporaryDir disk;
    const QString out = QDir(disk.path()).filePath(QStringLiteral("copy.png"));
    QFile earlier(out);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier file");
    earlier.close();
    // With 0 nothing can be written. With 30 a write could begin but not finish, as a PNG's
    // signature and header chunk alone take 8 + 25 = 33 bytes.
    for (const long long room : {0LL, 30LL}) {
        SCOPED_TRACE(room);
        dialogs.shown.clear();
        pickers.saveAnswers = {out};
        {
            // The block ends the limit before the file is read back. The picker's answer is queued
            // anew in each round, because an export uses it up.
            testsupport::FullDisk full(disk.path(), room);
            again->ExportButton->click();
        }
        EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("The picture could not be exported to \"%1\": %2")
                                                 .arg(QDir::toNativeSeparators(out), testsupport::FullDisk::Reason())});
        QFile kept(out);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Comparing the full contents rules out both an emptied file and one that was partly
        // written over.
        EXPECT_EQ(kept.readAll(), QByteArray("the earlier file"));
    }
}

TEST_F(PagePanel, FillStylesShowTheirControls)
{
    Poster();
    PropertiesFlyout& panel = OpenProperties();
    panel.BackgroundButton->click();
    EXPECT_EQ(panel.HeaderName()->text(), "Customize Background");
    // The sheet's numbers are locked while the background view is shown, and the back button frees
    // them again below.
    EXPECT_TRUE(panel.Form->Box(Field::PageWidth)->isReadOnly());
    panel.cbFillStyle->setCurrentText(QStringLiteral("Gradient"));
    EXPECT_TRUE(panel.cbStartColor->isVisibleTo(&panel));
    EXPECT_FALSE(panel.cbFillColor->isEnabled());
    EXPECT_FALSE(panel.ImageButton->isVisibleTo(&panel));
    panel.cbFillStyle->setCurrentText(QStringLiteral("Solid"));
    EXPECT_FALSE(panel.cbStartColor->isVisibleTo(&panel));
    EXPECT_TRUE(panel.cbFillColor->isEnabled());
    panel.cbFillStyle->setCurrentText(QStringLiteral("Image"));
    EXPECT_TRUE(panel.ImageButton->isVisibleTo(&panel));
    EXPECT_FALSE(panel.ExportButton->isVisibleTo(&panel)); // no picture yet
    EXPECT_FALSE(panel.cbFillColor->isEnabled());
    panel.cbGradientRatio->setValue(75);
    EXPECT_EQ(panel.GradientRatioLabel->text(), "Gradient Ratio - 75");
    // The opacity slider counts tenths, so 4 is 0.4 in the caption and in the working background.
    panel.FillOpacity->setValue(4);
    EXPECT_EQ(panel.FillOpacityTextBlock->text(), "Fill Opacity - 0.4");
    EXPECT_DOUBLE_EQ(panel.WorkingBackground()->FillOpacity, 0.4);
    panel.BackButton()->click();
    EXPECT_FALSE(panel.BackgroundViewShown());
    EXPECT_FALSE(panel.Form->Box(Field::PageWidth)->isReadOnly());
    // Reloading does not duplicate the colour lists.
    const int colours = panel.cbFillColor->count();
    panel.GoBack();
    PropertiesFlyout& reopened = OpenProperties();
    EXPECT_EQ(reopened.cbFillColor->count(), colours);

    // From a picked picture, each fill style in turn shows exactly its own controls whatever was shown before:
    // the gradient's four pairs, the picture's row, the fill colour usable only for "Solid". Choosing "Image"
    // again forgets the picture, so its export goes until another one is picked.
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    reopened.BackgroundButton->click();
    pickers.openAnswers = {path};
    reopened.ImageButton->click();
    auto* picked = dynamic_cast<PropertiesFlyout*>(host->Popup(PanelKind::CustomizeFlyout)->Panel());
    ASSERT_NE(picked, nullptr);
    ASSERT_EQ(picked->cbFillStyle->currentText(), "Image");
    ASSERT_TRUE(picked->ExportButton->isVisibleTo(picked));
    ASSERT_EQ(picked->ImageTextBox->text(), "tile.png");

    // The captions are listed beside their controls, so a caption left behind by a style change
    // fails as well.
    const QList<QWidget*> gradient{picked->cbStartColor,
                                   picked->cbEndColor,
                                   picked->cbGradientDirection,
                                   picked->cbGradientRatio,
                                   picked->GradientRatioLabel,
                                   picked->GradientDirectionLabel,
                                   picked->GradientStartColorLabel,
                                   picked->GradientEndColorLabel};
    const QList<QWidget*> image{picked->ImageLabel, picked->ImageButton, picked->ImageTextBox};
    // The steps start from "Image" with a picture. "Solid" and "Image" are each entered from both
    // of the other styles, so controls left over from either would show. Export stays hidden
    // throughout: the other styles do not offer it, and choosing "Image" again starts without a
    // picture.
    const struct {
        const char* style;
        bool gradient;
        bool image;
        bool exportShown;
    } steps[] = {
        {"Gradient", true, false, false}, {"Solid", false, false, false}, {"Image", false, true, false},
        {"Gradient", true, false, false}, {"Image", false, true, false},  {"Solid", false, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.style);
        picked->cbFillStyle->setCurrentText(QString::fromLatin1(step.style));
        EXPECT_EQ(picked->WorkingBackground()->FillStyle, QString::fromLatin1(step.style));
        for (QWidget* w : gradient)
            EXPECT_EQ(w->isVisibleTo(picked), step.gradient) << w->objectName().toStdString();
        for (QWidget* w : image)
            EXPECT_EQ(w->isVisibleTo(picked), step.image) << w->objectName().toStdString();
        EXPECT_EQ(picked->ExportButton->isVisibleTo(picked), step.exportShown);
        // Neither group shown means a plain fill, the one style in which the fill colour counts.
        const bool solid = !step.gradient && !step.image;
        EXPECT_EQ(picked->cbFillColor->isEnabled(), solid);
        // A disabled colour list is also dimmed to half together with its caption, and both have
        // to return to full opacity for "Solid".
        EXPECT_DOUBLE_EQ(ApplicationSettings::PanelWidgets::Opacity(*picked->cbFillColor), solid ? 1.0 : 0.5);
        EXPECT_DOUBLE_EQ(ApplicationSettings::PanelWidgets::Opacity(*picked->cbFillColorLabel), solid ? 1.0 : 0.5);
    }
    // "Image" chosen again has forgotten the picture the pick gave.
    EXPECT_TRUE(picked->WorkingBackground()->BackgroundFileName.isEmpty());
    EXPECT_TRUE(picked->ImageTextBox->text().isEmpty());
}

} // namespace
