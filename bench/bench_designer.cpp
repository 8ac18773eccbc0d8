// The designer page with many objects: an arrow-key nudge (goal: under 16 ms at 1,000 objects, since the
// elements move where they are and the scene is not rebuilt), a press and release on the canvas, and a zoom
// step (which does rebuild the label canvas).
#include "BenchApplication.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XRectangle.h"
#include "designer/LabelPage.h"
#include "platform/CoreWindow.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Rad::Iviru::XCanvas;

namespace {

using benchsupport::ensureApplication;

// A page at 1280 x 800 with n rectangles spread over the label.
std::unique_ptr<LabelPage> pageWith(int n)
{
    ensureApplication();
    auto page = std::make_unique<LabelPage>();
    page->resize(1280, 800);
    QRandomGenerator random(7);
    const QSizeF label = page->LabelExtent();
    for (int i = 0; i < n; ++i) {
        auto shape = std::make_shared<XRectangle>();
        shape->width = 20 + random.bounded(40);
        shape->height = 10 + random.bounded(30);
        shape->x = random.bounded(int(label.width() - shape->width));
        shape->y = random.bounded(int(label.height() - shape->height));
        shape->StrokeThickness = 1;
        shape->zIndex = 20 * i;
        shape->MainCanvas = page->mainCanvas;
        page->AddShapeToCanvas(shape);
    }
    return page;
}

void key(LabelPage& page, platform::VirtualKey k)
{
    platform::AcceleratorKeyEventArgs e;
    e.Key = k;
    page.CoreWindow_KeyDown(e);
}

void BM_NudgeAllSelected(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    page->SelectAll();
    bool right = true;
    for (auto _ : state) {
        key(*page, right ? platform::VirtualKey::Right : platform::VirtualKey::Left);
        right = !right;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NudgeAllSelected)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_NudgeOneOfMany(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    page->AddSelectionToCanvas(page->ShapeList->last());
    bool right = true;
    for (auto _ : state) {
        key(*page, right ? platform::VirtualKey::Right : platform::VirtualKey::Left);
        right = !right;
    }
}
BENCHMARK(BM_NudgeOneOfMany)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PressAndRelease(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    const std::shared_ptr<XShape> target = page->ShapeList->at(page->ShapeList->size() / 2);
    PointerArgs e;
    e.Position = QPointF(target->x + target->width / 2, target->y + target->height / 2);
    for (auto _ : state) {
        page->cv_PointerPressed(e);
        page->cv_PointerReleased(e);
    }
}
BENCHMARK(BM_PressAndRelease)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ZoomStep(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    bool in = true;
    for (auto _ : state) {
        if (in)
            page->ZoomInClick();
        else
            page->ZoomOutClick();
        in = !in;
    }
}
BENCHMARK(BM_ZoomStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// A panel edit on every selected object: one rebuild per object and one recorded state for the change. Time
// per object (items) should stay flat from 50 to 800 objects; the recorded states are counted.
void BM_SetterOnSelection(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    page->SelectAll();
    Rad::Iviru::Util::XSingleton::Instance().SaveUndoState = true;
    bool thick = true;
    qsizetype recorded = 0;
    for (auto _ : state) {
        const qsizetype before = page->undoShapeListList.size();
        page->SetStrokeThickness(thick ? 3 : 1);
        recorded += page->undoShapeListList.size() - before;
        thick = !thick;
        page->undoShapeListList.clear();
    }
    state.counters["states_per_change"] = double(recorded) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetterOnSelection)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace
