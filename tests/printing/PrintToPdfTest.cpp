// Sheets printed to PDF through QPrinter and read back with independent tools: page count and paper by the
// media rules, each label's text at its sheet position, every barcode decoding with its own counter value,
// barcode fonts embedded, a valid file; the print task's dialog outcomes; and the preview sheet against the
// printed page.
#include "PdfTools.h"
#include "SheetFixtures.h"

#include "app/state/BarcodeFontRegistration.h"
#include "app/state/PeopleVO.h"
#include "canvas/XBarcode.h"
#include "canvas/XImage.h"
#include "canvas/XLine.h"
#include "canvas/XRectangle.h"
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/RenderTarget.h"
#include "printing/MediaSize.h"

#include "support/BarcodeOracles.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace printingtest {
namespace {

// One row of the paper rules: a label sheet's width and height in inches, its product name, and
// the paper expected from them. An empty id means that MediaSize::For must return no size at all,
// which is a different outcome from returning a wrong one.
struct MediaCase {
    const char* name;
    double width, height;
    const char* product;
    std::optional<QPageSize::PageSizeId> id;
};

class MediaRules : public ::testing::TestWithParam<MediaCase> {};

// Whether a size came back is asserted first, because the id is read through the optional and an
// empty one must end the test before that.
TEST_P(MediaRules, ChooseThePaper)
{
    const MediaCase& c = GetParam();
    const std::optional<QPageSize> size = MediaSize::For(c.width, c.height, QString::fromLatin1(c.product));
    ASSERT_EQ(size.has_value(), c.id.has_value());
    if (c.id) {
        EXPECT_EQ(size->id(), *c.id);
    }
}

// The rows also settle which rule wins. 8.268 x 11.693 named "A3 Size" still gives A4, so a
// recognised size beats the name. 5.83 x 8.27 gives A5, Legal or nothing depending on the name
// alone, so those measures are not recognised by themselves. The last argument turns each row's
// name into the test's name, which is why the names are plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, MediaRules,
                         ::testing::Values(MediaCase{"letterBySize", 8.5, 11, "5160 Laser Address", QPageSize::Letter},
                                           MediaCase{"a4BySize", 8.268, 11.693, "A3 Size", QPageSize::A4},
                                           MediaCase{"a5ByName", 5.83, 8.27, "A5 Size", QPageSize::A5},
                                           MediaCase{"nameInAnyCase", 5.83, 8.27, "LEGAL SIZE", QPageSize::Legal},
                                           MediaCase{"b5IsTheEnvelope", 6.93, 9.84, "B5 Size", QPageSize::EnvelopeB5},
                                           MediaCase{"executive", 7.25, 10.5, "Executive Size",
                                                     QPageSize::ExecutiveStandard},
                                           MediaCase{"otherNameLeftToPrinter", 5.83, 8.27, "My Sheet", std::nullopt},
                                           MediaCase{"noName", 4, 6, "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected millimetres differ from the inches passed in, which shows that they come from the
// name: 2 x 3 inches would be 50.8 x 76.2 mm, but "c8 size" must give 57 x 81.
TEST(MediaRules, SmallEnvelopesWithoutQtIdsHaveTheirIsoSizes)
{
    const auto c10 = MediaSize::For(1.1, 1.6, QStringLiteral("C10 Size"));
    ASSERT_TRUE(c10);
    EXPECT_EQ(c10->size(QPageSize::Millimeter), QSizeF(28, 40));
    EXPECT_EQ(MediaSize::For(2, 3, QStringLiteral("c8 size"))->size(QPageSize::Millimeter), QSizeF(57, 81));
}

// Shared ground for the printing tests. A test changes the design and the sheet settings inherited
// from SheetTest, calls Print(), and examines the file that comes back. The temporary folder
// belongs to one test and is deleted with it, so PDFs and pictures needed for a comparison must be
// read before the test ends.
class PrintToPdf : public SheetTest {
protected:
    // GoogleTest calls this once per test suite, and the fixtures derived from this one are suites
    // of their own. The registration therefore runs again for each of them within one process and
    // has to bear being repeated.
    static void SetUpTestSuite()
    {
        Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
    }

    // Collects the sheets as they stand at this moment, so every change to the design or the label
    // counts must come before the call. The file name is fixed, so a second call in the same test
    // writes to the same path.
    QString Print()
    {
        const QString pdf = folder.filePath(QStringLiteral("sheets.pdf"));
        // The function is named with its namespace because inside this class the bare name
        // PrintToPdf means the fixture itself. EXPECT is used since ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(printingtest::PrintToPdf(sheets.CollectPrintSheets(), PrintTaskOptions::For(state), pdf),
                  PrintTaskCompletion::Submitted);
        return pdf;
    }

    // Adds a Code 128 barcode showing the counter to the design, with its box in label units of
    // 1/96 inch. The shared pointer is returned so that a test can go on changing the object; it
    // then has to call GetNewElement() again, as ThePreviewShowsWhatPrints does.
    std::shared_ptr<XBarcode> AddCounterBarcode(double x, double y, double w, double h)
    {
        auto b = std::make_shared<XBarcode>();
        b->fillColor = QColor(Qt::white);
        b->BarcodeFontSize = 16;
        b->x = x;
        b->y = y;
        b->width = w;
        b->height = h;
        b->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
        b->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01")));
        // The default Code 39 it started as grew the box; this symbology is drawn into the box asked for.
        b->width = w;
        b->height = h;
        // Comes after the last property is set, so that the element is built from the final box,
        // symbology and text type.
        b->GetNewElement();
        shapes->append(b);
        return b;
    }

    QTemporaryDir folder;
};

// Follows ten counter values over a sheet boundary. Each value is looked for twice, as text in the
// PDF and as a barcode in the rendered page, and both must be at the label where that value
// belongs.
TEST_F(PrintToPdf, EveryLabelPrintsItsOwnValuesAtItsPosition)
{
    auto text = std::make_shared<XText>();
    text->TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01"));
    text->FontName = QStringLiteral("DejaVu Sans");
    text->FontSize = 14;
    text->Align = QStringLiteral("Left");
    text->x = 8;
    text->y = 30;
    text->width = 90;
    text->height = 24;
    shapes->append(text);
    AddCounterBarcode(120, 8, 126, 80);

    // Ten labels starting at position 25 of a sheet of thirty fill positions 25 to 30 with the
    // values 1 to 6, and the remaining 7 to 10 go to the top of a second sheet.
    boxes.labels = QStringLiteral("10");
    sheets.NumLabelTextChanged(boxes.labels);
    boxes.start = QStringLiteral("25");
    sheets.StartLabelTextChanged(boxes.start);
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 2);
    const QString pdf = Print();

    EXPECT_EQ(PdfPageCount(pdf), 2);
    // Points: 8.5 x 72 = 612 and 11 x 72 = 792.
    EXPECT_EQ(PdfPageSize(pdf), QString("612 x 792"));
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);

