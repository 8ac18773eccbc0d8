#include "panels/object/PictureFilters.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace ApplicationSettings::PictureFilters {

using Rad::Iviru::Value::ImageVO;

namespace {

// The decimal constants the graphs are defined with.
constexpr double Pi = 3.141592654;
constexpr double TwoPi = 6.283185308;

// Every row of a picture through fn(y), the rows shared among OpenCV's worker threads.
template <class F> void ForEachRow(int height, const F& fn)
{
    cv::parallel_for_(cv::Range(0, height), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y)
            fn(y);
    });
}

// Row y of a picture for writing from worker threads: scanLine() detaches, which must not run concurrently.
QRgb* RowOf(uchar* bits, qsizetype bytesPerLine, int y)
{
    return reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
}

// A straight-alpha colour with channels from 0 to 1.
struct Colour {
    float r, g, b, a;
};

Colour ColourOf(QRgb p)
{
    constexpr float scale = 1.f / 255;
    return {float(qRed(p)) * scale, float(qGreen(p)) * scale, float(qBlue(p)) * scale, float(qAlpha(p)) * scale};
}

QRgb RgbOf(const Colour& c)
{
    return qRgba(cv::saturate_cast<uchar>(c.r * 255.f), cv::saturate_cast<uchar>(c.g * 255.f),
                 cv::saturate_cast<uchar>(c.b * 255.f), cv::saturate_cast<uchar>(c.a * 255.f));
}

float Clamped(float v)
{
    return std::min(std::max(v, 0.f), 1.f);
}

// The picture as premultiplied 8-bit BGRA, the form the imgproc operations run on (blurring and
// convolving premultiplied colours keeps transparent pixels from bleeding their colour).
QImage Premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

cv::Mat Wrap(QImage& image)
{
    return cv::Mat(image.height(), image.width(), CV_8UC4, image.bits(), size_t(image.bytesPerLine()));
}

QImage Blur(const QImage& source, double amount)
{
    QImage out = Premultiplied(source);
    if (!(amount > 0))
        return out;
    QImage in = out.copy();
    cv::GaussianBlur(Wrap(in), Wrap(out), cv::Size(0, 0), amount, amount, cv::BORDER_REPLICATE);
    return out;
}

QImage Morphology(const QImage& source, int width, int height, bool dilate)
{
    QImage out = Premultiplied(source);
    QImage in = out.copy();
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(std::max(1, width), std::max(1, height)));
    if (dilate)
        cv::dilate(Wrap(in), Wrap(out), kernel);
    else
        cv::erode(Wrap(in), Wrap(out), kernel);
    return out;
}

QImage EdgeSharpen(const QImage& source)
{
    QImage out = Premultiplied(source);
    QImage in = out.copy();
    const float k[9] = {-1.f, -1.85f, -1.f, -1.9f, 12.5f, -1.9f, -1.f, -1.85f, -1.f};
    cv::filter2D(Wrap(in), Wrap(out), -1, cv::Mat(3, 3, CV_32F, const_cast<float*>(k)), cv::Point(-1, -1), 0,
                 cv::BORDER_REPLICATE);
    return out;
}

// A 5 x 4 colour matrix: rows are the inputs R, G, B, A and the constant, columns the outputs.
using Matrix = std::array<std::array<float, 4>, 5>;

Colour Transformed(const Colour& in, const Matrix& m)
{
    float v[4];
    for (int c = 0; c < 4; ++c)
        v[c] = Clamped(in.r * m[0][c] + in.g * m[1][c] + in.b * m[2][c] + in.a * m[3][c] + m[4][c]);
    return {v[0], v[1], v[2], v[3]};
}

Matrix Identity()
{
    Matrix m{};
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1;
    return m;
}

// Saturation and hue rotation as the standard feColorMatrix definitions (luminance weights 0.213, 0.715,
// 0.072).
Matrix SaturationMatrix(double s)
{
    Matrix m = Identity();
    const double rows[3][3] = {{0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s},
                               {0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s},
                               {0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s}};
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 3; ++in)
            m[in][out] = float(rows[out][in]);
    return m;
}

