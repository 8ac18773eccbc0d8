// Writes the document of the preview test: a label of 4 × 2 inches alone on its sheet, with a Code 128 fed by
// counter C01 and a text fed by the free field F01 (alias "Fruit"), saved by the designer page's own Save
// command. Usage: make_preview_label OUT.labelxml
#include "LabelMaker.h"
#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "canvas/XText.h"
#include "support/DesignerDocuments.h"

#include <cstdio>

using namespace Rad::Iviru;

namespace {

bool FillPreviewLabel(Rad::Iviru::XCanvas::LabelPage& page, const QStringList&)
{
    Util::XSingleton& state = Util::XSingleton::Instance();
    auto sheet = std::make_shared<Value::PageVO>(QStringLiteral("IN"));
    sheet->Width = 4;
    sheet->Height = 2;
    sheet->Rows = 1;
    sheet->Columns = 1;
    state.PageVO = sheet;
    auto label = std::make_shared<Value::LabelVO>(QStringLiteral("IN"));
    label->Width = 4;
    label->Height = 2;
    label->Layout = QStringLiteral("Portrait");
    state.LabelVO = label;
    if (state.FieldList.isEmpty()) {
        std::fprintf(stderr, "make_preview_label: no free fields\n");
        return false;
    }
    state.FieldList.front()->Alias = QStringLiteral("Fruit");

    auto barcode = std::make_shared<XCanvas::XBarcode>();
    barcode->fillColor = QColor(Qt::white);
    barcode->BarcodeFontSize = 28;
    barcode->x = 16;
    barcode->y = 12;
    barcode->width = 352;
    barcode->height = 110;
    barcode->ReplaceBarcodeName(QStringLiteral("Code 128 Auto"));
    barcode->ReplaceTextType(std::make_shared<Value::TextTypeVO>(QStringLiteral("Counter : C01")));
    barcode->zIndex = XCanvas::XCanvasSingleton::Instance().CurrentZIndex += 20;
    barcode->MainCanvas = page.mainCanvas;
    page.AddShapeToCanvas(barcode);

    auto field = std::make_shared<XCanvas::XText>();
    field->TextType = std::make_shared<Value::TextTypeVO>(QStringLiteral("Field : F01"));
    field->FontName = QStringLiteral("DejaVu Sans");
    field->FontSize = 24;
    field->Align = QStringLiteral("Left");
    field->x = 16;
    field->y = 136;
    field->width = 352;
    field->height = 40;
    field->zIndex = XCanvas::XCanvasSingleton::Instance().CurrentZIndex += 20;
    field->MainCanvas = page.mainCanvas;
    page.AddShapeToCanvas(field);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return testsupport::RunLabelMaker(argc, argv, "make_preview_label OUT.labelxml", 0, FillPreviewLabel);
}