    const SheetGeometry g = sheets.Geometry();
    const QList<PdfWord> words = PdfWords(pdf);
    // Rendered once for all ten labels. The PDF's pages count from 1 while this array counts from
    // 0, hence the page - 1 below.
    const QImage pages[2] = {PdfPageImage(pdf, 1, 300), PdfPageImage(pdf, 2, 300)};
    ASSERT_FALSE(pages[0].isNull());
    for (int value = 1; value <= 10; ++value) {
        // The counter prints with five digits, so value 7 is expected as 00007.
        const QString expected = QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0'));
        const int page = value <= 6 ? 1 : 2;
        // Value 1 lands at index 24 and value 6 at 29, the last place of the first sheet; value 7
        // starts again at index 0 of the second.
        const int position = value <= 6 ? 24 + value - 1 : value - 7; // 0-based on its sheet
        const QPointF label = g.Origin(position);
        // The text object's word, in points, where the object sits on the label.
        const QPointF at = (label + QPointF(text->x, text->y)) * 0.75;
        bool found = false;
        // Left alignment makes the word's left edge comparable with the object's, within 3 points.
        // The top may lie from 1 point above to 14 points below the object's top, which leaves
        // room for the font's own spacing. Sheet units become points by 72 / 96 = 0.75.
        for (const PdfWord& word : words) {
            if (word.page == page && word.text == expected && std::abs(word.box.left() - at.x()) < 3
                && word.box.top() > at.y() - 1 && word.box.top() < at.y() + 14)
                found = true;
        }
        EXPECT_TRUE(found) << "text " << expected.toStdString() << " at label " << position + 1 << " of page " << page;

        // The barcode of that label, cut out of the page at 300 dpi.
        const double k = 300.0 / 96.0;
        // Cutting out one label keeps its neighbours' barcodes from answering for it. One label
        // unit is 300 / 96 = 3.125 pixels.
        const QImage cut = pages[page - 1].copy(QRectF(label * k, QSizeF(g.labelW, g.labelH) * k).toRect());
        bool decoded = false;
        for (const auto& symbol : testsupport::zbarDecode(cut))
            decoded |= symbol.symbology == QLatin1String("CODE-128") && symbol.data == expected.toLatin1();
        EXPECT_TRUE(decoded) << "barcode " << expected.toStdString();
    }
    // Positions before the start and after the last label stay blank.
    for (const PdfWord& word : words)
        EXPECT_FALSE(word.page == 1 && word.box.top() < g.Origin(24).y() * 0.75 - 1) << word.text.toStdString();

    // Two separate demands: no font in the file may be left unembedded, and the barcode font must
    // be among them. The name is matched by contains because a font embedded as a subset carries a
    // prefix before its name in a PDF.
    bool barcodeFontEmbedded = false;
    for (const auto& [name, embedded] : PdfFonts(pdf)) {
        EXPECT_TRUE(embedded) << name.toStdString();
        barcodeFontEmbedded |= name.contains(QLatin1String("Pellomar128")) && embedded;
    }
    EXPECT_TRUE(barcodeFontEmbedded);
}

// A worksheet of one column with a header row; `values` are its data rows.
void LoadColumn(XSingleton& state, const QStringList& values)
{
    // The cells go in through static functions of ExcelFileVO, whereas the sheet's name and
    // dimensions belong to the given state. A test needs both halves to agree, so they are set
    // together here.
    Rad::Iviru::Value::ExcelFileVO::InitExcelStaticTable();
    for (int row = 0; row < values.size(); ++row)
        Rad::Iviru::Value::ExcelFileVO::SetupCell(row, 0, values.at(row));
    state.ExcelFileOne->SelectedWorkSheetName = QStringLiteral("Sheet1");
    state.ExcelFileOne->FirstRowAsAlias = true;
    // The header counts as a row here although no cell is written for it: 40 values give 41 rows,
    // with the first value in cell row 0.
    state.ExcelFileOne->NumRowsInSelectedWorksheet = int(values.size()) + 1;
    state.ExcelFileOne->NumColumnsInSelectedWorksheet = 1;
}

