#pragma once
// The one way pictures are decoded, wherever they are used (the designer, documents, the crop and filter tools,
// print): within an allocation limit and upright, with the orientation a camera wrote into the file applied,
// so that sizes, crop rectangles and pixels all mean the picture as the user sees it.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

class QImageReader;

namespace platform::ui {

class PictureDecoder {
public:
    PictureDecoder() = delete;

    // Turns the orientation on and sets the allocation limit (in megabytes of pixel memory).
    static void Prepare(QImageReader& reader, int allocationLimitMB);
    // The upright size from the header alone; invalid when the reader cannot tell it.
    static QSize UprightSize(QImageReader& reader);
    // The upright picture at `scaledTo` (upright, empty: full size), only `clip` of it when that is valid (in
    // pixels of the scaled upright picture). Null when it does not decode.
    static QImage Read(QImageReader& reader, QSize scaledTo = {}, QRect clip = {});

    static QSize UprightSize(const QByteArray& bytes);
    static QImage Decode(const QByteArray& bytes, int allocationLimitMB, QSize scaledTo = {});
};

} // namespace platform::ui
