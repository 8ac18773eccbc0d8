#pragma once
// The sixteen picture filters of the picture panel. Each works on the picture as first loaded (cropped when
// it is cropped) and never on an earlier result. OpenCV does what it has an operation for: the blur, morphology
// and convolutions, the colour matrices of Saturation and Rotate Hue (cv::transform, cv::LUT), the displacement
// (cv::remap) and the gradients of the lighting; our own code does the blends, turbulence and lighting, and the
// two passes a benchmark finds faster by hand (the colorations' matrix and blend in one pass, the preview's
// directional blur summed over its taps). No widgets.

#include "app/state/ImageVO.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace ApplicationSettings::PictureFilters {

// The list entries in filter-number order ("Blur" is 0, "Engraved" 15).
const QStringList& Names();
constexpr int Original = 10;

// One option slider: its name ("sliderBlurAmount"), caption, range and the settings field it keeps.
struct Option {
    QString name;
    QString caption;
    double minimum;
    double maximum;
    double Rad::Iviru::Value::ImageVO::*field;
};
// The twenty-two sliders in the panel's order.
const QList<Option>& Options();
// The sliders of filter n that feed its first and second parameter (-1: none, the parameter is 0).
struct Parameters {
    int first = -1;
    int second = -1;
};
Parameters ParametersOf(int n);

// The reduced preview size: the longer side 420 and the other scaled (at least 2) for pictures larger than
// 420 in either direction; `reduced` false and the size unchanged otherwise.
QSize ReducedSize(QSize size, bool* reduced = nullptr);

// The filter graph of number n with its two parameters on a picture; the result keeps the picture's size
// and is premultiplied ARGB. A number outside 0 to 15 gives the blur of amount s1.
QImage Apply(const QImage& source, int n, double s1, double s2);
// Apply, then drawn onto opaque white: what Done and the filtered export write.
QImage Render(const QImage& source, int n, double s1, double s2);
// The parameters of filter n from stored settings.
void ParametersFrom(const Rad::Iviru::Value::ImageVO& settings, int n, double& s1, double& s2);

} // namespace ApplicationSettings::PictureFilters