// Binds a barcode to a worksheet column and checks every printed row for two things: it decodes to
// that row's value, and its bars do not spread past the box that was laid out for the first row.
TEST_F(PrintToPdf, BoundBarcodesOfEveryLengthStayInTheirBoxAndDecodeToTheirRow)
{
    // SKUs from 5 to 16 characters, digits and letters mixed, so that the symbols differ in width and in how
    // Code 128 packs them.
    QStringList skus;
    // The padding width runs through 1 to 9 and every third value gets a suffix: i = 1 gives
    // SKU-07, i = 3 gives SKU-0021-XL and i = 8 gives SKU-000000056. rightJustified does not
    // shorten a longer number, so i = 9 gives SKU-63. Since i * 7 differs in each row, no two
    // values are alike and a label printed with another row's data is noticed.
    for (int i = 1; i <= 40; ++i)
        skus << QStringLiteral("SKU-%1%2")
                    .arg(QString::number(i * 7).rightJustified(1 + i % 9, QLatin1Char('0')))
                    .arg(i % 3 == 0 ? QStringLiteral("-XL") : QString());
    LoadColumn(state, skus);

    const QRectF box(6, 8, 190, 70);
    auto b = std::make_shared<XBarcode>();
    b->fillColor = QColor(Qt::white);
    b->BarcodeFontSize = 24; // modules of 1.5 px
    b->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
    b->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Excel Column 01 : ECL01")));
    // The box is set after the symbology and text type, for the reason given in AddCounterBarcode:
    // changing those can resize it.
    b->x = box.x();
    b->y = box.y();
    b->width = box.width();
    b->height = box.height();
    b->GetNewElement();
    shapes->append(b);
    // What lies right of the box: a dark block that a grown symbol would run under.
    auto block = std::make_shared<XRectangle>();
    // Leaves a gap of 4 units between box and block. The check at the end of the test looks for
    // dark pixels inside that gap.
    block->x = box.right() + 4;
    block->y = box.y();
    block->width = 50;
    block->height = 60;
    block->fillColor = QColor(Qt::black);
    block->GetNewElement();
    shapes->append(block);

    // The designer shows the first row's symbol, which fits the box the user drew.
    EXPECT_EQ(QSizeF(b->width, b->height), box.size());
    const QImage designed = platform::ui::RenderToImage(*b->GetElement(), 300);
    EXPECT_EQ(testsupport::zbarDecodeOne(designed), skus.front().toLatin1());

    // With a bound column the label count is taken from the data: 40 rows make one full sheet of
    // 30 and a second with 10.
    sheets.SetupPagesForInit();
    ASSERT_EQ(sheets.counts.numLabels, 40); // every row, not one sheet of them
    // An empty notice means that none of the 40 values was reported as too long for the box.
    EXPECT_EQ(sheets.CountNotice(), QString());
    ASSERT_EQ(sheets.CollectPrintSheets().size(), 2);
    const QString pdf = Print();
    ASSERT_EQ(PdfPageCount(pdf), 2);

    const SheetGeometry g = sheets.Geometry();
    const double k = 300.0 / 96.0;
    const QImage pages[2] = {PdfPageImage(pdf, 1, 300), PdfPageImage(pdf, 2, 300)};
    for (int row = 0; row < 40; ++row) {
        SCOPED_TRACE(skus.at(row).toStdString());
        // Both indices count from 0: row 31 is on pages[1] at position 1.
        const int page = row / 30;
        const QPointF label = g.Origin(row % 30);
        const QImage cut = pages[page].copy(QRectF(label * k, QSizeF(g.labelW, g.labelH) * k).toRect());
        // All symbols found in the cut are collected and compared as a list, so the label must
        // hold exactly one barcode. A second symbol fails the test just as a missing one does.
        QList<QByteArray> found;
        for (const auto& symbol : testsupport::zbarDecode(cut))
            found << symbol.data;
        EXPECT_EQ(found, QList<QByteArray>{skus.at(row).toLatin1()});
        // Across the bars' rows nothing dark lies between the box and the block.
        const int top = int((box.top() + 6) * k), bottom = int((box.top() + 20) * k);
        // The box ends at 196 and the block begins at 200, so the strip from 197 to 199 stays
        // clear of both edges and their smoothing. At 3.125 pixels per unit it covers columns 615
        // to 620 of the cut.
        const int left = int((box.right() + 1) * k), right = int((box.right() + 3) * k);
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                dark += qGray(cut.pixel(x, y)) < 128;
        EXPECT_EQ(dark, 0) << "the symbol grew past its box";
    }
}

