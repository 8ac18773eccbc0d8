// The designer page at 100, 1,000 and 10,000 objects: every interaction a user makes on a large label. Goal:
// each under 16 ms (one frame) at 1,000 objects, and the time per object (the counter per_object, in seconds)
// flat from 100 to 10,000. Each iteration also lets the event loop do what it does after an input (the scene's
// polishing and update bookkeeping), so that deferred work is counted and does not pile up. The interactions: a panel
// setter over every selected object, an arrow-key nudge of all selected and of one, a press and release on the canvas,
// a zoom step (in and out in turn), undo and redo of a one-object change, select-all, and opening the properties panel
// on a selection of every object.
#include "BenchApplication.h"
#include "app/state/XCanvasSingleton.h"
#include "app/state/XSingleton.h"
#include "canvas/XRectangle.h"
#include "designer/LabelPage.h"
#include "designer/PanelHost.h"
#include "panels/object/ObjectPanels.h"
#include "platform/CoreWindow.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Rad::Iviru::XCanvas;

namespace {

using benchsupport::ensureApplication;

// What the event loop does after an input, before the next one; part of the interaction's cost.
void settle()
{
    QCoreApplication::processEvents();
}

// A page at 1280 x 800 with n rectangles spread over the label, each with a z-index of its own.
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
    XCanvasSingleton::Instance().CurrentZIndex = 20 * n;
    settle();
    return page;
}

// Seconds per object of one iteration.
void perObject(benchmark::State& state)
{
    state.counters["per_object"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void key(LabelPage& page, platform::VirtualKey k)
{
    platform::AcceleratorKeyEventArgs e;
    e.Key = k;
    page.CoreWindow_KeyDown(e);
}

void scale(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

void BM_NudgeAllSelected(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    page->SelectAll();
    bool right = true;
    for (auto _ : state) {
        key(*page, right ? platform::VirtualKey::Right : platform::VirtualKey::Left);
        settle();
        right = !right;
    }
    perObject(state);
}
BENCHMARK(BM_NudgeAllSelected)->Apply(scale);

void BM_NudgeOneOfMany(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    page->AddSelectionToCanvas(page->ShapeList->last());
    bool right = true;
    for (auto _ : state) {
        key(*page, right ? platform::VirtualKey::Right : platform::VirtualKey::Left);
        settle();
        right = !right;
    }
    perObject(state);
}
BENCHMARK(BM_NudgeOneOfMany)->Apply(scale);

void BM_PressAndRelease(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    const std::shared_ptr<XShape> target = page->ShapeList->at(page->ShapeList->size() / 2);
    PointerArgs e;
    e.Position = QPointF(target->x + target->width / 2, target->y + target->height / 2);
    for (auto _ : state) {
        page->cv_PointerPressed(e);
        page->cv_PointerReleased(e);
        settle();
    }
    perObject(state);
}
BENCHMARK(BM_PressAndRelease)->Apply(scale);

// With every object selected, so that the adorners are rebuilt as well.
void BM_ZoomStep(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    page->SelectAll();
    bool in = true;
    for (auto _ : state) {
        if (in)
            page->ZoomInClick();
        else
            page->ZoomOutClick();
        settle();
        in = !in;
    }
    perObject(state);
}
BENCHMARK(BM_ZoomStep)->Apply(scale);

// A panel edit on every selected object: one rebuild per object and one recorded state for the change. The
// recorded states are counted (one per change).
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
        settle();
        recorded += page->undoShapeListList.size() - before;
        thick = !thick;
        state.PauseTiming();
        page->undoShapeListList.clear();
        state.ResumeTiming();
    }
    state.counters["states_per_change"] = double(recorded) / double(state.iterations());
    perObject(state);
}
BENCHMARK(BM_SetterOnSelection)->Apply(scale);

// Undo and redo of one object's move: each shows a whole recorded state again.
void BM_UndoRedo(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    page->SaveStateForUndo();
    page->ShapeList->first()->x += 3;
    page->SaveStateForUndo();
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            page->UndoClick();
        else
            page->RedoClick();
        settle();
        undo = !undo;
    }
    perObject(state);
}
BENCHMARK(BM_UndoRedo)->Apply(scale);

void BM_SelectAll(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    for (auto _ : state) {
        page->SelectAll();
        settle();
    }
    perObject(state);
}
BENCHMARK(BM_SelectAll)->Apply(scale);

// The properties panel over a selection of every object: opened, filled from the selection, and closed again.
void BM_OpenPanelOnSelection(benchmark::State& state)
{
    auto page = pageWith(int(state.range(0)));
    ApplicationSettings::RegisterObjectPanels(*page);
    auto* host = dynamic_cast<DockedPanelHost*>(page->CurrentPanelHost());
    if (!host) {
        state.SkipWithError("no panel host");
        return;
    }
    page->SelectAll();
    for (auto _ : state) {
        host->PropertiesClick();
        PanelPopup* popup = host->settingsPopup();
        if (!popup || !popup->IsOpen()) {
            state.SkipWithError("the panel did not open");
            return;
        }
        popup->Close();
        settle();
    }
    perObject(state);
}
BENCHMARK(BM_OpenPanelOnSelection)->Apply(scale);

} // namespace
