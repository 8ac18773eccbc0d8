#include "panels/object/PictureFilters.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace ApplicationSettings::PictureFilters {

using Rad::Iviru::Value::ImageVO;

namespace {

// The decimal constants the graphs are defined with.
constexpr double Pi = 3.141592654;
constexpr double TwoPi = 6.283185308;

// Straight-alpha float channels (0 to 1) of a picture, and back.
struct Planes {
    cv::Mat r, g, b, a;
};

Planes ToPlanes(const QImage& image)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    cv::Mat bgra(straight.height(), straight.width(), CV_8UC4, const_cast<uchar*>(straight.constBits()),
                 size_t(straight.bytesPerLine()));
    std::vector<cv::Mat> channels;
    cv::split(bgra, channels);
    Planes p;
    channels[2].convertTo(p.r, CV_32F, 1.0 / 255);
    channels[1].convertTo(p.g, CV_32F, 1.0 / 255);
    channels[0].convertTo(p.b, CV_32F, 1.0 / 255);
    channels[3].convertTo(p.a, CV_32F, 1.0 / 255);
    return p;
}

QImage FromPlanes(const Planes& p)
{
    std::vector<cv::Mat> channels(4);
    p.b.convertTo(channels[0], CV_8U, 255);
    p.g.convertTo(channels[1], CV_8U, 255);
    p.r.convertTo(channels[2], CV_8U, 255);
    p.a.convertTo(channels[3], CV_8U, 255);
    QImage out(p.r.cols, p.r.rows, QImage::Format_ARGB32);
    cv::Mat bgra(out.height(), out.width(), CV_8UC4, out.bits(), size_t(out.bytesPerLine()));
    cv::merge(channels, bgra);
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

Planes ApplyMatrix(const Planes& in, const Matrix& m)
{
    Planes out;
    cv::Mat* outputs[4] = {&out.r, &out.g, &out.b, &out.a};
    for (int c = 0; c < 4; ++c) {
        cv::Mat v = in.r * m[0][c] + in.g * m[1][c] + in.b * m[2][c] + in.a * m[3][c] + m[4][c];
        cv::min(cv::max(v, 0.f), 1.f, *outputs[c]);
    }
    return out;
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

// Separable blend of a foreground over a background (straight colours), composited with source-over.
Planes Blend(const Planes& background, const Planes& foreground, bool difference)
{
    Planes out;
    const cv::Mat ab = background.a, af = foreground.a;
    cv::Mat ao = af + ab - af.mul(ab);
    out.a = ao;
    auto channel = [&](const cv::Mat& cb, const cv::Mat& cf) {
        cv::Mat mixed;
        if (difference) {
            mixed = cv::abs(cb - cf);
        } else {
            // Colour burn: 1 - min(1, (1 - cb) / cf), with cb = 1 giving 1 and cf = 0 giving 0.
            cv::Mat ratio;
            cv::divide(1 - cb, cv::max(cf, 1e-6f), ratio);
            mixed = 1 - cv::min(ratio, 1.f);
            mixed.setTo(1.f, cb >= 1.f);
            mixed.setTo(0.f, (cf <= 0.f) & (cb < 1.f));
        }
        cv::Mat premultiplied = cf.mul(af).mul(1 - ab) + cb.mul(ab).mul(1 - af) + mixed.mul(af).mul(ab);
        cv::Mat straight;
        cv::divide(premultiplied, cv::max(ao, 1e-6f), straight);
        cv::min(cv::max(straight, 0.f), 1.f, straight);
        return straight;
    };
    out.r = channel(background.r, foreground.r);
    out.g = channel(background.g, foreground.g);
    out.b = channel(background.b, foreground.b);
    return out;
}

// Moves every pixel by Amount x (channel - 0.5) of the displacement picture, sampled where the pixel is.
QImage Displace(const QImage& source, const cv::Mat& dx, const cv::Mat& dy, double amount, int border)
{
    QImage in = Premultiplied(source);
    QImage out(in.size(), QImage::Format_ARGB32_Premultiplied);
    cv::Mat mapX(in.height(), in.width(), CV_32F), mapY(in.height(), in.width(), CV_32F);
    for (int y = 0; y < in.height(); ++y) {
        float* mx = mapX.ptr<float>(y);
        float* my = mapY.ptr<float>(y);
        const float* sx = dx.ptr<float>(y);
        const float* sy = dy.ptr<float>(y);
        for (int x = 0; x < in.width(); ++x) {
            mx[x] = float(x + amount * (sx[x] - 0.5));
            my[x] = float(y + amount * (sy[x] - 0.5));
        }
    }
    cv::remap(Wrap(in), Wrap(out), mapX, mapY, cv::INTER_LINEAR, border, cv::Scalar(0, 0, 0, 0));
    return out;
}

// Fractal turbulence: the sum over octaves of |gradient noise| at doubling frequencies, base 0.01.
cv::Mat Turbulence(int width, int height, int octaves, int seed)
{
    auto hash = [seed](int x, int y) {
        unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2147483647u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.f * 6.2831853f;
    };
    auto noise = [&](float x, float y) {
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - float(x0), fy = y - float(y0);
        auto dot = [&](int ix, int iy) {
            const float angle = hash(ix, iy);
            return std::cos(angle) * (x - float(ix)) + std::sin(angle) * (y - float(iy));
        };
        auto fade = [](float t) { return t * t * (3 - 2 * t); };
        const float u = fade(fx), v = fade(fy);
        const float a = dot(x0, y0) + u * (dot(x0 + 1, y0) - dot(x0, y0));
        const float b = dot(x0, y0 + 1) + u * (dot(x0 + 1, y0 + 1) - dot(x0, y0 + 1));
        return a + v * (b - a);
    };
    cv::Mat out(height, width, CV_32F);
    for (int y = 0; y < height; ++y) {
        float* row = out.ptr<float>(y);
        for (int x = 0; x < width; ++x) {
            float sum = 0, frequency = 0.01f, weight = 1;
            for (int o = 0; o < octaves; ++o) {
                sum += std::fabs(noise(float(x) * frequency, float(y) * frequency)) * weight;
                frequency *= 2;
                weight *= 0.5f;
            }
            row[x] = std::min(1.f, sum);
        }
    }
    return out;
}

// Lighting on the luminance height map: the surface normal from the height's gradient, a diffuse and a
// specular term for a light given per pixel by its direction.
struct Light {
    enum Kind { Distant, Point, Spot } kind = Distant;
    double azimuth = 0, elevation = 0; // distant
    cv::Point3f position{0, 0, 0}; // point and spot
    cv::Point3f target{0, 0, 0}; // spot
    double focus = 1;
};

struct Lit {
    cv::Mat diffuse, specular; // 0 to 1 (specular carries its own alpha)
};

Lit Lighting(const Planes& p, const Light& light, double diffuseScale, double specularExponent)
{
    // The height map: luminance as alpha of the luminance-to-alpha step.
    const cv::Mat height = 0.2125f * p.r + 0.7154f * p.g + 0.0721f * p.b;
    cv::Mat gx, gy;
    cv::Sobel(height, gx, CV_32F, 1, 0, 3, 1.0 / 4, 0, cv::BORDER_REPLICATE);
    cv::Sobel(height, gy, CV_32F, 0, 1, 3, 1.0 / 4, 0, cv::BORDER_REPLICATE);
    Lit lit{cv::Mat(height.size(), CV_32F), cv::Mat(height.size(), CV_32F)};
    const cv::Point3f distant(float(std::cos(light.azimuth) * std::cos(light.elevation)),
                              float(std::sin(light.azimuth) * std::cos(light.elevation)),
                              float(std::sin(light.elevation)));
    const cv::Point3f spotAxis = light.target - light.position;
    const float spotLength = float(cv::norm(spotAxis));
    for (int y = 0; y < height.rows; ++y) {
        const float* hx = gx.ptr<float>(y);
        const float* hy = gy.ptr<float>(y);
        const float* h = height.ptr<float>(y);
        float* d = lit.diffuse.ptr<float>(y);
        float* s = lit.specular.ptr<float>(y);
        for (int x = 0; x < height.cols; ++x) {
            cv::Point3f n(float(-diffuseScale * hx[x]), float(-diffuseScale * hy[x]), 1.f);
            n /= float(cv::norm(n));
            cv::Point3f l = distant;
            float strength = 1;
            if (light.kind != Light::Distant) {
                l = light.position - cv::Point3f(float(x), float(y), float(diffuseScale * h[x]));
                const float length = float(cv::norm(l));
                l = length > 0 ? l / length : cv::Point3f(0, 0, 1);
                if (light.kind == Light::Spot && spotLength > 0) {
                    const float along = -(l.dot(spotAxis)) / spotLength;
                    strength = along > 0 ? float(std::pow(along, light.focus)) : 0.f;
                }
            }
            d[x] = std::clamp(n.dot(l) * strength, 0.f, 1.f);
            cv::Point3f half = l + cv::Point3f(0, 0, 1);
            half /= std::max(1e-6f, float(cv::norm(half)));
            s[x] = std::clamp(float(std::pow(std::max(0.f, n.dot(half)), specularExponent)) * strength, 0.f, 1.f);
        }
    }
    return lit;
}

// source x D + S on every colour channel, the source's alpha kept.
Planes Combine(const Planes& source, const cv::Mat& diffuse, const cv::Mat& specular)
{
    Planes out;
    out.r = cv::min(source.r.mul(diffuse) + specular, 1.f);
    out.g = cv::min(source.g.mul(diffuse) + specular, 1.f);
    out.b = cv::min(source.b.mul(diffuse) + specular, 1.f);
    out.a = source.a.clone();
    return out;
}

Planes Multiply(const Planes& a, const Planes& b, const Planes& add)
{
    Planes out;
    out.r = cv::min(a.r.mul(b.r) + add.r, 1.f);
    out.g = cv::min(a.g.mul(b.g) + add.g, 1.f);
    out.b = cv::min(a.b.mul(b.b) + add.b, 1.f);
    out.a = add.a.clone();
    return out;
}

QImage DirectionalBlur(const QImage& source, double angle, double amount)
{
    QImage out = Premultiplied(source);
    if (!(amount > 0))
        return out;
    // A one-dimensional Gaussian of that deviation laid along the direction.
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
    QImage in = out.copy();
    cv::filter2D(Wrap(in), Wrap(out), -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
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
    case 1: {
        const Planes p = ToPlanes(source);
        return Displace(source, p.r, p.g, s1, cv::BORDER_CONSTANT);
    }
    case 2: return Morphology(source, int(s1), int(s2), true);
    case 3: return Morphology(source, int(s1), int(s2), false);
    case 4: {
        const cv::Mat noise = Turbulence(source.width(), source.height(), 4, 0);
        const cv::Mat blue = Turbulence(source.width(), source.height(), 4, 1);
        return Displace(source, noise, blue, s1, cv::BORDER_REFLECT);
    }
    case 5:
    case 6: {
        const Planes p = ToPlanes(source);
        return FromPlanes(Blend(p, ApplyMatrix(p, ColorationMatrix(s1)), n == 5));
    }
    case 7: return EdgeSharpen(source);
    case 8: {
        const Planes p = ToPlanes(source);
        Light light;
        light.azimuth = float(s1 / 180 * TwoPi);
        light.elevation = float(std::sin(s2 / 360 * Pi * 2 + 10)) * 0.3926991 + 1;
        const Lit diffuse = Lighting(p, light, 2, 14);
        return FromPlanes(Combine(p, diffuse.diffuse, diffuse.specular));
    }
    case 9: {
        const Planes p = ToPlanes(source);
        Light light;
        light.kind = Light::Point;
        light.position = {float((s1 - 190) * 48), float(std::sin(s1)) * 120 - 200, 120};
        const Lit lit = Lighting(p, light, 2, 10);
        const Planes r = Combine(p, lit.diffuse, lit.specular);
        return FromPlanes(Multiply(p, r, p));
    }
    case 10: return source.convertToFormat(QImage::Format_ARGB32); // straight: the flatten then rounds once
    case 11: {
        const Planes p = ToPlanes(source);
        Planes sat = ApplyMatrix(p, SaturationMatrix(s1 / 100));
        // The brightness transfer through (0, 0), the white point (0.5, s2 / 100) and (1, 1).
        const float wy = float(s2 / 100);
        auto curve = [wy](cv::Mat& c) {
            cv::Mat low = c * (wy / 0.5f), high = wy + (c - 0.5f) * ((1 - wy) / 0.5f);
            high.copyTo(low, c > 0.5f);
            cv::min(cv::max(low, 0.f), 1.f, c);
        };
        curve(sat.r);
        curve(sat.g);
        curve(sat.b);
        return FromPlanes(sat);
    }
    case 12: {
        const Planes p = ToPlanes(source);
        return FromPlanes(ApplyMatrix(p, HueMatrix(float(s1 / 90 * Pi))));
    }
    case 13: return DirectionalBlur(source, float(s1 / 90 * Pi), s2);
    case 14:
    case 15: {
        const Planes p = ToPlanes(source);
        Light light;
        light.kind = Light::Spot;
        light.target = {float(source.width()) * 0.5f, float(source.height()) * 0.5f, 0};
        const Lit lit = Lighting(p, light, n == 14 ? s1 / 20 : s1 / 10, (100 - s2) * 0.0625);
        const Planes r = Combine(p, lit.diffuse, lit.specular);
        if (n == 14)
            return FromPlanes(Multiply(p, r, p));
        // Engraved: the result's luminance as the multiplier of the source, plus the result.
        const cv::Mat luminance = 0.2125f * r.r + 0.7154f * r.g + 0.0721f * r.b;
        return FromPlanes(Multiply(p, Planes{luminance, luminance, luminance, r.a}, r));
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
