// The sixteen picture filters against their definitions on fixtures of a few pixels (the expected pixels are
// worked out from the definitions alone by filter_expectations.py), and against ImageMagick (never the library
// a filter uses): Original is the
// flatten onto white, Dilate and Erode its morphology of the same rectangle, Blur its Gaussian blur within a
// PSNR, Directional Blur its convolution with the same line kernel; saturation 0 is grey and a hue rotation
// of 0 changes nothing; every filter at its defaults runs on a 4000 x 3000 picture and changes it (but
// Original).
#include "panels/object/PictureFilters.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace Filters = ApplicationSettings::PictureFilters;
using Rad::Iviru::Value::ImageVO;

// Soft shapes and a half-transparent corner: edges for the morphology, colour for the matrices.
QImage Sample(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 200, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(width * 0.2, height * 0.2, width * 0.5, height * 0.5));
    p.setBrush(QColor(200, 30, 60));
    p.drawRect(QRectF(width * 0.6, height * 0.1, width * 0.25, height * 0.7));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(0, 0, width * 0.15, height * 0.15), QColor(0, 200, 0, 128));
    return image;
}

QImage Magick(const QString& in, const QStringList& args, const QString& out)
{
    QProcess convert;
    convert.start(QStringLiteral("convert"), QStringList{in} + args + QStringList{out});
    convert.waitForFinished(60000);
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// ImageMagick's result as RGB at 8 bits, each channel its 16-bit value rounded to the nearest level. Its own
// 8-bit output (raw or PNG) truncates instead: a flatten worth 145.57 comes out as 145.
QImage MagickRaw(const QString& in, const QStringList& args, QSize size)
{
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  QStringList{in} + args + QStringList{"-depth", "16", "-endian", "MSB", "rgb:-"});
    convert.waitForFinished(60000);
    const QByteArray raw = convert.readAllStandardOutput();
    if (raw.size() != size.width() * size.height() * 6)
        return {};
    QImage out(size, QImage::Format_RGB32);
    const auto* bytes = reinterpret_cast<const uchar*>(raw.constData());
    auto level = [&](qsizetype i) { return ((bytes[2 * i] << 8 | bytes[2 * i + 1]) * 2 + 257) / 514; };
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const qsizetype i = (qsizetype(y) * size.width() + x) * 3;
            out.setPixel(x, y, qRgb(level(i), level(i + 1), level(i + 2)));
        }
    return out;
}

double Psnr(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int shift : {16, 8, 0}) {
                const double d = double((p >> shift) & 0xFF) - double((q >> shift) & 0xFF);
                sum += d * d;
            }
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

// Pixels whose colours differ by more than `tolerance` levels in a channel.
int Differences(const QImage& a, const QImage& b, int tolerance = 0)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                 || std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return n;
}

class PictureFiltersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample = Sample(120, 90);
        path = dir.filePath(QStringLiteral("sample.png"));
        ASSERT_TRUE(sample.save(path));
    }
    QString Out(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir tmp;
    QDir dir{tmp.path()};
    QImage sample;
    QString path;
};

TEST_F(PictureFiltersTest, OriginalIsTheFlattenOntoWhite)
{
    // Both read the same file; the half-transparent corner is where rounding shows.
    const QImage oracle = MagickRaw(path, {"-background", "white", "-flatten"}, sample.size());
    ASSERT_FALSE(oracle.isNull());
    EXPECT_EQ(Differences(Filters::Render(QImage(path), Filters::Original, 0, 0), oracle), 0);
}

TEST_F(PictureFiltersTest, DilateAndErodeAreTheMorphologyOfTheSameRectangle)
{
    // Opaque, so that the comparison sees the morphology and not the flatten.
    QImage opaque = Sample(120, 90).convertToFormat(QImage::Format_RGB32);
    const QString opaquePath = Out("opaque.png");
    ASSERT_TRUE(opaque.save(opaquePath));
    const struct {
        int filter;
        const char* method;
        int width, height;
    } cases[] = {{2, "Dilate", 7, 7}, {3, "Erode", 7, 7}, {2, "Dilate", 3, 9}, {3, "Erode", 11, 5}};
    for (const auto& c : cases) {
        const QImage ours = Filters::Render(opaque, c.filter, c.width, c.height);
        const QImage oracle = Magick(
            opaquePath,
            {"-morphology", QLatin1String(c.method), QStringLiteral("Rectangle:%1x%2").arg(c.width).arg(c.height)},
            Out("morph.png"));
        EXPECT_EQ(Differences(ours, oracle), 0) << c.method << " " << c.width << "x" << c.height;
    }
}

TEST_F(PictureFiltersTest, BlurIsWithinThirtyFiveDecibelsOfImageMagicksGaussianBlur)
{
    QImage opaque = Sample(120, 90).convertToFormat(QImage::Format_RGB32);
    const QString opaquePath = Out("opaque.png");
    ASSERT_TRUE(opaque.save(opaquePath));
    for (const double sigma : {2.0, 5.0}) {
        const QImage oracle =
            Magick(opaquePath, {"-gaussian-blur", QStringLiteral("0x%1").arg(sigma)}, Out("blur.png"));
        const double psnr = Psnr(Filters::Render(opaque, 0, sigma, 0), oracle);
        EXPECT_GE(psnr, 35.0) << sigma;
    }
}

TEST_F(PictureFiltersTest, DirectionalBlurIsImageMagicksConvolutionWithTheSameLineKernel)
{
    // The kernel written out for ImageMagick: Gaussian weights of deviation `amount` on the pixels nearest to
    // the line through the centre at the angle (y pointing down), normalised.
    const double s1 = 27, amount = 4; // 54 degrees: no tap lies half-way between two pixels
    const double angle = s1 / 90 * M_PI;
    const int radius = int(std::ceil(3 * amount)), size = 2 * radius + 1;
    std::vector<double> kernel(size_t(size * size), 0.0);
    double total = 0;
    for (int t = -radius; t <= radius; ++t) {
        const double w = std::exp(-(t * t) / (2 * amount * amount));
        const long kx = radius + std::lround(t * std::cos(angle)), ky = radius - std::lround(t * std::sin(angle));
        kernel[size_t(ky * size + kx)] += w;
        total += w;
    }
    QStringList values;
    for (const double w : kernel)
        values << QString::number(w / total, 'g', 9);
    const QString kernelArgument = QStringLiteral("%1x%1:").arg(size) + values.join(u',');
    // A small picture and one past the preview size: the two are summed differently.
    for (const QSize size : {QSize(120, 90), QSize(450, 400)}) {
        const QImage opaque = Sample(size.width(), size.height()).convertToFormat(QImage::Format_RGB32);
        const QString opaquePath = Out("directional.png");
        ASSERT_TRUE(opaque.save(opaquePath));
        const QImage oracle = MagickRaw(opaquePath, {"-morphology", "Convolve", kernelArgument}, size);
        ASSERT_FALSE(oracle.isNull());
        const QImage ours = Filters::Render(opaque, 13, s1, amount);
        EXPECT_EQ(Differences(ours, oracle, 1), 0) << size.width();
        EXPECT_GE(Psnr(ours, oracle), 50.0) << size.width();
    }
}

TEST_F(PictureFiltersTest, SaturationZeroIsGreyAndNoHueRotationIsTheIdentity)
{
    const QImage grey = Filters::Render(sample, 11, 0, 50);
    for (int y = 0; y < grey.height(); y += 7)
        for (int x = 0; x < grey.width(); x += 7) {
            const QRgb p = grey.pixel(x, y);
            EXPECT_EQ(qRed(p), qGreen(p)) << x << "," << y;
            EXPECT_EQ(qGreen(p), qBlue(p)) << x << "," << y;
        }
    EXPECT_EQ(Differences(Filters::Render(sample, 12, 0, 0), Filters::Render(sample, Filters::Original, 0, 0)), 0);
}

enum class Fixture { A, OpaqueA, B, C, Flat };