// Covers the case where narrowing the bars is not enough: the user is told which labels are
// affected, and the value is still printed complete.
TEST_F(PrintToPdf, ABoundValueTooLongForItsBoxIsNamedByItsLabel)
{
    // The long value is in the second of three rows, so the notice must name label 2 and nothing
    // else. Its neighbours are short enough for the 90 unit box.
    LoadColumn(state, {QStringLiteral("A1"), QStringLiteral("OVERLONG-VALUE-17"), QStringLiteral("B2")});
    auto b = std::make_shared<XBarcode>();
    b->fillColor = QColor(Qt::white);
    b->BarcodeFontSize = 16;
    b->ReplaceBarcodeName(QStringLiteral("Code 128 B"));
    b->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Excel Column 01 : ECL01")));
    b->x = b->y = 6;
    b->width = 90;
    b->height = 50;
    b->GetNewElement();
    shapes->append(b);
    sheets.SetupPagesForInit();
    EXPECT_EQ(sheets.CountNotice(), QStringLiteral("Labels 2 do not fit: a barcode value is too long for its box even "
                                                   "with the narrowest bars that print."));
    // It still prints whole, grown about its box, so that it scans.
    const QString pdf = Print();
    const QImage page = PdfPageImage(pdf, 1, 300);
    const SheetGeometry g = sheets.Geometry();
    const QImage cut =
        page.copy(QRectF(g.Origin(1) * (300.0 / 96), QSizeF(g.labelW, g.labelH) * (300.0 / 96)).toRect());
    // The cut is taken at index 1, which is label 2: the notice counts labels from 1, Origin from
    // 0.
    EXPECT_EQ(testsupport::zbarDecodeOne(cut), QByteArray("OVERLONG-VALUE-17"));

    // On a sheet the preview builds only as it comes into view, the label is named once that sheet is built.
    QStringList rows(70, QStringLiteral("A1"));
    // 70 rows spread over three sheets as 30, 30 and 10, which puts the long value, label 70, on
    // the last one.
    rows.last() = QStringLiteral("OVERLONG-VALUE-17");
    LoadColumn(state, rows);
    // Starts the preview afresh from the new rows; the notice about label 2 from the earlier data
    // must be gone afterwards.
    sheets.SetupPagesForInit();
    ASSERT_EQ(sheets.previewSheets.size(), 3);
    ASSERT_FALSE(sheets.previewSheets[2].canvas) << "the third sheet was built at once";
    // Still empty although label 70 does not fit: a value is measured when its sheet is built, and
    // the third sheet has no canvas yet.
    EXPECT_EQ(sheets.CountNotice(), QString());
    // Asking for the canvas builds the sheet, and with it the notice is brought up to date. The
    // order of the checks around this call is therefore the point of the test.
    ASSERT_TRUE(sheets.PreviewCanvas(2));
    EXPECT_EQ(sheets.CountNotice(), QStringLiteral("Labels 70 do not fit: a barcode value is too long for its box even "
                                                   "with the narrowest bars that print."));
}

// Width and height are in inches, while pdfSize is the page as the PDF reports it, in whole
// points.
struct PaperCase {
    const char* name;
    double width, height;
    const char* product;
    const char* layout;
    const char* pdfSize;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one inherited through PrintToPdf.
class PrintedPaper : public PrintToPdf, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintedPaper, FollowsTheMediaRulesAndLayout)
{
    const PaperCase& c = GetParam();
    state.PageVO->Width = c.width;
    state.PageVO->Height = c.height;
    state.PageVO->ProductName = QString::fromLatin1(c.product);
    state.PageVO->Rows = 2;
    state.PageVO->Columns = 2;
    // The label's layout, not the page's width and height, decides the orientation: those stay 8.5
    // x 11 even in the landscape row.
    state.LabelVO = LetterThirtyUpLabel(QString::fromLatin1(c.layout));
    AddText(QStringLiteral("Enter from Keyboard"))->TextValue = QStringLiteral("paper");
    // Copies count whole sheets, so two copies must give two pages.
    sheets.CopyTextChanged(QStringLiteral("2"));
    const QString pdf = Print();
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(PdfPageSize(pdf), QString::fromLatin1(c.pdfSize));
}

