/*
 * Turns a path into a decoded bitmap and a read-only stream, both made from the bytes of a single
 * read. Each failed check leaves at once through one helper, which also hands the caller its
 * sentence. The file's size and the decoder's memory are limited separately, because a small file
 * can unpack into a huge bitmap.
 */
#include "designer/PictureFiles.h"

#include "canvas/RAStream.h"
#include "platform/RegularFile.h"
#include "platform/ui/PictureDecoder.h"

#include <QFileInfo>

namespace Rad::Iviru::XCanvas {

std::optional<LoadedPicture> LoadPicture(const QString& path, QString* why)
{
    const auto refuse = [why](const QString& reason) -> std::optional<LoadedPicture> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);
    // This check gives the size its own message. The size may still change before the file is
    // opened, so the read below gets the same limit.
    if (info.isFile() && info.size() > PictureFileLimit)
        return refuse(QStringLiteral("The picture \"%1\" is larger than %2 MiB, the most a document can hold, "
                                     "so it cannot be used.")
                          .arg(info.fileName())
                          .arg(PictureFileLimit >> 20));
    // Only a regular file of bounded size: a named pipe picked by mistake must not block the page.
    const std::optional<QByteArray> read = platform::ReadRegularFile(path, PictureFileLimit);
    if (!read)
        return refuse(QStringLiteral("The picture \"%1\" cannot be read.").arg(info.fileName()));
    const QByteArray& bytes = *read;
    QImage image = platform::ui::PictureDecoder::Decode(bytes, PictureAllocationLimitMB);
    if (image.isNull())
        return refuse(QStringLiteral("\"%1\" is not a picture that can be shown (or it is too large to decode).")
                          .arg(info.fileName()));
    auto stream = std::make_shared<RAStream>(bytes);
    stream->open(QIODevice::ReadOnly);
    return LoadedPicture{std::make_shared<QImage>(std::move(image)), stream};
}

} // namespace Rad::Iviru::XCanvas
