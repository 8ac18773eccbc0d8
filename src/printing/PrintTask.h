#pragma once
// Printing the built sheets through the system print dialog: the task's title and options from the current
// template, one page per sheet painted when the printer reaches it, and the status line of the outcome.

#include "printing/SheetCanvas.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace Rad::Iviru::Util {
class XSingleton;
}

namespace Rad::Iviru::XCanvas {

enum class PrintTaskCompletion { Abandoned, Canceled, Failed, Submitted };

// "Status : Print Job Submitted to Printer" and its siblings.
QString PrintStatusText(PrintTaskCompletion completion);

// What a print task asks of the printer.
struct PrintTaskOptions {
    QString title; // "ScrapBook", "Poster" or "Label"
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::optional<QPageSize> mediaSize; // none: the printer's own
    QSizeF sheetInches; // the template's sheet as stored, for output without a printer default
    // Offered for output to a PDF file: beside the document under its name, else in the Documents folder.
    QString pdfFileName;

    static PrintTaskOptions For(const Util::XSingleton& state);
    // The PDF file offered for a document file ("<Untitled>" or another name without a folder: `title`.pdf in
    // the Documents folder, or the home folder without one).
    static QString SuggestedPdfFile(const QString& documentFile, const QString& title);
    // Title, one-sided, high quality, orientation and paper; the colour mode is left to the printer. For PDF
    // output a sheet without a named paper gets a paper of its own size.
    void ApplyTo(QPrinter& printer) const;
    // The print dialog sets the queue's default paper: the template's paper is set again unless the user chose
    // another one there. Output to a file always takes the sheet's own paper.
    void ApplyAfterDialog(QPrinter& printer) const;
};

// The sheets to print: how many, and a walk that builds each in turn and hands it on (false when stopped).
struct PrintSheets {
    using Paint = std::function<bool(const std::shared_ptr<SheetCanvas>&)>;
    int count = 0;
    std::function<bool(const Paint&)> each;

    static PrintSheets Of(const QList<std::shared_ptr<SheetCanvas>>& pages);
};

// The pages handed to the print system: the sheets in order, painted on demand.
class LabelPrintDocument {
public:
    void Paginate(const QList<std::shared_ptr<SheetCanvas>>& canvasPages) { printPages = canvasPages; }
    int PreviewPageCount() const { return int(printPages.size()); }
    // Page k from 1; none outside the pages.
    std::shared_ptr<SheetCanvas> GetPreviewPage(int k) const;
    // Paints every page onto the device, one device page per sheet, true to size from the paper's top-left
    // corner; false when the device cannot be painted on.
    bool AddPages(QPagedPaintDevice& device) const;
    static bool AddPages(QPagedPaintDevice& device, const PrintSheets& sheets);

    QList<std::shared_ptr<SheetCanvas>> printPages;
};

// Shows the system print dialog for a printer; tests install a scripted one.
class PrintDialogPresenter {
public:
    virtual ~PrintDialogPresenter() = default;
    // true when the user chose to print (the printer then holds the choices). `pdfFileName` is the file offered
    // for output to PDF.
    virtual bool Exec(QPrinter& printer, int pageCount, QWidget* parent, const QString& pdfFileName) = 0;
    // Installs a presenter (not owned); nullptr restores the Qt one.
    static void Set(PrintDialogPresenter* presenter);
    static PrintDialogPresenter& Current();
};

class LabelPrintTask {
public:
    // Asks the print dialog for a printer and prints the sheets; the status text goes to SetStatus.
    PrintTaskCompletion Print(const PrintSheets& sheets, const PrintTaskOptions& options, QWidget* parent = nullptr);
    PrintTaskCompletion Print(const QList<std::shared_ptr<SheetCanvas>>& canvasPages, const PrintTaskOptions& options,
                              QWidget* parent = nullptr);
    // Prints on a printer already set up (a queue or a PDF file), without a dialog.
    PrintTaskCompletion PrintOn(QPrinter& printer, const PrintSheets& sheets);
    PrintTaskCompletion PrintOn(QPrinter& printer, const QList<std::shared_ptr<SheetCanvas>>& canvasPages);

    bool printOngoing = false;
    std::function<void(const QString&)> SetStatus;

private:
    PrintTaskCompletion Complete(PrintTaskCompletion completion);
};

} // namespace Rad::Iviru::XCanvas
