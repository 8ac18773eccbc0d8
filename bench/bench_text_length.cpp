// Laying out and drawing one text object as its length grows, wrapped in a 4 x 6 inch box: the time and the
// memory (the counter "peak_MiB" is the process's peak resident size after the run) set the longest text an
// object holds (XText::MaxTextLength), which should stay well inside both.
#include "canvas/XText.h"
#include "platform/ui/RenderTarget.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sys/resource.h>

using namespace Rad::Iviru::XCanvas;

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_text_length";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void LayOutAndDrawText(benchmark::State& state)
{
    ensureApplication();
    QString words;
    while (words.size() < state.range(0))
        words += QStringLiteral("label text ");
    words.truncate(state.range(0));
    for (auto _ : state) {
        auto text = std::make_shared<XText>();
        text->TextValue = words;
        text->Wrapping = true;
        text->width = 4 * 96.0;
        text->height = 6 * 96.0;
        const auto element = text->GetCloneElement();
        QImage picture = platform::ui::RenderToImage(*element, 96.0);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["peak_MiB"] = peakMiB();
}

} // namespace

BENCHMARK(LayOutAndDrawText)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(XText::MaxTextLength)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
