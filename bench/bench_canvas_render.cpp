// Building and drawing a label of many mixed objects: texts fitted to their boxes, gradient rectangles and
// pictures, each built as a print copy and the whole label drawn into a 300 dpi picture. The counter
// "per_object" is the time per object; it should stay flat from 100 to 1,000 objects.
#include "BenchApplication.h"
#include "canvas/XImage.h"
#include "canvas/XRectangle.h"
#include "canvas/XText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RenderTarget.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Rad::Iviru::XCanvas;

namespace {

// Text layout and painting need an application; the offscreen platform serves without a display.
using benchsupport::ensureApplication;

constexpr double LabelWidth = 4 * 96.0; // a 4 x 6 inch label in canvas units
constexpr double LabelHeight = 6 * 96.0;

std::vector<std::shared_ptr<XShape>> mixedObjects(int count)
{
    auto picture = std::make_shared<QImage>(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture->setPixel(x, y, qRgb(x * 4, y * 5, 128));
    std::vector<std::shared_ptr<XShape>> objects;
    for (int i = 0; i < count; ++i) {
        const double x = (i * 37) % int(LabelWidth - 60), y = (i * 53) % int(LabelHeight - 30);
        std::shared_ptr<XShape> object;
        switch (i % 3) {
        case 0: {
            auto text = std::make_shared<XText>();
            text->TextValue = QStringLiteral("Item %1").arg(i);
            text->isAutoResize = true;
            text->Bold = i % 2;
            object = text;
            break;
        }
        case 1: {
            auto box = std::make_shared<XRectangle>();
            box->fillStyle = QStringLiteral("Gradient");
            box->gradientDirection = QStringLiteral("Forward Diagonal");
            box->startColor = QColor(250, 200, 0);
            box->endColor = QColor(0, 90, 200);
            box->GradientRatio = 30;
            box->StrokeThickness = 1;
            box->strokeColor = QColor(Qt::black);
            object = box;
            break;
        }
        default: {
            auto shown = std::make_shared<XImage>();
            shown->FillOpacity = 0.8;
            object = shown;
            break;
        }
        }
        object->x = x;
        object->y = y;
        object->width = 60;
        object->height = 30;
        if (auto shown = std::dynamic_pointer_cast<XImage>(object))
            shown->SetImage(picture, nullptr);
        objects.push_back(object);
    }
    return objects;
}

void BuildAndRenderLabel(benchmark::State& state)
{
    ensureApplication();
    const int count = int(state.range(0));
    const auto objects = mixedObjects(count);
    for (auto _ : state) {
        platform::ui::Canvas label;
        label.SetWidth(LabelWidth);
        label.SetHeight(LabelHeight);
        for (const auto& object : objects) {
            const auto copy = object->GetCloneElement();
            label.Children().Append(copy);
            platform::ui::Canvas::SetLeft(*copy, object->x);
            platform::ui::Canvas::SetTop(*copy, object->y);
        }
        QImage picture = platform::ui::RenderToImage(label, 300.0);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["objects"] = count;
    state.counters["per_object"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BuildAndRenderLabel)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
