#pragma once
// Shared set-up of the preview page tests: a print dialog that prints to a PDF file, the page shown in a frame
// above a stand-in for the designer, and barcode objects whose values step from label to label.

#include "SheetFixtures.h"

#include "canvas/XBarcode.h"
#include "platform/Frame.h"
#include "printing/PreviewPage.h"
#include "printing/PrintTask.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace printingtest {

// Accepts every print request into a PDF file; `during` runs while the dialog is up.
class PdfPrintDialog : public PrintDialogPresenter {
public:
    explicit PdfPrintDialog(QString output);
    ~PdfPrintDialog() override;
    bool Exec(QPrinter& printer, int pageCount, QWidget* parent, const QString& pdfFileName) override;

    QString pdf;
    QString offeredPdf; // the file the last request offered
    int requests = 0;
    std::function<void()> during;
};

// A Code 128 barcode of counter C01, or of another text type, at (x, y) of the label.
std::shared_ptr<XBarcode> MakeBarcode(const QString& textType, double x, double y, double w, double h,
                                      const QString& symbology = QStringLiteral("Code 128 Auto"));

class PreviewTest : public SheetTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Shows the preview page for `shapes` in a frame above a blank first page.
    PreviewPage& ShowPreview();

    QTemporaryDir folder;
    std::unique_ptr<platform::Frame> frame;
    PreviewPage* page = nullptr;
};

} // namespace printingtest
