/*
 * Turns a list of sheet canvases into a print job, or a PDF, through the system print dialog. The
 * job options are applied to the printer once before the dialog and again after it is accepted,
 * because the dialog works on the same printer and may change its paper. The sheets are then
 * painted one by one, each scaled from canvas units to device pixels. A job that starts here ends
 * in Complete, which reports the outcome and clears the running flag.
 */
#include "printing/PrintTask.h"

#include "app/state/XSingleton.h"
#include "platform/ui/RenderTarget.h"
#include "printing/MediaSize.h"
#include "printing/SheetGeometry.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace Rad::Iviru::XCanvas {

// Abandoned and Canceled share the closing return, so a job without sheets reads as cancelled to
// the user.
QString PrintStatusText(PrintTaskCompletion completion)
{
    switch (completion) {
    case PrintTaskCompletion::Submitted: return QStringLiteral("Status : Print Job Submitted to Printer");
    case PrintTaskCompletion::Failed: return QStringLiteral("Status : Print Job has Failed");
    case PrintTaskCompletion::Abandoned:
    case PrintTaskCompletion::Canceled: break;
    }
    return QStringLiteral("Status : Print Job Cancelled");
}

// Without a LabelVO the orientation keeps its default; without a PageVO there is neither a media
// size nor sheet inches, and the paper is left to the printer.
PrintTaskOptions PrintTaskOptions::For(const Util::XSingleton& state)
{
    PrintTaskOptions options;
    options.title = state.SCRAPBOOKAPP ? QStringLiteral("ScrapBook")
                    : state.POSTERAPP  ? QStringLiteral("Poster")
                                       : QStringLiteral("Label");
    if (state.LabelVO && SheetGeometry::IsLandscape(*state.LabelVO))
        options.orientation = QPageLayout::Landscape;
    if (state.PageVO) {
        options.mediaSize = MediaSize::For(*state.PageVO);
        options.sheetInches = QSizeF(state.PageVO->Width, state.PageVO->Height);
    }
    options.pdfFileName = SuggestedPdfFile(state.CurrentFileName, options.title);
    return options;
}

// Only the last suffix is replaced: /home/u/cards.v2.lbl suggests /home/u/cards.v2.pdf. A name
// without a path, or one whose folder is gone, falls back to the title in the documents folder, or
// in the home folder if that is missing.
QString PrintTaskOptions::SuggestedPdfFile(const QString& documentFile, const QString& title)
{
    // A saved document has a path; "<Untitled>" and "Recovered File" have none.
    const QFileInfo document(documentFile);
    if (document.isAbsolute() && !document.completeBaseName().isEmpty() && document.absoluteDir().exists())
        return document.absoluteDir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(title + QStringLiteral(".pdf"));
}

