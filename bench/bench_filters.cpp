// The picture filters: each filter's full-size render of a 12-megapixel picture (what Done and the filtered
// export do) and the live preview step on the reduced 420-pixel copy. Goal: the preview step under 16 ms.
#include "panels/object/PictureFilters.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

namespace Filters = ApplicationSettings::PictureFilters;

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 200, 30));
    p.drawEllipse(QRectF(width * 0.2, height * 0.2, width * 0.5, height * 0.5));
    return image;
}

void Run(benchmark::State& state, const QImage& picture)
{
    const int n = int(state.range(0));
    const Rad::Iviru::Value::ImageVO defaults;
    double s1 = 0, s2 = 0;
    Filters::ParametersFrom(defaults, n, s1, s2);
    for (auto _ : state)
        benchmark::DoNotOptimize(Filters::Render(picture, n, s1, s2));
    state.SetLabel(Filters::Names().at(n).toStdString());
}

void BM_FilterFullSize(benchmark::State& state)
{
    static const QImage picture = Picture(4000, 3000);
    Run(state, picture);
}
BENCHMARK(BM_FilterFullSize)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FilterPreviewStep(benchmark::State& state)
{
    static const QImage picture = Picture(420, 315);
    Run(state, picture);
}
BENCHMARK(BM_FilterPreviewStep)->DenseRange(0, 15)->Unit(benchmark::kMillisecond);

} // namespace
