#include "designer/PictureFiles.h"

#include "canvas/RAStream.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace Rad::Iviru::XCanvas::PictureFiles {

namespace {

// Pictures are decoded within this many megabytes.
constexpr int PictureAllocationLimitMB = 256;
// Larger files are not read at all.
constexpr qint64 PictureFileLimit = qint64(256) * 1024 * 1024;

} // namespace

std::optional<LoadedPicture> Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > PictureFileLimit)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(PictureAllocationLimitMB);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    auto stream = std::make_shared<RAStream>(bytes);
    stream->open(QIODevice::ReadOnly);
    return LoadedPicture{std::make_shared<QImage>(std::move(image)), stream};
}

} // namespace Rad::Iviru::XCanvas::PictureFiles
