// Pointer work on a full designer canvas: the press that finds the object under the pointer and starts its
// drag, select-all with its adorners and handle colours, and one resize step of an auto-sized text object.
// The press and select-all report their cost per object (Complexity and the per-object counter), which
// should stay flat from 200 to 1,000 objects.
#include "BenchApplication.h"
#include "app/state/XCanvasSingleton.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "platform/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <memory>

using Rad::Iviru::XCanvas::XCanvasSingleton;
using Rad::Iviru::XCanvas::XRectangle;
using Rad::Iviru::XCanvas::XShape;
using Rad::Iviru::XCanvas::XShapeCollection;
using Rad::Iviru::XCanvas::XText;

namespace {

// Text layout needs a GUI application; one for the whole run.
using benchsupport::ensureApplication;

struct Page {
    std::shared_ptr<platform::ui::Canvas> canvas = std::make_shared<platform::ui::Canvas>();
    XShapeCollection shapes;
};

// n rectangles of 30 x 20 in rows on a canvas large enough for all, z-indices 20 apart, elements shown.
Page makePage(int n)
{
    Page page;
    page.canvas->SetWidth(40 * 50);
    page.canvas->SetHeight(30 * (n / 50 + 1));
    for (int i = 0; i < n; ++i) {
        auto shape = std::make_shared<XRectangle>();
        shape->SetBounds(40 * (i % 50), 30 * (i / 50), 30, 20);
        shape->MainCanvas = page.canvas;
        shape->zIndex = 20 * (i + 1);
        shape->AddShapeToCanvas();
        page.shapes.append(shape);
    }
    XCanvasSingleton::Instance().XShapeList = std::make_shared<XShapeCollection>(page.shapes);
    return page;
}

void BM_Press(benchmark::State& state)
{
    const int n = int(state.range(0));
    Page page = makePage(n);
    // The last object's middle: every object is hit-tested, none is in front of it.
    const auto& last = page.shapes.last();
    const QPointF point(last->x + 15, last->y + 10);
    for (auto _ : state) {
        const std::shared_ptr<XShape> hit = XShape::TopShapeAt(page.shapes, point);
        hit->mouseDown(point);
        hit->mouseUp(false, 4);
        benchmark::DoNotOptimize(hit);
    }
    state.SetComplexityN(n);
    state.counters["per object"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Press)->Arg(200)->Arg(1000)->Complexity(benchmark::oN);

void BM_SelectAll(benchmark::State& state)
{
    const int n = int(state.range(0));
    Page page = makePage(n);
    auto selection = std::make_shared<XShapeCollection>();
    XCanvasSingleton::Instance().XSelectionList = selection;
    for (auto _ : state) {
        // What the designer does for select-all: every object joins with its adorners, then every selected
        // object's handles are redrawn in the colour of the selection count.
        for (const auto& shape : page.shapes) {
            selection->append(shape);
            shape->Selected = true;
            shape->AddAdornersToCanvas();
        }
        for (const auto& shape : *selection) {
            shape->ReplaceHandles();
            shape->RotateHandles();
            shape->ReplaceRotationPoint();
            shape->RotateRotationHandlePoint();
        }
        state.PauseTiming();
        for (const auto& shape : *selection) {
            shape->RemoveAdornersFromCanvas();
            shape->Selected = false;
        }
        selection->clear();
        state.ResumeTiming();
    }
    XCanvasSingleton::Instance().XSelectionList.reset();
    state.SetComplexityN(n);
    state.counters["per object"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelectAll)->Arg(200)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_ResizeStepAutoSizedText(benchmark::State& state)
{
    ensureApplication();
    auto canvas = std::make_shared<platform::ui::Canvas>();
    canvas->SetWidth(400);
    canvas->SetHeight(300);
    auto selection = std::make_shared<XShapeCollection>();
    XCanvasSingleton::Instance().XSelectionList = selection;
    auto text = std::make_shared<XText>();
    text->SetBounds(50, 50, 200, 60);
    text->TextValue = QStringLiteral("Best before 2027-01-31");
    text->isAutoResize = true;
    text->MainCanvas = canvas;
    text->zIndex = 20;
    text->AddShapeToCanvas();
    text->Selected = true;
    selection->append(text);
    text->AddAdornersToCanvas();
    // Pulling the bottom-right handle one unit out and back, one step per iteration.
    text->mouseDown(QPointF(250, 110));
    double step = 1;
    for (auto _ : state) {
        const QPointF point = XShape::anchor + QPointF(step, step);
        text->mouseMove(point);
        XShape::anchor = point;
        step = -step;
    }
    text->mouseUp(false, 4);
    XCanvasSingleton::Instance().XSelectionList.reset();
}
BENCHMARK(BM_ResizeStepAutoSizedText);

} // namespace
