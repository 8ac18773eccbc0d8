#include "designer/PictureFiles.h"

#include "canvas/RAStream.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace Rad::Iviru::XCanvas {

std::optional<LoadedPicture> LoadPicture(const QString& path)
{
    // Only a regular file of bounded size: a named pipe picked by mistake must not block the page.
    const std::optional<QByteArray> read = platform::ReadRegularFile(path, PictureFileLimit);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = *read;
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
