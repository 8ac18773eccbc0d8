#include "platform/ui/Picture.h"

#include "platform/ui/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// A larger screen copy is decoded this much beyond what is shown, so that zooming in step by step does not
// decode at every step.
constexpr double growthRoom = 1.25;

} // namespace

std::shared_ptr<Picture> Picture::FromBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = PictureDecoder::UprightSize(reader);
    if (size.isEmpty())
        return nullptr;
    std::shared_ptr<Picture> picture(new Picture());
    picture->m_bytes = std::move(bytes);
    picture->m_size = size;
    return picture;
}

std::shared_ptr<Picture> Picture::FromImage(std::shared_ptr<const QImage> image)
{
    if (!image)
        return nullptr;
    std::shared_ptr<Picture> picture(new Picture());
    picture->m_size = image->size();
    picture->m_whole = std::move(image);
    return picture;
}

std::shared_ptr<Picture> Picture::Of(std::shared_ptr<const QImage> image, QIODevice* stream)
{
    if (!image)
        return nullptr;
    if (stream && stream->isOpen() && stream->isReadable() && !stream->isSequential()) {
        QByteArray bytes;
        if (const auto* buffer = qobject_cast<const QBuffer*>(stream)) {
            bytes = buffer->data(); // shared, not copied
        } else {
            const qint64 position = stream->pos();
            if (stream->seek(0))
                bytes = stream->readAll();
            stream->seek(position);
        }
        // Only bytes that are this very picture may stand for it (an edited picture has none of its own).
        if (std::shared_ptr<Picture> scaled = FromBytes(std::move(bytes)); scaled && scaled->m_size == image->size())
            return scaled;
    }
    return FromImage(std::move(image));
}

qint64 Picture::sizeInBytes() const
{
    if (m_whole)
        return m_whole->sizeInBytes();
    return m_screen ? m_screen->sizeInBytes() : 0;
}

std::shared_ptr<const QImage> Picture::Decode(QSize scaledTo) const
{
    QImage image = PictureDecoder::Decode(m_bytes, AllocationLimitMB, scaledTo);
    if (image.isNull())
        return nullptr;
    return std::make_shared<const QImage>(std::move(image));
}

std::shared_ptr<const QImage> Picture::Full() const
{
    if (m_whole)
        return m_whole;
    if (std::shared_ptr<const QImage> held = m_full.lock())
        return held;
    std::shared_ptr<const QImage> full = Decode(m_size);
    m_full = full;
    return full;
}

std::shared_ptr<const QImage> Picture::ForPixels(QSize pixels) const
{
    if (m_whole || isNull())
        return m_whole;
    const QSize wanted = pixels.expandedTo(QSize(1, 1)).boundedTo(m_size);
    if (m_screen && m_screen->width() >= wanted.width() && m_screen->height() >= wanted.height())
        return m_screen;
    const QSize roomy = QSize(int(std::ceil(wanted.width() * growthRoom)), int(std::ceil(wanted.height() * growthRoom)))
                            .boundedTo(m_size);
    // Shown whole: the full picture, shared with a print that holds it.
    std::shared_ptr<const QImage> decoded = roomy == m_size ? Full() : Decode(roomy);
    if (decoded)
        m_screen = std::move(decoded);
    return m_screen;
}

} // namespace platform::ui
