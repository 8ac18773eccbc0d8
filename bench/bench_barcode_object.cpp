// Barcode objects: building the element of a version-40 QR code, one resize step of it as the designer makes it
// (new width, new element, drawn for the screen; goal: well under a 16 ms frame) beside libzint encoding and
// rasterising the same symbol, drawing it alone, and building 1,000 print copies of a Code 128 barcode with a
// counter.
#include "BenchApplication.h"
#include "app/state/XSingleton.h"
#include "canvas/XBarcode.h"
#include "platform/ui/RenderTarget.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <QImage>

#include <chrono>
#include <memory>

using Rad::Iviru::XCanvas::XBarcode;

namespace {

// Fonts and painting need a GUI application; the benchmarks make one on first use.
using benchsupport::ensureApplication;

const QString kVersion40Text(2900, QLatin1Char('a')); // 2900 bytes at level L need version 40

std::shared_ptr<XBarcode> version40()
{
    auto b = std::make_shared<XBarcode>();
    b->BarcodeName = QStringLiteral("QR Code");
    b->fillColor = QColor(Qt::white);
    b->PointSize = 4;
    b->width = 720;
    b->height = 720;
    b->TextValue = kVersion40Text;
    return b;
}

// New data each time, so that every build encodes.
void BM_QrVersion40Element(benchmark::State& state)
{
    ensureApplication();
    auto b = version40();
    const QString other(2900, QLatin1Char('b'));
    int step = 0;
    for (auto _ : state) {
        b->TextValue = step++ % 2 ? other : kVersion40Text;
        benchmark::DoNotOptimize(b->GetNewElement());
    }
}
BENCHMARK(BM_QrVersion40Element)->Unit(benchmark::kMillisecond);

// A resize step: the box changes, the element is rebuilt (the data, and so its encoding, stays) and drawn at
// screen resolution. zint encodes the same
// text and rasterises it at 4 pixels per module in the same run.
void BM_QrVersion40ResizeStep(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    ensureApplication();
    auto b = version40();
    const QByteArray utf8 = kVersion40Text.toUtf8();
    double ours = 0;
    double theirs = 0;
    int step = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        b->width = 720 + (step++ % 2);
        const auto element = b->GetNewElement();
        const QImage frame = platform::ui::RenderToImage(*element, 96.0);
        benchmark::DoNotOptimize(frame.constBits());
        const auto middle = Clock::now();
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_QRCODE;
        symbol->option_1 = 1; // level L
        symbol->scale = 2; // zint's scale 1 is 2 pixels per module
        ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()),
                                   0);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
        const auto end = Clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        theirs += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["ours_ms"] = benchmark::Counter(ours * 1e3 / double(state.iterations()));
    state.counters["zint_ms"] = benchmark::Counter(theirs * 1e3 / double(state.iterations()));
    state.counters["ours/zint"] = benchmark::Counter(theirs > 0 ? ours / theirs : 0);
}
BENCHMARK(BM_QrVersion40ResizeStep)->Unit(benchmark::kMillisecond);

// What a preview of 1,000 labels asks of one barcode with a counter.
void BM_Code128PrintCopiesWithCounter(benchmark::State& state)
{
    ensureApplication();
    auto& app = Rad::Iviru::Util::XSingleton::Instance();
    app.CounterInit();
    XBarcode b;
    b.BarcodeName = QStringLiteral("Code 128 Auto");
    b.BarcodeFontName = QStringLiteral("Pello128_S3");
    b.width = 300;
    b.height = 100;
    b.TextType = std::make_shared<Rad::Iviru::Value::TextTypeVO>(QStringLiteral("Counter : C01"));
    for (auto _ : state) {
        b.StartFreshCounter = true;
        for (int label = 0; label < 1000; ++label)
            benchmark::DoNotOptimize(b.GetCloneElement());
    }
    state.counters["copies/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Code128PrintCopiesWithCounter)->Unit(benchmark::kMillisecond);

// Drawing alone: the element of a version-40 symbol painted at screen resolution.
void BM_QrVersion40Draw(benchmark::State& state)
{
    ensureApplication();
    auto b = version40();
    const auto element = b->GetNewElement();
    for (auto _ : state) {
        const QImage frame = platform::ui::RenderToImage(*element, 96.0);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_QrVersion40Draw)->Unit(benchmark::kMillisecond);

} // namespace