void PrintTaskOptions::ApplyTo(QPrinter& printer) const
{
    printer.setDocName(title);
    printer.setDuplex(QPrinter::DuplexNone);
    // Full page puts the painter's origin at the corner of the paper instead of the printable
    // area, so the sheet's own coordinates match the paper.
    printer.setFullPage(true);
    std::optional<QPageSize> paper = mediaSize;
    // A PDF can have any page size, so a sheet without a known media size gets its exact inches. A
    // print queue keeps its own paper in that case.
    if (!paper && printer.outputFormat() == QPrinter::PdfFormat && sheetInches.width() > 0 && sheetInches.height() > 0)
        paper = QPageSize(sheetInches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    if (paper)
        printer.setPageSize(*paper);
    printer.setPageOrientation(orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void PrintTaskOptions::ApplyAfterDialog(QPrinter& printer) const
{
    // Tested again here because the user can switch between a queue and a file in the dialog.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
    std::optional<QPageSize> paper = mediaSize;
    if (!paper && toFile && sheetInches.width() > 0 && sheetInches.height() > 0)
        paper = QPageSize(sheetInches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    if (!paper)
        return;
    if (!toFile) {
        const QPageSize chosen = printer.pageLayout().pageSize();
        // With a Letter template and an A4 queue default, A4 or Letter chosen in the dialog both
        // give Letter, while Legal is kept along with the dialog's orientation and margins.
        const QPageSize queueDefault = QPrinterInfo(printer).defaultPageSize();
        // Neither the queue's default nor the template's: the user picked it in the dialog.
        if (!chosen.isEquivalentTo(queueDefault) && !chosen.isEquivalentTo(*paper))
            return;
    }
    printer.setPageSize(*paper);
    printer.setPageOrientation(orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

PrintSheets PrintSheets::Of(const QList<std::shared_ptr<SheetCanvas>>& pages)
{
    PrintSheets sheets;
    sheets.count = int(pages.size());
    // The list is captured by value, so the canvases stay alive as long as the function does. Null
    // entries are skipped here but still included in count.
    sheets.each = [pages](const Paint& paint) {
        for (const std::shared_ptr<SheetCanvas>& page : pages) {
            if (page && !paint(page))
                return false;
        }
        return true;
    };
    return sheets;
}

// Page numbers start at 1; any number outside the list gives null.
std::shared_ptr<SheetCanvas> LabelPrintDocument::GetPreviewPage(int k) const
{
    if (k < 1 || k > printPages.size())
        return nullptr;
    return printPages.at(k - 1);
}

bool LabelPrintDocument::AddPages(QPagedPaintDevice& device) const
{
    return AddPages(device, PrintSheets::Of(printPages));
}

// Fails when the painter can't start, a new page is refused or the painter can't finish. A false
// from the callback ends the walk, so later sheets aren't painted.
bool LabelPrintDocument::AddPages(QPagedPaintDevice& device, const PrintSheets& sheets)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double sx = device.logicalDpiX() / CanvasUnitsPerInch;
    const double sy = device.logicalDpiY() / CanvasUnitsPerInch;
    bool first = true;
    const bool painted = !sheets.each || sheets.each([&](const std::shared_ptr<SheetCanvas>& page) {
        // Starting the painter already opens the first page, so a new one is asked for only from
        // the second sheet on. Asking every time would put a blank page in front.
        if (!first && !device.newPage())
            return false;
        first = false;
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        platform::ui::RenderElement(painter, *page, QRectF(0, 0, page->Width() * sx, page->Height() * sy));
        return true;
    });
    // end() stands first so that it runs even when painting failed.
    return painter.end() && painted;
}

namespace {

class QtPrintDialogPresenter : public PrintDialogPresenter {
public:
    bool Exec(QPrinter& printer, int pageCount, QWidget* parent, const QString& pdfFileName) override
    {
        QPrintDialog dialog(&printer, parent);
        // Every sheet is always printed; copies, paper, orientation, duplex, pages per sheet and colour are the
        // dialog's and the print system's business.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                          | QAbstractPrintDialog::PrintCollateCopies);
        dialog.setMinMax(1, std::max(1, pageCount));
        // The dialog's own suggestion is the job's title in the home folder. Only the box's text is set: the
        // printer's output file stays unset, so a print queue stays the dialog's first choice.
        if (auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            fileName && !pdfFileName.isEmpty())
            fileName->setText(QDir::toNativeSeparators(pdfFileName));
        return dialog.exec() == QDialog::Accepted;
    }
};

// One slot shared by Set and Current; being a local static, it is ready whenever either is first
// called.
PrintDialogPresenter*& presenterSlot()
{
    static PrintDialogPresenter* presenter = nullptr;
    return presenter;
}

} // namespace

// The presenter isn't owned and must outlive its use here. Null brings back the Qt dialog.
void PrintDialogPresenter::Set(PrintDialogPresenter* presenter)
{
    presenterSlot() = presenter;
}

PrintDialogPresenter& PrintDialogPresenter::Current()
{
    static QtPrintDialogPresenter qtPresenter;
    return presenterSlot() ? *presenterSlot() : qtPresenter;
}

// The status goes out before the flag is cleared, so a SetStatus handler still sees the job as
// ongoing.
PrintTaskCompletion LabelPrintTask::Complete(PrintTaskCompletion completion)
{
    if (SetStatus)
        SetStatus(PrintStatusText(completion));
    printOngoing = false;
    return completion;
}

PrintTaskCompletion LabelPrintTask::Print(const QList<std::shared_ptr<SheetCanvas>>& canvasPages,
                                          const PrintTaskOptions& options, QWidget* parent)
{
    return Print(PrintSheets::Of(canvasPages), options, parent);
}

PrintTaskCompletion LabelPrintTask::Print(const PrintSheets& sheets, const PrintTaskOptions& options, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    options.ApplyTo(printer);
    // Set before the dialog opens, since a modal dialog keeps handling events and other code can
    // run meanwhile.
    printOngoing = true;
    if (!PrintDialogPresenter::Current().Exec(printer, sheets.count, parent, options.pdfFileName))
        return Complete(PrintTaskCompletion::Canceled);
    // Submitting begins once Print is pressed, not while the user is still choosing in the dialog.
    if (SetStatus)
        SetStatus(QStringLiteral("Status : Submitting Print Job..."));
    options.ApplyAfterDialog(printer);
    return PrintOn(printer, sheets);
}

PrintTaskCompletion LabelPrintTask::PrintOn(QPrinter& printer, const QList<std::shared_ptr<SheetCanvas>>& canvasPages)
{
    return PrintOn(printer, PrintSheets::Of(canvasPages));
}

// Can be called without Print, on a printer that is already set up, so it sets the running flag
// itself.
PrintTaskCompletion LabelPrintTask::PrintOn(QPrinter& printer, const PrintSheets& sheets)
{
    printOngoing = true;
    // Checked before painting, because starting a painter on the printer would already begin a job
    // with a blank page.
    if (sheets.count == 0)
        return Complete(PrintTaskCompletion::Abandoned);
    // The printer's state is read after the painter has ended, to catch an error that the painting
    // calls didn't return.
    if (!LabelPrintDocument::AddPages(printer, sheets) || printer.printerState() == QPrinter::Error)
        return Complete(PrintTaskCompletion::Failed);
    return Complete(PrintTaskCompletion::Submitted);
}

} // namespace Rad::Iviru::XCanvas
