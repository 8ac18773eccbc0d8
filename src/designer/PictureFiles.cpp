#include "designer/PictureFiles.h"

#include "canvas/RAStream.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace Rad::Iviru::XCanvas {

std::optional<LoadedPicture> LoadPicture(const QString& path)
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

} // namespace Rad::Iviru::XCanvas
