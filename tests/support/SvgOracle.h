#pragma once
// An independent renderer for comparing drawings: rsvg-convert draws the same scene written as SVG, and the
// two pictures are compared pixel by pixel over white.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace SvgOracle {

// The SVG document (its root element sets the user units) drawn by rsvg-convert at `size` pixels; a null
// picture when rsvg-convert is missing or fails.
QImage Render(const QString& svg, QSize size);

// An <svg> root of width x height user units holding `body`.
QString Document(double width, double height, const QString& body);

struct Difference {
    int worst = 0; // the largest difference of one colour channel, 0 to 255
    QPoint worstAt;
    double sharePast = 0; // share of the pixels that differ by more than the tolerance
    QString Describe() const;
};

// Both pictures laid over white, then compared channel by channel. With `blur` each picture is first
// averaged over the 3 x 3 neighbourhood of every pixel, so that edges drawn a fraction of a pixel apart by two
// rasterisers count less than shapes that differ.
Difference Compare(const QImage& ours, const QImage& theirs, int tolerance, bool blur = false);

} // namespace SvgOracle