Matrix HueMatrix(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double rows[3][3] = {
        {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
        {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
        {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072}};
    Matrix m = Identity();
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 3; ++in)
            m[in][out] = float(rows[out][in]);
    return m;
}

Matrix ColorationMatrix(double s1)
{
    const double a = (s1 + 180) / 360 * Pi;
    Matrix m{};
    m[0] = {float(std::sin(1.46 * a)), float(std::sin(1.22 * a)), float(std::sin(0.87 * a)), 0};
    m[1] = {float(std::sin(1.42 * a)), float(std::sin(1.15 * a)), float(std::sin(0.79 * a)), 0};
    m[2] = {float(std::sin(1.29 * a)), float(std::sin(1.03 * a)), float(std::sin(0.71 * a)), 0};
    m[3] = {0, 0, 0, 1};
    for (int c = 0; c < 3; ++c)
        m[4][c] = (1 - m[0][c] - m[1][c] - m[2][c]) * 0.5f;
    return m;
}

// The picture's straight 8-bit colours in memory order (blue, green, red, alpha), `keep` holding the pixels.
cv::Mat StraightLevels(const QImage& source, QImage& keep)
{
    keep = source.convertToFormat(QImage::Format_ARGB32);
    return Wrap(keep);
}

// The colour matrix on every pixel (cv::transform), each result rounded to a level within 0 to 255: what the
// 8-bit buffer after a colour matrix holds.
QImage TransformLevels(const QImage& source, const Matrix& m)
{
    QImage keep;
    const cv::Mat levels = StraightLevels(source, keep);
    constexpr int channel[4] = {2, 1, 0, 3}; // memory order: blue, green, red, alpha
    cv::Matx<float, 4, 5> affine;
    for (int out = 0; out < 4; ++out) {
        for (int in = 0; in < 4; ++in)
            affine(out, in) = m[size_t(channel[in])][size_t(channel[out])];
        affine(out, 4) = 255 * m[4][size_t(channel[out])];
    }
    QImage out(source.size(), QImage::Format_ARGB32);
    cv::Mat result = Wrap(out);
    // A band of rows per worker: the library's transform runs on one thread.
    cv::parallel_for_(cv::Range(0, levels.rows), [&](const cv::Range& rows) {
        cv::Mat band = result.rowRange(rows.start, rows.end);
        cv::transform(levels.rowRange(rows.start, rows.end), band, affine);
    });
    return out;
}

// Separable blend of a foreground over a background (straight colours), composited with source-over.
Colour Blend(const Colour& background, const Colour& foreground, bool difference)
{
    const float ab = background.a, af = foreground.a;
    const float ao = af + ab - af * ab;
    auto channel = [&](float cb, float cf) {
        float mixed;
        if (difference)
            mixed = std::fabs(cb - cf);
        else if (cb >= 1.f)
            mixed = 1.f; // colour burn: 1 - min(1, (1 - cb) / cf), with cb = 1 giving 1 and cf = 0 giving 0
        else if (cf <= 0.f)
            mixed = 0.f;
        else
            mixed = 1 - std::min((1 - cb) / std::max(cf, 1e-6f), 1.f);
        const float premultiplied = cf * af * (1 - ab) + cb * ab * (1 - af) + mixed * af * ab;
        return Clamped(premultiplied / std::max(ao, 1e-6f));
    };
    return {channel(background.r, foreground.r), channel(background.g, foreground.g),
            channel(background.b, foreground.b), ao};
}

// Moves every pixel by Amount x (value - 0.5), the values sampled where the pixel is.
QImage Displace(const QImage& source, const cv::Mat& mapX, const cv::Mat& mapY, int border)
{
    QImage in = Premultiplied(source);
    QImage out(in.size(), QImage::Format_ARGB32_Premultiplied);
    cv::remap(Wrap(in), Wrap(out), mapX, mapY, cv::INTER_LINEAR, border, cv::Scalar(0, 0, 0, 0));
    return out;
}

// Displacement by the picture's own red and green.
QImage DisplaceByColour(const QImage& source, double amount)
{
    const QImage straight = source.convertToFormat(QImage::Format_ARGB32);
    cv::Mat mapX(source.height(), source.width(), CV_32F), mapY(source.height(), source.width(), CV_32F);
    ForEachRow(source.height(), [&](int y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        float* mx = mapX.ptr<float>(y);
        float* my = mapY.ptr<float>(y);
        for (int x = 0; x < source.width(); ++x) {
            const Colour c = ColourOf(p[x]);
            mx[x] = float(x + amount * (c.r - 0.5));
            my[x] = float(y + amount * (c.g - 0.5));
        }
    });
    return Displace(source, mapX, mapY, cv::BORDER_CONSTANT);
}

// Fractal turbulence: the sum over octaves of |gradient noise| at doubling frequencies, base 0.01. The
// lattice gradients of each octave are computed once and looked up per pixel.
cv::Mat Turbulence(int width, int height, int octaves, int seed)
{
    auto hash = [seed](int x, int y) {
        unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2147483647u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.f * 6.2831853f;
    };
    struct Octave {
        float frequency, weight;
        int columns;
        std::vector<cv::Point2f> gradients; // (cos, sin) of the lattice point's angle, row by row
    };
    std::vector<Octave> table;
    float frequency = 0.01f, weight = 1;
    for (int o = 0; o < octaves; ++o) {
        Octave octave{frequency, weight, int(std::floor(float(width) * frequency)) + 2, {}};
        const int rows = int(std::floor(float(height) * frequency)) + 2;
        octave.gradients.resize(size_t(octave.columns) * size_t(rows));
        for (int iy = 0; iy < rows; ++iy)
            for (int ix = 0; ix < octave.columns; ++ix) {
                const float angle = hash(ix, iy);
                octave.gradients[size_t(iy) * size_t(octave.columns) + size_t(ix)] = {std::cos(angle), std::sin(angle)};
            }
        table.push_back(std::move(octave));
        frequency *= 2;
        weight *= 0.5f;
    }
    auto noise = [](const Octave& octave, float x, float y) {
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - float(x0), fy = y - float(y0);
        auto dot = [&](int ix, int iy) {
            const cv::Point2f g = octave.gradients[size_t(iy) * size_t(octave.columns) + size_t(ix)];
            return g.x * (x - float(ix)) + g.y * (y - float(iy));
        };
        auto fade = [](float t) { return t * t * (3 - 2 * t); };
        const float u = fade(fx), v = fade(fy);
        const float d00 = dot(x0, y0), d10 = dot(x0 + 1, y0), d01 = dot(x0, y0 + 1), d11 = dot(x0 + 1, y0 + 1);
        const float a = d00 + u * (d10 - d00);
        const float b = d01 + u * (d11 - d01);
        return a + v * (b - a);
    };
    cv::Mat out(height, width, CV_32F);
    ForEachRow(height, [&](int y) {
        float* row = out.ptr<float>(y);
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (const Octave& octave : table)
                sum +=
                    std::fabs(noise(octave, float(x) * octave.frequency, float(y) * octave.frequency)) * octave.weight;
            row[x] = std::min(1.f, sum);
        }
    });
    return out;
}