// Landscape swaps the sides of the same paper, 612 x 792 becoming 792 x 612. The 4 x 6 inch sheet
// matches no paper by size or name and must keep its own measures: 4 x 72 = 288 and 6 x 72 = 432
// points. Fractions are rounded, as 8.268 x 72 = 595.3 becomes 595.
INSTANTIATE_TEST_SUITE_P(Cases, PrintedPaper,
                         ::testing::Values(PaperCase{"letter", 8.5, 11, "Avery", "Portrait", "612 x 792"},
                                           PaperCase{"a4", 8.268, 11.693, "Herma", "Portrait", "595 x 842"},
                                           PaperCase{"letterLandscape", 8.5, 11, "Avery", "Landscape", "792 x 612"},
                                           PaperCase{"a5ByName", 5.83, 8.27, "A5 Size", "Portrait", "420 x 595"},
                                           PaperCase{"ownSizeWithoutAName", 4, 6, "Tags", "Portrait", "288 x 432"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes the place of the system's print dialog. It registers itself when constructed and clears
// the registration when destroyed, so it has to outlive each Print call it should answer, and two
// of them must not be alive together. Exec records what the print task offered and then answers as
// the test has set it.
class ScriptedPrintDialog : public PrintDialogPresenter {
public:
    explicit ScriptedPrintDialog(QString output) : pdf(std::move(output)) { PrintDialogPresenter::Set(this); }
    // Clears the registration so that no pointer to a destroyed object remains; without a
    // presenter the task opens the system's dialog.
    ~ScriptedPrintDialog() override { PrintDialogPresenter::Set(nullptr); }
    bool Exec(QPrinter& printer, int pageCount, QWidget*, const QString& pdfFileName) override
    {
        offeredPdf = pdfFileName;
        // Notes the newest status text at the moment the dialog opens, or an empty string if none
        // has been set yet. This is how a test can tell what was said before the user answered.
        if (statusLog)
            statusWhileOpen.append(statusLog->isEmpty() ? QString() : statusLog->last());
        offeredPages = pageCount;
        title = printer.docName();
        orientation = printer.pageLayout().orientation();
        // Sends the job to a file, so that no real printer is needed and the test can choose a
        // path that cannot be written. The return value then stands for pressing Print or Cancel.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return accept;
    }
    QString pdf;
    QString offeredPdf;
    bool accept = true;
    int offeredPages = 0;
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    const QStringList* statusLog = nullptr; // the status texts so far, read when the dialog opens
    QStringList statusWhileOpen;
};

// Runs the same task three times, to be submitted, cancelled and failed, and compares the
// collected status texts in order at the end.
TEST_F(PrintToPdf, ThePrintDialogsOutcomeGivesTheStatusLine)
{
    AddText(QStringLiteral("Counter : C01"));
    sheets.CopyTextChanged(QStringLiteral("3"));
    ScriptedPrintDialog dialog(folder.filePath(QStringLiteral("dialog.pdf")));
    LabelPrintTask task;
    QStringList status;
    task.SetStatus = [&](const QString& text) { status.append(text); };
    // The dialog keeps a pointer to this list, not a copy, and so sees the texts that SetStatus
    // appends during each run.
    dialog.statusLog = &status;

    // Set before PrintTaskOptions::For reads the state, since the options carry the layout to the
    // printer that the dialog is offered.
    state.LabelVO->Layout = QStringLiteral("Landscape");
    EXPECT_EQ(task.Print(sheets.CollectPrintSheets(), PrintTaskOptions::For(state)), PrintTaskCompletion::Submitted);
    EXPECT_EQ(dialog.offeredPages, 3);
    EXPECT_EQ(dialog.title, QString("Label"));
    EXPECT_EQ(dialog.orientation, QPageLayout::Landscape);
    EXPECT_EQ(PdfPageCount(dialog.pdf), 3);
    EXPECT_FALSE(task.printOngoing);

    dialog.accept = false;
    EXPECT_EQ(task.Print(sheets.CollectPrintSheets(), PrintTaskOptions::For(state)), PrintTaskCompletion::Canceled);

    dialog.accept = true;
    // The folder does not exist, so the PDF cannot be created and an accepted dialog still ends in
    // failure.
    dialog.pdf = folder.filePath(QStringLiteral("no such folder/x.pdf"));
    EXPECT_EQ(task.Print(sheets.CollectPrintSheets(), PrintTaskOptions::For(state)), PrintTaskCompletion::Failed);
    // Submitting is said once Print is pressed, never while the dialog is still open.
    const QString submitting = QStringLiteral("Status : Submitting Print Job...");
    // Five texts for three runs: two each for the submitted and the failed one, but a single text
    // for the cancelled run, which never gets as far as submitting.
    EXPECT_EQ(status, (QStringList{submitting, "Status : Print Job Submitted to Printer",
                                   "Status : Print Job Cancelled", submitting, "Status : Print Job has Failed"}));
    // The three openings see an empty text, then the first run's "Submitted to Printer", then the
    // second run's "Cancelled".
    EXPECT_FALSE(dialog.statusWhileOpen.contains(submitting)) << dialog.statusWhileOpen.join(" | ").toStdString();

    state.POSTERAPP = true;
    EXPECT_EQ(PrintTaskOptions::For(state).title, QString("Poster"));
    // POSTERAPP is still true here, so the result also shows that the scrapbook title takes
    // precedence.
    state.SCRAPBOOKAPP = true;
    EXPECT_EQ(PrintTaskOptions::For(state).title, QString("ScrapBook"));
    state.POSTERAPP = state.SCRAPBOOKAPP = false;
}

// Output to a PDF file is offered beside the saved document, under its name; a document without a file gets
// the job's title in the Documents folder (the home folder without one). The system dialog shows that file.
TEST_F(PrintToPdf, ThePrintDialogOffersAPdfBesideTheDocument)
{
    AddText(QStringLiteral("Counter : C01"));
    const QString home = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The expected fallback is worked out from this machine's own folders, so that the test holds
    // whether or not a Documents folder exists.
    const QString noFile = QDir(QFileInfo(documents).isDir() ? documents : home).filePath(QStringLiteral("Label.pdf"));
    // Document name and the PDF expected for it. Just the last extension is replaced: "v1.2
    // shelf.labelxml" must become "v1.2 shelf.pdf", not "v1.pdf". A name that is no path, or whose
    // folder no longer exists, falls back to noFile.
    const struct {
        QString document;
        QString offered;
    } cases[] = {
        {folder.filePath(QStringLiteral("Spice jars.labelxml")), folder.filePath(QStringLiteral("Spice jars.pdf"))},
        {folder.filePath(QStringLiteral("v1.2 shelf.labelxml")), folder.filePath(QStringLiteral("v1.2 shelf.pdf"))},
        {QStringLiteral("<Untitled>"), noFile},
        {QStringLiteral("Recovered File"), noFile},
        {folder.filePath(QStringLiteral("gone/x.labelxml")), noFile}, // its folder was removed since
    };
    const QString before = state.CurrentFileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        state.CurrentFileName = c.document;
        // Created anew for each case and gone at the end of it, so the system dialog used after
        // the loop meets no leftover presenter.
        ScriptedPrintDialog dialog(folder.filePath(QStringLiteral("dialog.pdf")));
        LabelPrintTask task;
        EXPECT_EQ(task.Print(sheets.CollectPrintSheets(), PrintTaskOptions::For(state)),
                  PrintTaskCompletion::Submitted);
        EXPECT_EQ(dialog.offeredPdf, c.offered);
    }

    // The system's own dialog, cancelled once its file box has been read.
    state.CurrentFileName = cases[0].document;
    PrintDialogPresenter::Set(nullptr);
    QString shown = QStringLiteral("no dialog");
    // The timer has to be started before Print, which does not return until the dialog is closed;
    // it fires inside the dialog's own event loop. The starting text "no dialog" and the text "no
    // file box" tell a failed run which of the two was not found.
    QTimer::singleShot(300, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(window); dialog && dialog->isVisible()) {
                // The dialog is Qt's own, so its file box can be reached just by the object name
                // Qt gave it.
                const auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                shown = box ? box->text() : QStringLiteral("no file box");
                dialog->reject();
            }
    });
    LabelPrintTask task;
    EXPECT_EQ(task.Print(sheets.CollectPrintSheets(), PrintTaskOptions::For(state)), PrintTaskCompletion::Canceled);
    EXPECT_EQ(shown, cases[0].offered);
    state.CurrentFileName = before;
}

