// Writes a large label document for the kill test: COUNT rectangles and texts in a grid inside the label, saved
// by the designer page's own Save command. Usage: make_large_label OUT.labelxml COUNT
#include "canvas/XText.h"
#include "support/DesignerDocuments.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_large_label OUT.labelxml COUNT\n");
        return 2;
    }
    const int count = QByteArray(argv[2]).toInt();
    testsupport::FakeMessageDialogs dialogs;
    testsupport::FakePickers pickers;
    Rad::Iviru::XCanvas::LabelPage page;
    page.resize(1280, 800);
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
    if (!testsupport::SaveDocumentAs(page, QString::fromLocal8Bit(argv[1]), pickers, dialogs)) {
        std::fprintf(stderr, "make_large_label: the document was not saved\n");
        return 1;
    }
    return 0;
}
