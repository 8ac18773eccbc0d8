#include "canvas/CropBitmap.h"

#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"
#include "platform/ui/PictureDecoder.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>
#include <limits>

namespace Rad::Iviru::XCanvas {

namespace {

// Pictures are decoded within this much memory; larger ones fail instead of exhausting it.
constexpr int allocationLimitMB = 256;
// No picture file worth cutting is larger; the decoder never holds more than the allocation limit anyway.
constexpr qint64 maximumFileBytes = qint64(1) << 30;

// Rounded down to whole pixels; what lies outside the unsigned 32-bit range saturates (NaN gives 0).
quint32 toPixels(double value)
{
    const double floored = std::floor(value);
    if (!(floored > 0))
        return 0;
    if (floored >= double(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(floored);
}

[[noreturn]] void fail(const QString& what)
{
    throw CropError(what.toStdString());
}

// The source stays open until the caller's scope ends, also after a failure.
void openSource(QFile& file)
{
    QString error;
    if (!platform::OpenRegularFile(file, maximumFileBytes, &error))
        fail(QStringLiteral("Cannot open the picture: %1").arg(error));
}

QSize pictureSize(QImageReader& decoder)
{
    platform::ui::PictureDecoder::Prepare(decoder, allocationLimitMB);
    const QSize size = decoder.canRead() ? platform::ui::PictureDecoder::UprightSize(decoder) : QSize();
    if (!size.isValid() || size.isEmpty())
        fail(QStringLiteral("Not a picture that can be read: %1").arg(decoder.errorString()));
    return size;
}

// Moves the start left (or up) so that the cut ends inside the picture; a cut longer than the picture stays
// as it is and is refused later.
quint32 pullInside(quint32 start, quint32 length, quint32 total)
{
    if (quint64(start) + length > total && length <= total)
        return total - length;
    return start;
}

} // namespace

QImage CropBitmap::GetPixelData(QImageReader& decoder, quint32 startPointX, quint32 startPointY, quint32 width,
                                quint32 height, quint32 scaledWidth, quint32 scaledHeight)
{
    if (width == 0 || height == 0)
        fail(QStringLiteral("The cut has no area"));
    if (quint64(startPointX) + width > scaledWidth || quint64(startPointY) + height > scaledHeight)
        fail(QStringLiteral("The cut does not fit the picture"));
    constexpr quint64 limitBytes = quint64(allocationLimitMB) * 1024 * 1024;
    if (quint64(scaledWidth) * scaledHeight * 4 > limitBytes)
        fail(QStringLiteral("The scaled picture would be too large"));

    // Both fit in int now: each is at most the scaled side, whose area is within the limit.
    const QRect bounds{int(startPointX), int(startPointY), int(width), int(height)};
    const QSize scaled{int(scaledWidth), int(scaledHeight)};
    QImage pixels = platform::ui::PictureDecoder::Read(decoder, scaled, bounds);
    if (pixels.isNull())
        fail(QStringLiteral("The picture cannot be decoded: %1").arg(decoder.errorString()));
    if (pixels.size() != bounds.size())
        fail(QStringLiteral("The decoder returned a cut of the wrong size"));

    pixels.convertTo(QImage::Format_ARGB32);
    if (pixels.colorSpace().isValid() && pixels.colorSpace() != QColorSpace(QColorSpace::SRgb))
        pixels.convertToColorSpace(QColorSpace::SRgb);
    if (pixels.isNull())
        fail(QStringLiteral("Out of memory for the cut"));
    return pixels;
}

std::shared_ptr<QImage> CropBitmap::GetCroppedBitmapAsync(const platform::StorageFile& originalImageFile,
                                                          QPointF startPoint, QSizeF corpSize, double scale)
{
    if (!std::isfinite(scale))
        scale = 1.0;
    quint32 startPointX = toPixels(startPoint.x() * scale);
    quint32 startPointY = toPixels(startPoint.y() * scale);
    const quint32 height = toPixels(corpSize.height() * scale);
    const quint32 width = toPixels(corpSize.width() * scale);

    try {
        QFile stream(originalImageFile.Path());
        openSource(stream);
        QImageReader decoder(&stream);
        const QSize size = pictureSize(decoder);
        const quint32 scaledWidth = toPixels(size.width() * scale);
        const quint32 scaledHeight = toPixels(size.height() * scale);
        startPointX = pullInside(startPointX, width, scaledWidth);
        startPointY = pullInside(startPointY, height, scaledHeight);
        return std::make_shared<QImage>(
            GetPixelData(decoder, startPointX, startPointY, width, height, scaledWidth, scaledHeight));
    } catch (const std::exception&) {
        // The crop view shows no picture; the reason is of no use to it.
        return nullptr;
    }
}

void CropBitmap::SaveCroppedBitmapAsync(const platform::StorageFile& originalImageFile,
                                        const platform::StorageFile& newImageFile, QPointF startPoint, QSizeF cropSize)
{
    quint32 startPointX = toPixels(startPoint.x());
    quint32 startPointY = toPixels(startPoint.y());
    const quint32 height = toPixels(cropSize.height());
    const quint32 width = toPixels(cropSize.width());

    QFile source(originalImageFile.Path());
    openSource(source);
    QImageReader decoder(&source);
    const QSize size = pictureSize(decoder);
    const auto pixelWidth = quint32(size.width());
    const auto pixelHeight = quint32(size.height());
    startPointX = pullInside(startPointX, width, pixelWidth);
    startPointY = pullInside(startPointY, height, pixelHeight);
    // The pixels carry the source's resolution, which the encoder writes.
    const QImage pixels = GetPixelData(decoder, startPointX, startPointY, width, height, pixelWidth, pixelHeight);

    const QString fileType = newImageFile.FileType().toLower();
    const QByteArray format = fileType == QLatin1String(".png")   ? QByteArrayLiteral("png")
                              : fileType == QLatin1String(".bmp") ? QByteArrayLiteral("bmp")
                                                                  : QByteArrayLiteral("jpeg");
    // Declared after the source, so it is released first.
    platform::FileReplacement target(newImageFile.Path());
    if (!target.Open())
        fail(QStringLiteral("Cannot write %1: %2").arg(target.Path(), target.Reason()));
    QImageWriter encoder(&target.Device(), format);
    if (!encoder.write(pixels)) {
        if (!target.Reason().isEmpty())
            fail(QStringLiteral("Cannot write %1: %2").arg(target.Path(), target.Reason()));
        fail(QStringLiteral("Cannot encode %1: %2").arg(target.Path(), encoder.errorString()));
    }
    if (!target.Commit())
        fail(QStringLiteral("Cannot write %1: %2").arg(target.Path(), target.Reason()));
}

} // namespace Rad::Iviru::XCanvas