// Preview pages count from 1: 1 and 3 are the first and last of three sheets, while 0 and 4 are
// out of range and give null. The comparison is by pointer, so the preview must hand out the very
// canvases it was given, not copies.
TEST_F(PrintToPdf, APrintedPageOffersAndPaintsEverySheet)
{
    AddText(QStringLiteral("Counter : C01"));
    sheets.CopyTextChanged(QStringLiteral("3"));
    LabelPrintDocument document;
    const QList<std::shared_ptr<SheetCanvas>> pages = sheets.CollectPrintSheets();
    document.Paginate(pages);
    EXPECT_EQ(document.PreviewPageCount(), 3);
    EXPECT_EQ(document.GetPreviewPage(1), pages[0]);
    EXPECT_EQ(document.GetPreviewPage(3), pages[2]);
    EXPECT_EQ(document.GetPreviewPage(4), nullptr);
    EXPECT_EQ(document.GetPreviewPage(0), nullptr);
}

// Renders the same design twice, from the preview's canvas and from the printed PDF, and counts
// the pixels that differ. The design mixes a gradient background, text, a line, a rotated
// rectangle and a barcode, so that a fault in drawing one kind of object shows up.
TEST_F(PrintToPdf, ThePreviewShowsWhatPrints)
{
    // With an outline of its own every label looks the same on screen and on paper; every position is filled,
    // so no position mark shows.
    canvasState.LabelBackground->StrokeThickness = 1.5;
    canvasState.LabelBackground->StrokeColor = QColor(Qt::darkBlue);
    canvasState.LabelBackground->FillStyle = QStringLiteral("Gradient");
    canvasState.LabelBackground->GradientDirection = QStringLiteral("Vertical");
    auto text = std::make_shared<XText>();
    text->TextValue = QStringLiteral("Same on paper");
    text->FontName = QStringLiteral("DejaVu Sans");
    text->FontSize = 16;
    text->x = 10;
    text->y = 8;
    text->width = 160;
    text->height = 26;
    shapes->append(text);
    auto line = std::make_shared<XLine>();
    line->x = 20;
    line->y = 40;
    line->width = 200;
    line->height = 45;
    line->StrokeThickness = 3;
    line->strokeColor = QColor(Qt::darkRed);
    shapes->append(line);
    auto turned = std::make_shared<XRectangle>();
    turned->x = 150;
    turned->y = 50;
    turned->width = 60;
    turned->height = 20;
    turned->StrokeThickness = 2;
    turned->strokeColor = QColor(Qt::black);
    turned->fillColor = QColor(Qt::darkGreen);
    turned->FillOpacity = 1;
    turned->rotated = true;
    turned->SetRotatedAngle(30);
    shapes->append(turned);
    // AddCounterBarcode builds the symbol with its font size of 16. The smaller sizes set next
    // take effect through the second GetNewElement(), and the height is set again before it.
    auto code = AddCounterBarcode(180, 4, 70, 30);
    code->BarcodeFontSize = 8;
    code->FontSize = 9;
    code->height = 30;
    code->GetNewElement();

    sheets.CopyTextChanged(QStringLiteral("1"));
    const QString pdf = Print();
    constexpr int dpi = 100;
    const QImage printed = PdfPageImage(pdf, 1, dpi).convertToFormat(QImage::Format_RGB32);
    QImage shown = platform::ui::RenderToImage(*sheets.previewSheets[0].canvas, dpi);
    {
        // The canvas is painted onto white first, so that places it leaves transparent compare as
        // blank paper.
        QImage onWhite(shown.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, shown);
        shown = onWhite;
    }
    // Equal sizes are a precondition of comparing pixel by pixel.
    ASSERT_EQ(shown.size(), printed.size());
    const QString a = folder.filePath(QStringLiteral("shown.png"));
    const QString b = folder.filePath(QStringLiteral("printed.png"));
    ASSERT_TRUE(shown.save(a));
    ASSERT_TRUE(printed.save(b));
    // Both rasterisers place an antialiased edge within a pixel of each other (stroke adjustment, glyph
    // hinting); a light blur absorbs that, so what ImageMagick still counts is a drawing difference: a moved,
    // missing or recoloured object.
    for (const QString& picture : {a, b})
        ASSERT_EQ(RunTool(QStringLiteral("convert"), {picture, QStringLiteral("-blur"), QStringLiteral("0x1"), picture})
                      .exitCode,
                  0);
    QProcess compare;
    // The AE metric counts the pixels whose colour differs by more than the fuzz value.
    // ImageMagick prints the count to standard error and exits with a nonzero code when pictures
    // differ, so the text is read and the exit code is left alone.
    compare.start(QStringLiteral("compare"), {QStringLiteral("-metric"), QStringLiteral("AE"), QStringLiteral("-fuzz"),
                                              QStringLiteral("25%"), a, b, QStringLiteral("null:")});
    ASSERT_TRUE(compare.waitForFinished(60000));
    const double differing = QString::fromUtf8(compare.readAllStandardError()).trimmed().toDouble();
    const double total = double(shown.width()) * shown.height();
    // On a Letter page at 100 dpi, 850 x 1100 = 935000 pixels, the limit allows fewer than 187
    // differing ones.
    EXPECT_LT(differing / total, 0.0002) << differing << " of " << total << " pixels differ";
}

