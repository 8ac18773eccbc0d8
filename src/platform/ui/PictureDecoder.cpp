#include "platform/ui/PictureDecoder.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

namespace platform::ui {

namespace {

bool quarterTurned(const QImageReader& reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

// The stored rectangle that becomes `upright` once the reader mirrors, flips and then turns the stored
// picture a quarter clockwise, as its transformation says. `stored` is the stored picture's size.
QRect storedRect(QRect upright, QSize stored, QImageIOHandler::Transformations t)
{
    QRect r = upright;
    if (t & QImageIOHandler::TransformationRotate90) {
        // A quarter clockwise takes stored (x, y) to (H - 1 - y, x); undo it.
        r = QRect(r.y(), stored.height() - r.x() - r.width(), r.height(), r.width());
    }
    if (t & QImageIOHandler::TransformationMirror)
        r.moveLeft(stored.width() - r.x() - r.width());
    if (t & QImageIOHandler::TransformationFlip)
        r.moveTop(stored.height() - r.y() - r.height());
    return r;
}

} // namespace

void PictureDecoder::Prepare(QImageReader& reader, int allocationLimitMB)
{
    reader.setAutoTransform(true);
    reader.setAllocationLimit(allocationLimitMB);
}

QSize PictureDecoder::UprightSize(QImageReader& reader)
{
    const QSize stored = reader.size();
    if (!stored.isValid())
        return {};
    return quarterTurned(reader) ? stored.transposed() : stored;
}

QImage PictureDecoder::Read(QImageReader& reader, QSize scaledTo, QRect clip)
{
    reader.setAutoTransform(true);
    const QSize upright = UprightSize(reader);
    if (!upright.isValid())
        return reader.read(); // a format that tells no size: read as it comes
    const bool turned = quarterTurned(reader);
    const QSize scaled = scaledTo.isEmpty() ? upright : scaledTo;
    const QSize storedScaled = turned ? scaled.transposed() : scaled;
    if (scaled != upright)
        reader.setScaledSize(storedScaled);
    if (clip.isValid()) {
        const QRect stored = storedRect(clip, storedScaled, reader.transformation());
        if (scaled != upright)
            reader.setScaledClipRect(stored);
        else
            reader.setClipRect(stored);
    }
    return reader.read();
}

QSize PictureDecoder::UprightSize(const QByteArray& bytes)
{
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return UprightSize(reader);
}

QImage PictureDecoder::Decode(const QByteArray& bytes, int allocationLimitMB, QSize scaledTo)
{
    QByteArray shared = bytes; // shared; the buffer only reads
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Prepare(reader, allocationLimitMB);
    return Read(reader, scaledTo);
}

} // namespace platform::ui