// The two turbulence fields of Wavy. A slider drag redraws the same preview size again and again: the fields
// of the last small size are kept (a full-size pair would hold 100 MB, and is computed once per render).
std::pair<cv::Mat, cv::Mat> WavyFields(int width, int height)
{
    struct Kept {
        std::mutex mutex;
        QSize size;
        std::pair<cv::Mat, cv::Mat> fields;
    };
    static Kept* const kept = new Kept; // never destroyed: no OpenCV buffer freed during the exit
    const bool small = qint64(width) * height <= 420 * 420;
    if (small) {
        const std::lock_guard lock(kept->mutex);
        if (kept->size == QSize(width, height))
            return kept->fields;
    }
    std::pair<cv::Mat, cv::Mat> fields{Turbulence(width, height, 4, 0), Turbulence(width, height, 4, 1)};
    if (small) {
        const std::lock_guard lock(kept->mutex);
        kept->size = QSize(width, height);
        kept->fields = fields;
    }
    return fields;
}

QImage Wavy(const QImage& source, double amount)
{
    const std::pair<cv::Mat, cv::Mat> fields = WavyFields(source.width(), source.height());
    const cv::Mat& noise = fields.first;
    const cv::Mat& blue = fields.second;
    cv::Mat mapX(source.height(), source.width(), CV_32F), mapY(source.height(), source.width(), CV_32F);
    ForEachRow(source.height(), [&](int y) {
        float* mx = mapX.ptr<float>(y);
        float* my = mapY.ptr<float>(y);
        const float* sx = noise.ptr<float>(y);
        const float* sy = blue.ptr<float>(y);
        for (int x = 0; x < source.width(); ++x) {
            mx[x] = float(x + amount * (sx[x] - 0.5));
            my[x] = float(y + amount * (sy[x] - 0.5));
        }
    });
    return Displace(source, mapX, mapY, cv::BORDER_REFLECT);
}