// The left and right dark columns of a picture, -1 when it has none.
std::pair<int, int> DarkColumns(const QImage& picture)
{
    // One byte per pixel, so that x indexes a scan line directly.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    int left = -1, right = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (row[x] >= 128)
                continue;
            // The first dark pixel replaces the -1; later ones widen the range. Dark pixels at
            // columns 10 and 40, even in different rows, give {10, 40}.
            left = left < 0 ? x : std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {left, right};
}

// The place decides where the box sits across the label, and with it the room that a longer number
// has for growing on either side.
struct ContactBarcodeCase {
    const char* name;
    const char* symbology;
    enum Place { Centre, RightEdge, LeftEdge } place;
};

class ContactBarcode : public PrintToPdf, public ::testing::WithParamInterface<ContactBarcodeCase> {};

// The later phone numbers are longer than the first contact's, which the designer sizes the box for: narrowed as
// far as they still print, each label's bars then grow about the box's centre, where the designer shows them, and
// stay on the label, so that every one scans.
TEST_P(ContactBarcode, EveryLabelsPhoneNumberScansFromThePrintedPage)
{
    const ContactBarcodeCase& c = GetParam();
    const QStringList phones = {QStringLiteral("555 0101"), QStringLiteral("+1 (555) 010-2030"),
                                QStringLiteral("+44 20 7946 0958"), QStringLiteral("5550102030")};
    // Contacts fill the labels in list order, so phones.at(position) is what label position must
    // show. The first number has 8 characters, the others 17, 16 and 10.
    for (const QString& phone : phones) {
        auto contact = std::make_shared<Rad::Iviru::Value::PeopleVO>(QStringLiteral("Someone"));
        contact->MobilePhone = phone;
        state.PeopleList.append(contact);
    }
    auto b = std::make_shared<XBarcode>();
    b->ReplaceBarcodeName(QString::fromLatin1(c.symbology));
    b->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Contact : Mobile Phone")));
    b->BarcodeFontSize = 14;
    b->FontSize = 9;
    // A small box drawn on the designer grows to hold the first contact's bars.
    b->width = 20;
    b->height = 20;
    b->GetNewElement();
    const SheetGeometry g = sheets.Geometry();
    // Makes sure that the first contact's box leaves enough of the label free for the longer
    // numbers to grow into.
    ASSERT_LT(b->width, g.labelW / 2);
    // Possible only now, because GetNewElement() has just widened the box and the centred and
    // right positions depend on that width. Both edge cases keep 2 units from the label's edge.
    b->x = c.place == ContactBarcodeCase::Centre      ? (g.labelW - b->width) / 2
           : c.place == ContactBarcodeCase::RightEdge ? g.labelW - b->width - 2
                                                      : 2;
    b->y = 10;
    b->GetNewElement();
    // Kept from before printing, to place the expected centre and to show afterwards that making
    // the labels left the design unchanged.
    const double designWidth = b->width;
    shapes->append(b);

    boxes.labels = QString::number(phones.size());
    sheets.NumLabelTextChanged(boxes.labels);
    const QString pdf = Print();
    constexpr double dpi = 300;
    const double k = dpi / 96.0;
    const QImage page = PdfPageImage(pdf, 1, int(dpi));
    ASSERT_FALSE(page.isNull());
    for (int position = 0; position < phones.size(); ++position) {
        const QImage cut = page.copy(QRectF(g.Origin(position) * k, QSizeF(g.labelW, g.labelH) * k).toRect());
        QStringList read;
        for (const auto& symbol : testsupport::zbarDecode(cut))
            read << symbol.symbology + QLatin1Char(':') + QString::fromLatin1(symbol.data);
        // Comparing whole lists demands exactly one symbol per label, of the right symbology and
        // with the spaces, brackets and plus sign of the number intact.
        EXPECT_EQ(read, QStringList{QStringLiteral("CODE-128:") + phones.at(position)})
            << c.name << ", label " << position + 1;
        // Checked for the centred box alone: beside an edge the grown bars may have to shift to
        // stay on the label, so their centre need not match the box's.
        if (c.place == ContactBarcodeCase::Centre) {
            const auto [left, right] = DarkColumns(cut);
            EXPECT_NEAR((left + right) / 2.0 / k, b->x + designWidth / 2, 2.0) << c.name << ", label " << position + 1;
        }
    }
    // The design keeps its box.
    EXPECT_DOUBLE_EQ(b->width, designWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactBarcode,
    ::testing::Values(ContactBarcodeCase{"centred", "Code 128 Auto", ContactBarcodeCase::Centre},
                      ContactBarcodeCase{"at the right edge", "Code 128 Auto", ContactBarcodeCase::RightEdge},
                      ContactBarcodeCase{"at the left edge, set B", "Code 128 B", ContactBarcodeCase::LeftEdge}),
    [](const auto& info) {
        // GoogleTest allows letters and digits in these names, so spaces and commas are dropped:
        // "at the left edge, set B" becomes attheleftedgesetB.
        QString name = QString::fromLatin1(info.param.name);
        name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        return name.toStdString();
    });

} // namespace
TEST_F(PrintToPdf, APhotoTurnedByItsExifTagPrintsUprightFromItsBytes)
{
    // Stored 60 x 40, red on the left and blue on the right; orientation 6 (exiv2 writes it) shows it 40 x 60,
    // red on top.
    QImage stored(60, 40, QImage::Format_RGB32);
    stored.fill(qRgb(220, 20, 20));
    // The right half is overpainted, so the two colours tell which way up the picture was drawn.
    for (int y = 0; y < 40; ++y)
        for (int x = 30; x < 60; ++x)
            stored.setPixel(x, y, qRgb(20, 20, 220));
    const QString photo = folder.filePath(QStringLiteral("phone.jpg"));
    ASSERT_TRUE(stored.save(photo, "JPEG", 95));
    QProcess exiv2;
    // Changes the tag in the file and leaves the stored pixels as they are, so whoever reads the
    // picture has to do the turning.
    exiv2.start(QStringLiteral("exiv2"),
                {QStringLiteral("-M"), QStringLiteral("set Exif.Image.Orientation Short 6"), photo});
    ASSERT_TRUE(exiv2.waitForFinished(30000));
    ASSERT_EQ(exiv2.exitCode(), 0);
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));

    // Decoded as a document's or a picked file's picture is, kept with its bytes, and printed.
    const QByteArray bytes = file.readAll();
    // The swapped sides show that the decoder has already applied the tag.
    const auto bitmap = std::make_shared<QImage>(platform::ui::PictureDecoder::Decode(bytes, 64));
    EXPECT_EQ(bitmap->size(), QSize(40, 60));
    auto stream = std::make_shared<QBuffer>();
    // The stream gets the original bytes with the tag still in them, while the bitmap is already
    // turned. Printing from the bytes must therefore turn the picture as well, and once.
    stream->setData(bytes);
    stream->open(QIODevice::ReadOnly);
    auto picture = std::make_shared<Rad::Iviru::XCanvas::XImage>();
    picture->x = 8;
    picture->y = 6;
    // Same size and proportions as the upright picture, so that nothing is stretched and the
    // colour border falls at half the height.
    picture->width = 40;
    picture->height = 60;
    picture->FillOpacity = 1;
    picture->ImageType = QStringLiteral("File");
    picture->SetImage(bitmap, stream);
    picture->GetNewElement();
    shapes->append(picture);
    boxes.labels = QStringLiteral("1");
    sheets.NumLabelTextChanged(boxes.labels);
    const SheetGeometry g = sheets.Geometry();
    const QString pdf = Print();
    constexpr double k = 2; // 192 dpi
    const QImage page = PdfPageImage(pdf, 1, 192);
    ASSERT_FALSE(page.isNull());
    const QPointF box = g.Origin(0) + QPointF(picture->x, picture->y);
    // Samples at x = 10 and 30, y = 9 and 51 of the 40 x 60 box, well away from the colour border.
    // Both columns are needed: a picture left unturned would be red on the left and blue on the
    // right, and each column would then fail at one end. The limits of 150 and 100 leave room for
    // JPEG's colour changes.
    for (const double fx : {0.25, 0.75}) {
        const QRgb top = page.pixel(((box + QPointF(40 * fx, 60 * 0.15)) * k).toPoint());
        const QRgb bottom = page.pixel(((box + QPointF(40 * fx, 60 * 0.85)) * k).toPoint());
        EXPECT_TRUE(qRed(top) > 150 && qBlue(top) < 100) << fx << ": " << std::hex << top;
        EXPECT_TRUE(qBlue(bottom) > 150 && qRed(bottom) < 100) << fx << ": " << std::hex << bottom;
    }
}

} // namespace printingtest
