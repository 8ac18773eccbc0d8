/*
 * Fixtures that let preview tests print without a real dialog and run the page inside a live
 * frame. PdfPrintDialog registers itself as the presenter for its lifetime, while PreviewTest puts
 * the test's shapes into the shared canvas state before a test and takes them out afterwards.
 */
#include "PreviewFixtures.h"

#include "app/state/BarcodeFontRegistration.h"
#include "platform/Page.h"

#include <QApplication>

namespace printingtest {

PdfPrintDialog::PdfPrintDialog(QString output) : pdf(std::move(output))
{
    PrintDialogPresenter::Set(this);
}

PdfPrintDialog::~PdfPrintDialog()
{
    // Clears the presenter rather than restoring an earlier one, so two of these must not overlap.
    PrintDialogPresenter::Set(nullptr);
}

bool PdfPrintDialog::Exec(QPrinter& printer, int, QWidget*, const QString& pdfFileName)
{
    ++requests;
    offeredPdf = pdfFileName;
    // The hook runs before the printer is redirected and before the request is accepted.
    if (during)
        during();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
}

std::shared_ptr<XBarcode> MakeBarcode(const QString& textType, double x, double y, double w, double h,
                                      const QString& symbology)
{
    auto b = std::make_shared<XBarcode>();
    b->fillColor = QColor(Qt::white);
    b->BarcodeFontSize = 16;
    b->x = x;
    b->y = y;
    b->width = w;
    b->height = h;
    b->ReplaceBarcodeName(symbology);
    b->ReplaceTextType(std::make_shared<Rad::Iviru::Value::TextTypeVO>(textType));
    // The default Code 39 it started as grew the box; this symbology is drawn into the box asked for.
    b->width = w;
    b->height = h;
    b->GetNewElement();
    return b;
}

void PreviewTest::SetUpTestSuite()
{
    Rad::Iviru::Util::RegisterPackagedBarcodeFonts(Rad::Iviru::Util::PackagedFontsFolder());
}

void PreviewTest::SetUp()
{
    SheetTest::SetUp();
    canvasState.XShapeList = shapes;
}

void PreviewTest::TearDown()
{
    // The frame goes first, while the canvas state still holds the shapes.
    frame.reset();
    QApplication::processEvents();
    canvasState.XShapeList.reset();
    SheetTest::TearDown();
}

PreviewPage& PreviewTest::ShowPreview()
{
    frame = std::make_unique<platform::Frame>();
    frame->resize(1200, 900);
    // Gives the preview a page to go back to.
    frame->Navigate(platform::PageType{QStringLiteral("Designer"), [] { return new platform::Page(); }});
    frame->show();
    frame->Navigate(platform::PageType::Of<PreviewPage>(QString::fromLatin1(PreviewPage::TypeName)));
    page = qobject_cast<PreviewPage*>(frame->Content());
    // Loading needs the event loop; this runs at most 20 rounds and stops early once the page is
    // loaded.
    for (int i = 0; i < 20 && page && !page->IsLoaded(); ++i)
        QApplication::processEvents();
    return *page;
}

} // namespace printingtest
