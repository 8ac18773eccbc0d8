// The stand-alone printing page: the design's outlines at every position of the sheet, the print task titled
// "Invoice", and a tap that leaves only after the print dialog has returned.
#include "PdfTools.h"
#include "PreviewFixtures.h"

#include "canvas/XRectangle.h"
#include "printing/PrintingPage.h"

#include <QApplication>

namespace printingtest {
namespace {

class PrintingPageTest : public PreviewTest {};

// The sheet has 10 rows of 3 columns, so a design of one box and one text gives 2 × 30 = 60
// children. Box and text get different checks: the box must come out dark at its place on the
// paper, and the text value "hidden" must not be found among the words of the PDF.
TEST_F(PrintingPageTest, EveryPositionGetsTheDesignAsPlainShapes)
{
    state.PageVO->Rows = 10;
    state.PageVO->Columns = 3;
    auto box = std::make_shared<XRectangle>();
    box->x = 10;
    box->y = 10;
    box->width = 60;
    box->height = 40;
    box->StrokeThickness = 2;
    box->strokeColor = QColor(Qt::black);
    box->fillColor = QColor(Qt::black);
    shapes->append(box);
    AddText(QStringLiteral("Enter from Keyboard"), 100, 10, 80, 30)->TextValue = QStringLiteral("hidden");

    PrintingPage page;
    page.ShapeList = shapes;
    const std::shared_ptr<SheetCanvas> sheet = page.MakeNewCanvasPage();
    EXPECT_EQ(sheet->Width(), 8.5 * 96);
    EXPECT_EQ(sheet->Children().Count(), 60); // two objects at each of 30 positions

    const QString pdf = folder.filePath(QStringLiteral("plain.pdf"));
    PrintTaskOptions options = PrintingPage::TaskOptions();
    EXPECT_EQ(options.title, QStringLiteral("Invoice"));
    ASSERT_EQ(PrintToPdf({sheet}, options, pdf), PrintTaskCompletion::Submitted);
    // A text prints as its box, never as its text.
    for (const PdfWord& word : PdfWords(pdf))
        EXPECT_NE(word.text, QStringLiteral("hidden"));
    // Rendered at 96 dpi, one pixel equals one canvas unit, so label positions in inches times 96
    // can be used directly as pixel coordinates.
    const QImage printed = PdfPageImage(pdf, 1, 96);
    ASSERT_FALSE(printed.isNull());
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double x =
                (state.PageVO->LeftMargin + column * (state.LabelVO->Width + state.LabelVO->HorizontalSpace)) * 96;
            const double y =
                (state.PageVO->TopMargin + row * (state.LabelVO->Height + state.LabelVO->VerticalSpace)) * 96;
            // The box covers 10 to 70 across and 10 to 50 down, so (40, 30) is its centre, well
            // away from edges that rounding could shift.
            EXPECT_LT(qGray(printed.pixel(int(x + 40), int(y + 30))), 60) << row << "," << column;
        }
    }
}

TEST_F(PrintingPageTest, ATapLeavesOnlyAfterThePrintDialogReturned)
{
    frame = std::make_unique<platform::Frame>();
    // A first page is put into the frame so that the printing page has something to go back to
    // when it is left.
    frame->Navigate(platform::PageType{QStringLiteral("Designer"), [] { return new platform::Page(); }});
    frame->show();
    PdfPrintDialog dialog(folder.filePath(QStringLiteral("invoice.pdf")));
    PrintingPage* printing = nullptr;
    bool stayed = false;
    // Taps Cancel while the print request is still being handled and notes whether the page
    // remained. The result is kept in a variable and checked after the event loop has run.
    dialog.during = [&] {
        printing = qobject_cast<PrintingPage*>(frame->Content());
        printing->Cancel_Tapped();
        stayed = frame->Content() == printing;
    };
    frame->Navigate(platform::PageType::Of<PrintingPage>(QString::fromLatin1(PrintingPage::TypeName)));
    // The request arrives through the event loop. The limit of 20 rounds makes a page that never
    // asks fail at the next assertion instead of hanging the run.
    for (int i = 0; i < 20 && dialog.requests == 0; ++i)
        QApplication::processEvents();
    ASSERT_EQ(dialog.requests, 1);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(printing->hasShownPrintUI);
    EXPECT_EQ(PdfPageCount(dialog.pdf), 1);
    // The same tap as before, now that the dialog has returned, must leave the page.
    printing->Cancel_Tapped();
    EXPECT_NE(frame->Content(), printing);
}

} // namespace
} // namespace printingtest
