// Writes a large label document for the kill test: COUNT rectangles and texts in a grid inside the label, saved
// by the designer page's own Save command. Usage: make_large_label OUT.labelxml COUNT
#include "LabelMaker.h"
#include "canvas/XText.h"
#include "support/DesignerDocuments.h"

namespace {

bool FillLargeLabel(Rad::Iviru::XCanvas::LabelPage& page, const QStringList& arguments)
{
    const int count = arguments.front().toInt();
    // Objects stay well inside the label's edges, so that a nudge moves every one of them.
    for (int i = 0; i < count; ++i) {
        const QRectF box(20 + (i % 20) * 12, 20 + (i / 20 % 8) * 10, 8, 6);
        if (i % 2 == 0) {
            testsupport::AddRectangle(page, box);
        } else {
            auto text = std::make_shared<Rad::Iviru::XCanvas::XText>();
            text->x = box.x();
            text->y = box.y();
            text->width = box.width();
            text->height = box.height();
            text->zIndex = i * 20;
            text->MainCanvas = page.mainCanvas;
            page.AddShapeToCanvas(text);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return testsupport::RunLabelMaker(argc, argv, "make_large_label OUT.labelxml COUNT", 1, FillLargeLabel);
}
