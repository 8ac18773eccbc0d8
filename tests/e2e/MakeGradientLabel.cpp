// Writes the document of the sheet panels' end-to-end test: a letter sheet of 2 x 2 labels of 3 x 2 inches,
// half an inch from the edges, whose page background is a horizontal gradient from gold to navy, saved by the
// designer page's own Save command. Usage: make_gradient_label OUT.labelxml
#include "LabelMaker.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XBackground.h"

using namespace Rad::Iviru;

namespace {

bool FillGradientLabel(Rad::Iviru::XCanvas::LabelPage& page, const QStringList&)
{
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
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return testsupport::RunLabelMaker(argc, argv, "make_gradient_label OUT.labelxml", 0, FillGradientLabel);
}
