#pragma once
// Cutting a rectangle out of a picture file: as an image to show, optionally scaled, or into another file.

#include "platform/StorageFile.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <stdexcept>

class QImageReader;

namespace Rad::Iviru::XCanvas {

// A picture that cannot be read, decoded, cut or written.
class CropError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rectangles are in pixels of the source picture; each coordinate is rounded down to a whole pixel on its own
// (the size is not derived from a rounded end point). A rectangle reaching past the right or bottom edge is
// moved left or up to fit, keeping its size; one larger than the picture, or without area, cannot be cut.
// Rectangles and sizes are those of the picture upright (its EXIF orientation applied), as it is shown
// everywhere else; its colours are converted to sRGB.
class CropBitmap {
public:
    CropBitmap() = delete;

    // The cut of the picture scaled by `scale` (a rectangle and picture both taken at that scale), or null when
    // anything on the way fails. A scale that is not finite counts as 1.
    static std::shared_ptr<QImage> GetCroppedBitmapAsync(const platform::StorageFile& originalImageFile,
                                                         QPointF startPoint, QSizeF corpSize, double scale);

    // Writes the cut, at the source's dots per inch, into `newImageFile` as PNG, BMP or, for every other
    // extension, JPEG. The file is replaced only once the whole picture has been written. Throws CropError.
    static void SaveCroppedBitmapAsync(const platform::StorageFile& originalImageFile,
                                       const platform::StorageFile& newImageFile, QPointF startPoint, QSizeF cropSize);

private:
    // The rectangle of the picture scaled to scaledWidth x scaledHeight, as straight-alpha ARGB32 in sRGB.
    static QImage GetPixelData(QImageReader& decoder, quint32 startPointX, quint32 startPointY, quint32 width,
                               quint32 height, quint32 scaledWidth, quint32 scaledHeight);
};

} // namespace Rad::Iviru::XCanvas