// The fixtures of filter_expectations.py: straight ARGB, row by row.
QImage FixturePicture(Fixture fixture)
{
    const QRgb a[3][3] = {{qRgba(200, 40, 30, 255), qRgba(90, 160, 220, 255), qRgba(250, 250, 20, 255)},
                          {qRgba(10, 200, 90, 255), qRgba(120, 80, 200, 200), qRgba(60, 60, 60, 255)},
                          {qRgba(230, 210, 190, 255), qRgba(20, 30, 25, 255), qRgba(180, 120, 40, 255)}};
    const int side = fixture == Fixture::B ? 7 : fixture == Fixture::Flat ? 5 : 3;
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            QRgb p = 0;
            switch (fixture) {
            case Fixture::A: p = a[y][x]; break;
            case Fixture::OpaqueA: p = a[y][x] | 0xFF000000; break;
            case Fixture::B:
                p = qRgb((5 * x * x + 7 * y + 20) % 256, (5 * y * y + 3 * x + 30) % 256, 9 * x * y + 40);
                break;
            case Fixture::C: p = qRgb(255, 0, 10 * (3 * y + x) + 5); break;
            case Fixture::Flat: p = qRgb(70, 130, 190); break;
            }
            image.setPixel(x, y, p);
        }
    return image;
}

TEST(PictureFilters, EveryFilterGivesItsDefinitionsPixelsOnAFewPixels)
{
    // Lighting: a light below the surface lights nothing; the spot's target is the picture's centre; Tone's light
    // moves with its slider; Engraved keeps the lit colour and adds the source's alpha times its luminance.
    const struct {
        const char* name;
        int n;
        double s1, s2;
        Fixture fixture;
        int x, y;
        QRgb expected;
        int tolerance; // levels: only the blur, which OpenCV sums in fixed point
    } cases[] = {
        {"Blur", 0, 0.8, 0, Fixture::B, 3, 3, qRgb(89, 87, 121), 1},
        {"Displacement", 1, 2, 0, Fixture::C, 1, 1, qRgb(255, 0, 25), 0},
        {"Displacement", 1, 2, 0, Fixture::C, 0, 1, qRgb(255, 0, 15), 0},
        {"Displacement", 1, 2, 0, Fixture::C, 2, 0, qRgb(255, 255, 255), 0},
        {"Dilate", 2, 3, 3, Fixture::A, 1, 1, qRgb(250, 250, 220), 0},
        {"Erode", 3, 3, 3, Fixture::A, 1, 1, qRgb(65, 85, 75), 0},
        {"Wavy", 4, 0, 0, Fixture::A, 1, 1, qRgb(149, 118, 212), 0},
        {"Wavy", 4, 100, 0, Fixture::Flat, 2, 2, qRgb(70, 130, 190), 0},
        {"Coloration 1", 5, 0, 0, Fixture::A, 0, 0, qRgb(175, 27, 2), 0},
        {"Coloration 1", 5, 0, 0, Fixture::A, 1, 1, qRgb(76, 91, 106), 0},
        {"Coloration 2", 6, 90, 0, Fixture::A, 0, 0, qRgb(132, 0, 0), 0},
        {"Coloration 2", 6, 90, 0, Fixture::A, 1, 1, qRgb(69, 51, 169), 0},
        {"Edge Sharpen", 7, 0, 0, Fixture::B, 3, 3, qRgb(47, 46, 121), 0},
        {"Edge Sharpen", 7, 0, 0, Fixture::OpaqueA, 1, 1, qRgb(255, 0, 255), 0},
        {"Diffuse", 8, 20, 0, Fixture::A, 1, 1, qRgb(255, 250, 255), 0},
        {"Tone", 9, 200, 0, Fixture::A, 1, 1, qRgb(62, 38, 133), 0},
        {"Tone", 9, 190, 0, Fixture::A, 1, 1, qRgb(150, 113, 245), 0},
        {"Original", 10, 0, 0, Fixture::A, 1, 1, qRgb(149, 118, 212), 0},
        {"Saturation", 11, 0, 50, Fixture::A, 0, 0, qRgb(73, 73, 73), 0},
        {"Saturation", 11, 0, 50, Fixture::A, 1, 1, qRgb(131, 131, 131), 0},
        {"Saturation", 11, 150, 70, Fixture::A, 0, 0, qRgb(255, 32, 11), 0},
        {"Saturation", 11, 150, 70, Fixture::A, 1, 1, qRgb(197, 133, 253), 0},
        {"Rotate Hue", 12, 45, 0, Fixture::A, 0, 0, qRgb(30, 99, 0), 0},
        {"Rotate Hue", 12, 45, 0, Fixture::A, 1, 1, qRgb(212, 109, 113), 0},
        {"Directional Blur", 13, 0, 1, Fixture::B, 3, 3, qRgb(91, 84, 121), 0},
        {"Directional Blur", 13, 45, 1, Fixture::B, 3, 3, qRgb(86, 89, 121), 0},
        {"Spot Light", 14, 20, 50, Fixture::A, 1, 1, qRgb(51, 32, 113), 0},
        {"Spot Light", 14, 60, 10, Fixture::A, 1, 1, qRgb(37, 17, 98), 0},
        {"Engraved", 15, 100, 70, Fixture::A, 1, 1, qRgb(49, 49, 49), 0},
        {"Engraved", 15, 40, 20, Fixture::A, 1, 1, qRgb(52, 52, 52), 0},
    };
    for (const auto& c : cases) {
        const QImage out = Filters::Render(FixturePicture(c.fixture), c.n, c.s1, c.s2);
        const QRgb got = out.pixel(c.x, c.y);
        const bool near = std::abs(qRed(got) - qRed(c.expected)) <= c.tolerance
                          && std::abs(qGreen(got) - qGreen(c.expected)) <= c.tolerance
                          && std::abs(qBlue(got) - qBlue(c.expected)) <= c.tolerance;
        EXPECT_TRUE(near) << c.name << " (" << c.s1 << ", " << c.s2 << ") at " << c.x << "," << c.y << ": " << qRed(got)
                          << " " << qGreen(got) << " " << qBlue(got) << " against " << qRed(c.expected) << " "
                          << qGreen(c.expected) << " " << qBlue(c.expected);
    }
}

