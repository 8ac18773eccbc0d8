// The designer's history with 50, 200 and 1,000 mixed objects (rectangles, ellipses, texts, barcodes and
// pictures): recording one state, and one Undo (every object cloned afresh and the canvas rebuilt). Pictures
// are 64 or 2,048 pixels square: clones share their bitmaps, so recording must not grow with picture size;
// the counter picture_bytes_copied (bitmap bytes a state holds apart from the page's objects) stays 0.
#include "BenchApplication.h"
#include "app/state/XCanvasSingleton.h"
#include "canvas/XBarcode.h"
#include "canvas/XEllipse.h"
#include "canvas/XImage.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "designer/LabelPage.h"

#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Rad::Iviru::XCanvas;

namespace {

std::shared_ptr<XShape> kindFor(int i, const std::shared_ptr<QImage>& bitmap)
{
    switch (i % 5) {
    case 0: return std::make_shared<XRectangle>();
    case 1: return std::make_shared<XEllipse>();
    case 2: {
        auto text = std::make_shared<XText>();
        text->isSymbolText = false;
        return text;
    }
    case 3: return std::make_shared<XBarcode>();
    default: {
        auto picture = std::make_shared<XImage>();
        picture->ImageType = QStringLiteral("File");
        picture->SetImage(bitmap, nullptr);
        return picture;
    }
    }
}

std::unique_ptr<LabelPage> mixedPage(int n, int picturePixels)
{
    benchsupport::ensureApplication();
    auto page = std::make_unique<LabelPage>();
    page->resize(1280, 800);
    auto bitmap = std::make_shared<QImage>(picturePixels, picturePixels, QImage::Format_ARGB32);
    bitmap->fill(Qt::darkCyan);
    QRandomGenerator random(11);
    const QSizeF label = page->LabelExtent();
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<XShape> shape = kindFor(i, bitmap);
        shape->width = 30 + random.bounded(40);
        shape->height = 20 + random.bounded(30);
        shape->x = random.bounded(int(label.width() - shape->width));
        shape->y = random.bounded(int(label.height() - shape->height));
        shape->StrokeThickness = i % 5 < 2 ? 1 : 0;
        shape->zIndex = 20 * i;
        shape->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(shape);
    }
    XCanvasSingleton::Instance().CurrentZIndex = 20 * n;
    page->SaveStateForUndo();
    return page;
}

// Bitmap bytes of the newest state that are not the page objects' own bitmaps.
double copiedPictureBytes(const LabelPage& page)
{
    double bytes = 0;
    const XShapeCollection& state = page.undoShapeListList.last();
    for (qsizetype i = 0; i < state.size(); ++i) {
        const auto* clone = dynamic_cast<const XImage*>(state.at(i).get());
        const auto* source = dynamic_cast<const XImage*>(page.ShapeList->at(i).get());
        if (clone && source && clone->bitmapImage && clone->bitmapImage != source->bitmapImage)
            bytes += double(clone->bitmapImage->sizeInBytes());
    }
    return bytes;
}

void BM_RecordState(benchmark::State& state)
{
    auto page = mixedPage(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        page->SaveStateForUndo();
    state.counters["picture_bytes_copied"] = copiedPictureBytes(*page);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordState)
    ->ArgsProduct({{50, 200, 1000}, {64, 2048}})
    ->ArgNames({"objects", "picture_px"})
    ->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state)
{
    auto page = mixedPage(int(state.range(0)), int(state.range(1)));
    // A second state to step back to.
    page->ShapeList->first()->x += 3;
    page->SaveStateForUndo();
    for (auto _ : state) {
        page->UndoClick();
        state.PauseTiming();
        page->RedoClick();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Undo)
    ->ArgsProduct({{50, 200, 1000}, {64, 2048}})
    ->ArgNames({"objects", "picture_px"})
    ->Unit(benchmark::kMillisecond);

} // namespace
