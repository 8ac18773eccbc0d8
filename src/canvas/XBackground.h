#pragma once
// A fill and outline record with an optional picture: the label background, and the texture of an image fill.

#include <QColor>
#include <QImage>
#include <QIODevice>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas {

class XBackground {
public:
    XBackground();

    double StrokeThickness = 0;
    double FillOpacity = 1.0;
    QColor FillColor;
    QColor StrokeColor;
    QString FillStyle;
    QString StrokeStyle;
    double GradientRatio = 50.0;
    QString GradientDirection;
    QColor GradientStartColor;
    QColor GradientStopColor;
    QString BackgroundFileName; // null when there is no picture file
    // The open stream of the picture; shared with clones, so closing it through one closes it for all.
    std::shared_ptr<QIODevice> fileStream;

    // Closes and forgets the picture stream and forgets the picture; the settings stay.
    void CleanUpResources();

    std::shared_ptr<QImage> GetBitmapImage() const { return m_bitmapImage; }
    void SetBitmapImage(std::shared_ptr<QImage> image) { m_bitmapImage = std::move(image); }

private:
    std::shared_ptr<QImage> m_bitmapImage;
};

} // namespace Rad::Iviru::XCanvas
