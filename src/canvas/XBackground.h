#pragma once
// A fill and outline record with an optional picture: the label background, and the texture of an image fill.

#include "platform/ui/ImageElement.h"

#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas {

class XBackground {
public:
    // White solid fill at full opacity, black solid outline of thickness 0, a horizontal gradient from white
    // to SteelBlue at ratio 50; no picture, no stream and an empty image element.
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

    // Every setting, and the same picture, turned picture and stream; the copy has its own, empty element.
    std::shared_ptr<XBackground> Clone() const;
    // The same settings, the same picture, turned picture and stream: what a clone of either shows, the other
    // shows too (the image element is not compared, as a clone's is its own).
    bool SameAs(const XBackground& other) const;

    // Shows the bitmap stretched to width x height in the image element and keeps it and its stream. A stream
    // held before is only let go, not closed: clones may still read it.
    void SetImage(std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream, double width, double height);

    // Holds another stream, closing the one held before unless it is the same; null only releases.
    void SetFileStream(std::shared_ptr<QIODevice> stream);
    const std::shared_ptr<QIODevice>& GetFileStream() const { return fileStream; }

    // Closes and forgets the picture stream, forgets both pictures and the image element; the settings stay.
    void CleanUpResources();

    // The element that shows the picture at the size given to SetImage; null after CleanUpResources.
    const std::shared_ptr<platform::ui::ImageElement>& GetImage() const { return image; }

    const std::shared_ptr<QImage>& GetBitmapImage() const { return bitmapImage; }
    void SetBitmapImage(std::shared_ptr<QImage> value) { bitmapImage = std::move(value); }

    // The picture turned a quarter clockwise, for labels in landscape layout.
    const std::shared_ptr<QImage>& GetRotatedBitmapImage() const { return rotatedBitmapImage; }
    void SetRotatedBitmapImage(std::shared_ptr<QImage> value) { rotatedBitmapImage = std::move(value); }

private:
    // Owned by the record; shared only so that a view showing it cannot be left with a dangling element.
    std::shared_ptr<platform::ui::ImageElement> image;
    std::shared_ptr<QImage> bitmapImage;
    std::shared_ptr<QImage> rotatedBitmapImage;
};

} // namespace Rad::Iviru::XCanvas
