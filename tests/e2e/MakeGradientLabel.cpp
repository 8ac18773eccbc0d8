// Writes the document of the sheet panels' end-to-end test: a letter sheet of 2 x 2 labels of 3 x 2 inches,
// half an inch from the edges, whose page background is a horizontal gradient from gold to navy, saved by the
// designer page's own Save command. Usage: make_gradient_label OUT.labelxml
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"
#include "support/DesignerDocuments.h"

#include <QApplication>

#include <cstdio>

using namespace Rad::Iviru;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gradient_label OUT.labelxml\n");
        return 2;
    }
    testsupport::FakeMessageDialogs dialogs;
    testsupport::FakePickers pickers;
    XCanvas::LabelPage page;
    page.resize(1280, 800);

    Util::XSingleton& state = Util::XSingleton::Instance();
    auto sheet = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    sheet->Width = 8.5;
    sheet->Height = 11;
    sheet->Rows = 2;
    sheet->Columns = 2;
    sheet->TopMargin = 0.5;
    sheet->LeftMargin = 0.5;
    sheet->Media = QStringLiteral("iso-letter");
    state.PageVO = sheet;
    auto label = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    label->Width = 3;
    label->Height = 2;
    label->HorizontalSpace = 0.5;
    label->VerticalSpace = 0.5;
    label->Layout = QStringLiteral("Portrait");
    state.LabelVO = label;
    auto background = std::make_shared<XCanvas::XBackground>();
    background->FillStyle = QStringLiteral("Gradient");
    background->GradientDirection = QStringLiteral("Horizontal");
    background->GradientStartColor = QColor(0xFF, 0xD7, 0x00); // Gold
    background->GradientStopColor = QColor(0x00, 0x00, 0x80); // Navy
    background->GradientRatio = 50;
    XCanvas::XCanvasSingleton::Instance().LabelBackground = background;
    page.InitAllForDrawGridLinesToggle();

    if (!testsupport::SaveDocumentAs(page, QString::fromLocal8Bit(argv[1]), pickers, dialogs)) {
        std::fprintf(stderr, "make_gradient_label: the document was not saved\n");
        return 1;
    }
    return 0;
}
