// The picture filters: each filter's full-size render of a 12-megapixel picture (what Done and the filtered
// export do) and the live preview step on the reduced 420-pixel copy. Goal: the preview step under 16 ms.
// The directional blur's preview sums its line kernel's taps by hand; BM_DirectionalBlurPreviewFilter2D is
// cv::filter2D with the same kernel on the same picture, the measure that keeps the hand code.
#include "panels/object/PictureFilters.h"

#include <QImage>
#include <QPainter>

#include <opencv2/imgproc.hpp>

#include <cmath>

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

// Directional Blur at its defaults (25, 25) through cv::filter2D: the kernel as the filter builds it.
void BM_DirectionalBlurPreviewFilter2D(benchmark::State& state)
{
    QImage in = Picture(420, 315).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(in.size(), in.format());
    const double angle = 25.0 / 90 * 3.141592654, amount = 25;
    const int radius = int(std::ceil(3 * amount)), size = 2 * radius + 1;
    cv::Mat kernel = cv::Mat::zeros(size, size, CV_32F);
    for (int t = -radius; t <= radius; ++t)
        kernel.at<float>(radius - int(std::lround(t * std::sin(angle))),
                         radius + int(std::lround(t * std::cos(angle)))) +=
            float(std::exp(-(t * t) / (2 * amount * amount)));
    kernel /= cv::sum(kernel)[0];
    const cv::Mat source(in.height(), in.width(), CV_8UC4, in.bits(), size_t(in.bytesPerLine()));
    cv::Mat target(out.height(), out.width(), CV_8UC4, out.bits(), size_t(out.bytesPerLine()));
    for (auto _ : state) {
        cv::filter2D(source, target, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_DirectionalBlurPreviewFilter2D)->Unit(benchmark::kMillisecond);

} // namespace