TEST(PictureFilters, ListAndReducedSizes)
{
    EXPECT_EQ(Filters::Names().size(), 16);
    EXPECT_EQ(Filters::Names().first(), u"Blur");
    EXPECT_EQ(Filters::Names().last(), u"Engraved");
    bool reduced = true;
    EXPECT_EQ(Filters::ReducedSize({400, 400}, &reduced), QSize(400, 400));
    EXPECT_FALSE(reduced);
    EXPECT_EQ(Filters::ReducedSize({421, 100}, &reduced), QSize(420, 99));
    EXPECT_TRUE(reduced);
    EXPECT_EQ(Filters::ReducedSize({600, 600}), QSize(420, 420));
    EXPECT_EQ(Filters::ReducedSize({100, 5000}), QSize(8, 420));
    ImageVO defaults;
    double s1 = -1, s2 = -1;
    Filters::ParametersFrom(defaults, 13, s1, s2);
    EXPECT_EQ(s1, 25);
    EXPECT_EQ(s2, 25);
    Filters::ParametersFrom(defaults, 7, s1, s2);
    EXPECT_EQ(s1, 0);
    EXPECT_EQ(s2, 0);
}

TEST(PictureFilters, EveryFilterAtItsDefaultsRunsOnTwelveMegapixelsAndChangesThePicture)
{
    // Rotate Hue (by 0) and Saturation (100 with the white point at 0.5, 0.5) are the identity at their
    // defaults by their definitions, as Original is.
    const QImage big = Sample(4000, 3000);
    const QImage original = Filters::Render(big, Filters::Original, 0, 0);
    const ImageVO defaults;
    for (int n = 0; n < Filters::Names().size(); ++n) {
        double s1 = 0, s2 = 0;
        Filters::ParametersFrom(defaults, n, s1, s2);
        const QImage out = Filters::Render(big, n, s1, s2);
        ASSERT_EQ(out.size(), big.size()) << Filters::Names().at(n).toStdString();
        if (n == Filters::Original || n == 11 || n == 12)
            EXPECT_EQ(out, original) << Filters::Names().at(n).toStdString();
        else
            EXPECT_NE(out, original) << Filters::Names().at(n).toStdString();
    }
}

} // namespace