// Lighting on the luminance height map: the surface normal from the height's gradient (scaled by each lighting
// step's own height-map scale), a diffuse and a specular term for a light given per pixel by its direction.
struct Light {
    enum Kind { Distant, Point, Spot } kind = Distant;
    double azimuth = 0, elevation = 0; // distant
    cv::Point3f position{0, 0, 0}; // point and spot
    cv::Point3f target{0, 0, 0}; // spot
};

// How each lighting filter makes its colour from the source S (premultiplied), the diffuse light D and the
// specular light P, with R = S x D + P: Combine is R, Squared S x S + R, Engraved S x luminance-alpha(R) + R.
enum class LightingMix { Combine, Squared, Engraved };

float Luminance(float r, float g, float b)
{
    return 0.2125f * r + 0.7154f * g + 0.0721f * b;
}

// A premultiplied colour with channels from 0 to 1; each step's result is kept within that range, as the
// 8-bit buffers between the steps keep it.
struct Premultiplied4 {
    float r, g, b, a;
    Premultiplied4 Bounded() const { return {Clamped(r), Clamped(g), Clamped(b), Clamped(a)}; }
};

QImage Lighting(const QImage& source, const Light& light, double diffuseScale, double specularScale,
                double specularExponent, LightingMix mix)
{
    const QImage straight = source.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width(), height = source.height();
    // The height map: luminance as alpha of the luminance-to-alpha step.
    cv::Mat heights(height, width, CV_32F);
    ForEachRow(height, [&](int y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        float* h = heights.ptr<float>(y);
        for (int x = 0; x < width; ++x) {
            const Colour c = ColourOf(p[x]);
            h[x] = Luminance(c.r, c.g, c.b);
        }
    });
    cv::Mat gx, gy;
    cv::Sobel(heights, gx, CV_32F, 1, 0, 3, 1.0 / 4, 0, cv::BORDER_REPLICATE);
    cv::Sobel(heights, gy, CV_32F, 0, 1, 3, 1.0 / 4, 0, cv::BORDER_REPLICATE);
    const cv::Point3f distant(float(std::cos(light.azimuth) * std::cos(light.elevation)),
                              float(std::sin(light.azimuth) * std::cos(light.elevation)),
                              float(std::sin(light.elevation)));
    const cv::Point3f spotAxis = light.target - light.position;
    const float spotLength = float(cv::norm(spotAxis));
    // The light's unit direction at a point of the surface and its strength there.
    auto towardsLight = [&](int x, int y, float surface, float& strength) {
        strength = 1;
        if (light.kind == Light::Distant)
            return distant;
        cv::Point3f l = light.position - cv::Point3f(float(x), float(y), surface);
        const float length = float(cv::norm(l));
        l = length > 0 ? l / length : cv::Point3f(0, 0, 1);
        if (light.kind == Light::Spot && spotLength > 0) {
            // The spot's focus is 1: its strength is the cosine to the axis itself.
            const float along = -(l.dot(spotAxis)) / spotLength;
            strength = along > 0 ? along : 0.f;
        }
        return l;
    };
    auto normal = [](float scale, float hx, float hy) {
        cv::Point3f n(-scale * hx, -scale * hy, 1.f);
        return n / float(cv::norm(n));
    };
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    uchar* bits = out.bits();
    ForEachRow(height, [&](int y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        const float* hx = gx.ptr<float>(y);
        const float* hy = gy.ptr<float>(y);
        const float* h = heights.ptr<float>(y);
        QRgb* to = RowOf(bits, out.bytesPerLine(), y);
        for (int x = 0; x < width; ++x) {
            const Colour c = ColourOf(from[x]);
            const Premultiplied4 s{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
            float strength = 1;
            const cv::Point3f ld = towardsLight(x, y, float(diffuseScale) * h[x], strength);
            const float diffuse =
                std::clamp(normal(float(diffuseScale), hx[x], hy[x]).dot(ld) * strength, 0.f, 1.f); // alpha 1
            const cv::Point3f ls = towardsLight(x, y, float(specularScale) * h[x], strength);
            cv::Point3f half = ls + cv::Point3f(0, 0, 1);
            half /= std::max(1e-6f, float(cv::norm(half)));
            const float specular = std::clamp(
                float(std::pow(std::max(0.f, normal(float(specularScale), hx[x], hy[x]).dot(half)), specularExponent))
                    * strength,
                0.f, 1.f); // white light: its alpha is the same
            const Premultiplied4 r = Premultiplied4{s.r * diffuse + specular, s.g * diffuse + specular,
                                                    s.b * diffuse + specular, s.a + specular}
                                         .Bounded();
            Premultiplied4 t = r;
            if (mix == LightingMix::Squared) {
                t = Premultiplied4{s.r * s.r + r.r, s.g * s.g + r.g, s.b * s.b + r.b, s.a * s.a + r.a}.Bounded();
            } else if (mix == LightingMix::Engraved) {
                // Luminance to alpha of R (taken straight) leaves no colour: S x it adds to R's alpha only.
                const float la =
                    r.a > 0 ? Luminance(std::min(r.r / r.a, 1.f), std::min(r.g / r.a, 1.f), std::min(r.b / r.a, 1.f))
                            : 0.f;
                t = Premultiplied4{r.r, r.g, r.b, s.a * la + r.a}.Bounded();
            }
            // Stored premultiplied: no colour beyond its alpha (drawn onto white either way gives white).
            auto level = [](float v) { return int(cv::saturate_cast<uchar>(v * 255.f)); };
            const int a = level(t.a);
            to[x] = qRgba(std::min(level(t.r), a), std::min(level(t.g), a), std::min(level(t.b), a), a);
        }
    });
    return out;
}

// The one-dimensional Gaussian of that deviation laid along the direction, as a square kernel.
cv::Mat DirectionalKernel(double angle, double amount)
{
    const int radius = std::min(int(std::ceil(3 * amount)), 300);
    const int size = 2 * radius + 1;
    cv::Mat kernel = cv::Mat::zeros(size, size, CV_32F);
    const double c = std::cos(angle), s = std::sin(angle);
    for (int t = -radius; t <= radius; ++t) {
        const double w = std::exp(-(t * t) / (2 * amount * amount));
        const int kx = radius + int(std::lround(t * c)), ky = radius - int(std::lround(t * s));
        kernel.at<float>(ky, kx) += float(w);
    }
    kernel /= cv::sum(kernel)[0];
    return kernel;
}

// The same convolution summed directly over the kernel's few non-zero taps (at most one per kernel column or
// row), for small pictures such as the preview: the transform-based convolution of filter2D pays for the
// whole square kernel.
void ConvolveTaps(const cv::Mat& in, cv::Mat& out, const cv::Mat& kernel)
{
    const int radius = kernel.rows / 2;
    // The line is symmetric about its centre: a tap and its mirror of the same weight share one multiply.
    struct Tap {
        int dx, dy;
        float weight;
        bool mirrored;
    };
    std::vector<Tap> taps;
    for (int ky = 0; ky < kernel.rows; ++ky)
        for (int kx = 0; kx < kernel.cols; ++kx) {
            const float w = kernel.at<float>(ky, kx);
            if (w == 0)
                continue;
            const int dx = kx - radius, dy = ky - radius;
            const bool before = dy < 0 || (dy == 0 && dx < 0);
            const bool centre = dx == 0 && dy == 0;
            const bool mirrored = !centre && kernel.at<float>(radius - dy, radius - dx) == w;
            if (mirrored && !before)
                continue; // added with its mirror
            taps.push_back({dx, dy, w, mirrored});
        }
    // The source stays 8-bit: each row of it is read once per tap, from the cache.
    cv::Mat padded;
    cv::copyMakeBorder(in, padded, radius, radius, radius, radius, cv::BORDER_REPLICATE);
    const int values = in.cols * 4;
    ForEachRow(in.rows, [&](int y) {
        std::vector<float> row(size_t(values), 0.f);
        float* __restrict sum = row.data();
        for (const Tap& tap : taps) {
            const uchar* __restrict a = padded.ptr<uchar>(y + radius + tap.dy) + (radius + tap.dx) * 4;
            const uchar* __restrict b =
                tap.mirrored ? padded.ptr<uchar>(y + radius - tap.dy) + (radius - tap.dx) * 4 : nullptr;
            const float weight = tap.weight;
            int i = 0;
#if CV_SIMD
            // A multiply and adds per lane (no fused rounding), so every lane sums as the tail does.
            constexpr int lanes = cv::v_float32::nlanes;
            auto load = [](const uchar* p) { return cv::v_cvt_f32(cv::v_reinterpret_as_s32(cv::vx_load_expand_q(p))); };
            const cv::v_float32 w = cv::vx_setall_f32(weight);
            if (b)
                for (; i + lanes <= values; i += lanes)
                    cv::v_store(sum + i, w * (load(a + i) + load(b + i)) + cv::vx_load(sum + i));
            else
                for (; i + lanes <= values; i += lanes)
                    cv::v_store(sum + i, w * load(a + i) + cv::vx_load(sum + i));
#endif
            for (; i < values; ++i)
                sum[i] += weight * (b ? float(a[i]) + float(b[i]) : float(a[i]));
        }
        uchar* to = out.ptr<uchar>(y);
        for (int i = 0; i < values; ++i)
            to[i] = cv::saturate_cast<uchar>(sum[i]);
    });
}

QImage DirectionalBlur(const QImage& source, double angle, double amount)
{
    QImage out = Premultiplied(source);
    if (!(amount > 0))
        return out;
    const cv::Mat kernel = DirectionalKernel(angle, amount);
    QImage in = out.copy();
    cv::Mat target = Wrap(out);
    if (qint64(source.width()) * source.height() <= 420 * 420)
        ConvolveTaps(Wrap(in), target, kernel);
    else
        cv::filter2D(Wrap(in), target, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    return out;
}

} // namespace

const QStringList& Names()
{
    static const QStringList names = {
        "Blur",         "Displacement",     "Dilate",     "Erode",   "Wavy",     "Coloration 1",
        "Coloration 2", "Edge Sharpen",     "Diffuse",    "Tone",    "Original", "Saturation",
        "Rotate Hue",   "Directional Blur", "Spot Light", "Engraved"};
    return names;
}

const QList<Option>& Options()
{
    static const QList<Option> options = {
        {"sliderDepthEPosition", "Depth", 0, 200, &ImageVO::filterDepthEPosition},
        {"sliderBrightEPosition", "Brightness", 0, 100, &ImageVO::filterBrightEPosition},
        {"sliderLightXPosition", "Light Height", 0, 100, &ImageVO::filterLightXPosition},
        {"sliderLightYPosition", "Light Spread", 0, 100, &ImageVO::filterLightYPosition},
        {"sliderBlurDirectionPosition", "Direction", 0, 180, &ImageVO::filterBlurDirectionPosition},
        {"sliderDBAmountPosition", "Amount", 0, 100, &ImageVO::filterDBAmountPosition},
        {"sliderHueRotatePosition", "Hue Rotation", 0, 180, &ImageVO::filterHueRotatePosition},
        {"sliderSaturationPosition", "Saturation", 0, 200, &ImageVO::filterSaturationPosition},
        {"sliderBrightnessPosition", "Brightness", 0, 100, &ImageVO::filterBrightnessPosition},
        {"sliderLightPosition", "Light Position", 0, 400, &ImageVO::filterLightPosition},
        {"sliderAzimuth", "Azimuth", 0, 360, &ImageVO::filterAzimuth},
        {"sliderElevation", "Elevation", 0, 360, &ImageVO::filterElevation},
        {"sliderColorRotation2", "Colour Rotation", 0, 360, &ImageVO::filterColorRotation2},
        {"sliderColorRotation", "Colour Rotation", 0, 360, &ImageVO::filterColorRotation},
        {"sliderWaveAmount", "Wave Amount", 0, 300, &ImageVO::filterWaveAmount},
        {"sliderErodeWidth", "Erode Width", 1, 50, &ImageVO::filterErodeWidth},
        {"sliderErodeHeight", "Erode Height", 1, 50, &ImageVO::filterErodeHeight},
        {"sliderDilateWidth", "Dilate Width", 1, 50, &ImageVO::filterDilateWidth},
        {"sliderDilateHeight", "Dilate Height", 1, 50, &ImageVO::filterDilateHeight},
        {"sliderDispAmount", "Displacement Amount", 0, 200, &ImageVO::filterDispAmount},
        {"sliderBlurAmount", "Blur Amount", 0, 50, &ImageVO::filterBlurAmount},
    };
    return options;
}

Parameters ParametersOf(int n)
{
    auto index = [](const char* name) {
        const QList<Option>& options = Options();
        for (int i = 0; i < options.size(); ++i)
            if (options.at(i).name == QLatin1String(name))
                return i;
        return -1;
    };
    switch (n) {
    case 0: return {index("sliderBlurAmount"), -1};
    case 1: return {index("sliderDispAmount"), -1};
    case 2: return {index("sliderDilateWidth"), index("sliderDilateHeight")};
    case 3: return {index("sliderErodeWidth"), index("sliderErodeHeight")};
    case 4: return {index("sliderWaveAmount"), -1};
    case 5: return {index("sliderColorRotation"), -1};
    case 6: return {index("sliderColorRotation2"), -1};
    case 8: return {index("sliderAzimuth"), index("sliderElevation")};
    case 9: return {index("sliderLightPosition"), -1};
    case 11: return {index("sliderSaturationPosition"), index("sliderBrightnessPosition")};
    case 12: return {index("sliderHueRotatePosition"), -1};
    case 13: return {index("sliderBlurDirectionPosition"), index("sliderDBAmountPosition")};
    case 14: return {index("sliderLightXPosition"), index("sliderLightYPosition")};
    case 15: return {index("sliderDepthEPosition"), index("sliderBrightEPosition")};
    default: return {};
    }
}

void ParametersFrom(const ImageVO& settings, int n, double& s1, double& s2)
{
    const Parameters p = ParametersOf(n);
    s1 = p.first >= 0 ? settings.*(Options().at(p.first).field) : 0;
    s2 = p.second >= 0 ? settings.*(Options().at(p.second).field) : 0;
}

QSize ReducedSize(QSize size, bool* reduced)
{
    const int w = size.width(), h = size.height();
    if (reduced)
        *reduced = !(h <= 420 && w <= 420);
    if (h <= 420 && w <= 420)
        return size;
    if (h > w)
        return {std::max(2, int(double(w) / h * 420)), 420};
    if (h < w)
        return {420, std::max(2, int(double(h) / w * 420))};
    return {420, 420};
}

QImage Apply(const QImage& source, int n, double s1, double s2)
{
    if (n < 0 || n > 15)
        n = 0;
    switch (n) {
    case 0: return Blur(source, s1);
    case 1: return DisplaceByColour(source, s1);
    case 2: return Morphology(source, int(s1), int(s2), true);
    case 3: return Morphology(source, int(s1), int(s2), false);
    case 4: return Wavy(source, s1);
    case 5:
    case 6: {
        // One pass of our own: the colour matrix and the blend of each pixel together measured about 1.5 times
        // faster on a 12-megapixel picture than cv::transform and cv::absdiff with the blend as a pass after them.
        const Matrix m = ColorationMatrix(s1);
        const bool difference = n == 5;
        const QImage in = source.convertToFormat(QImage::Format_ARGB32);
        QImage out(in.size(), QImage::Format_ARGB32);
        uchar* bits = out.bits();
        ForEachRow(in.height(), [&](int y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(in.constScanLine(y));
            QRgb* to = RowOf(bits, out.bytesPerLine(), y);
            for (int x = 0; x < in.width(); ++x) {
                const Colour p = ColourOf(from[x]);
                to[x] = RgbOf(Blend(p, Transformed(p, m), difference));
            }
        });
        return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    case 7: return EdgeSharpen(source);
    case 8: {
        Light light;
        light.azimuth = float(s1 / 180 * TwoPi);
        light.elevation = float(std::sin(s2 / 360 * Pi * 2 + 10)) * 0.3926991 + 1;
        return Lighting(source, light, 2, 1, 14, LightingMix::Combine);
    }
    case 9: {
        Light light;
        light.kind = Light::Point;
        light.position = {float((s1 - 190) * 48), float(std::sin(s1)) * 120 - 200, 120};
        return Lighting(source, light, 2, 1, 10, LightingMix::Squared);
    }
    case 10: return source.convertToFormat(QImage::Format_ARGB32); // straight: the flatten then rounds once
    case 11: {
        const Matrix m = SaturationMatrix(s1 / 100);
        // The brightness transfer through (0, 0), the white point (0.5, s2 / 100) and (1, 1).
        const float wy = float(s2 / 100);
        auto curve = [wy](float c) {
            return Clamped(c > 0.5f ? wy + (c - 0.5f) * ((1 - wy) / 0.5f) : c * (wy / 0.5f));
        };
        // The curve on every colour level (cv::LUT), alpha kept.
        cv::Mat table(1, 256, CV_8UC4);
        for (int level = 0; level < 256; ++level) {
            const uchar v = cv::saturate_cast<uchar>(curve(float(level) / 255) * 255.f);
            table.at<cv::Vec4b>(0, level) = cv::Vec4b(v, v, v, uchar(level));
        }
        QImage saturated = TransformLevels(source, m);
        cv::Mat levels = Wrap(saturated);
        cv::parallel_for_(cv::Range(0, levels.rows), [&](const cv::Range& rows) {
            cv::Mat band = levels.rowRange(rows.start, rows.end);
            cv::LUT(band, table, band);
        });
        return saturated.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    case 12: {
        const Matrix m = HueMatrix(float(s1 / 90 * Pi));
        return TransformLevels(source, m).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    case 13: return DirectionalBlur(source, float(s1 / 90 * Pi), s2);
    case 14:
    case 15: {
        Light light;
        light.kind = Light::Spot;
        light.target = {float(source.width()) * 0.5f, float(source.height()) * 0.5f, 0};
        return Lighting(source, light, n == 14 ? s1 / 20 : s1 / 10, 1, (100 - s2) * 0.0625,
                        n == 14 ? LightingMix::Squared : LightingMix::Engraved);
    }
    default: return Premultiplied(source);
    }
}

QImage Render(const QImage& source, int n, double s1, double s2)
{
    const QImage filtered = Apply(source, n, s1, s2);
    const bool premultiplied = filtered.format() == QImage::Format_ARGB32_Premultiplied;
    QImage out(filtered.size(), QImage::Format_RGB32);
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());
    // Onto opaque white: premultiplied p + (255 - a), straight (c a + 255 (255 - a)) / 255 rounded.
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(filtered.constScanLine(y));
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = in[x];
            const int a = qAlpha(p);
            auto flat = [&](int c) {
                return premultiplied ? std::min(255, c + 255 - a) : (c * a + 255 * (255 - a) + 127) / 255;
            };
            row[x] = qRgb(flat(qRed(p)), flat(qGreen(p)), flat(qBlue(p)));
        }
    }
    return out;
}

} // namespace ApplicationSettings::PictureFilters
