/*
 * Picks the file type to offer for a picture, reads and checks picture data, and writes it out.
 * ChoiceForBytes asks SniffFormat before it turns to the name. WriteImage encodes into memory and
 * passes the result to WriteFile, so a failed encoding leaves the target untouched. An empty
 * optional means success where a message is returned, but failure from ReadAll.
 */
#include "panels/object/PictureExport.h"

#include "designer/PictureFiles.h"
#include "platform/FileReplacement.h"
#include "platform/ui/PictureDecoder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace ApplicationSettings::PictureExport {

FileTypeChoice ChoiceForName(const QString& fileName)
{
    // "PHOTO.JPG" gives ".jpg", but "photo.jpeg" gives "jpeg" without the dot and ends at PNG.
    const QString tail = fileName.size() >= 4 ? fileName.right(4).toLower() : QString();
    if (tail == QLatin1String(".jpg"))
        return {QStringLiteral("JPEG"), QStringLiteral(".jpg")};
    if (tail == QLatin1String(".bmp"))
        return {QStringLiteral("Bitmap"), QStringLiteral(".bmp")};
    if (tail == QLatin1String(".tif"))
        return {QStringLiteral("Tagged Image File Format"), QStringLiteral(".tif")};
    return {QStringLiteral("Portable Network Graphics"), QStringLiteral(".png")};
}

QString SniffFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    // Two letters alone could begin a plain text, so the 14 bytes of a BMP file header must be
    // there too.
    if (bytes.startsWith("BM") && bytes.size() >= 14)
        return QStringLiteral("bmp");
    // The explicit length keeps the zero byte in each mark; as C strings they would end there and
    // "MM" alone would match.
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("tif");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    return {};
}

FileTypeChoice ChoiceForBytes(const QByteArray& bytes, const QString& fileName)
{
    const QString format = SniffFormat(bytes);
    // The made-up names reuse ChoiceForName's pairs of name and extension.
    if (format == QLatin1String("jpg"))
        return ChoiceForName(QStringLiteral("x.jpg"));
    if (format == QLatin1String("bmp"))
        return ChoiceForName(QStringLiteral("x.bmp"));
    if (format == QLatin1String("tif"))
        return ChoiceForName(QStringLiteral("x.tif"));
    if (format == QLatin1String("png"))
        return ChoiceForName(QStringLiteral("x.png"));
    // ChoiceForName has no GIF, so the pair is made here.
    if (format == QLatin1String("gif"))
        return {QStringLiteral("Graphics Interchange Format"), QStringLiteral(".gif")};
    return ChoiceForName(fileName);
}

std::optional<QByteArray> ReadAll(QIODevice& stream, qint64 limit)
{
    if (!stream.isOpen() && !stream.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (!stream.isSequential() && !stream.seek(0))
        return std::nullopt;
    // One byte more than allowed tells a full stream from one too large: with a limit of 100, 100
    // bytes pass and a 101st rejects them.
    QByteArray bytes = stream.read(limit + 1);
    if (bytes.size() > limit)
        return std::nullopt;
    return bytes;
}

std::optional<QString> WriteFile(const QString& path, const QByteArray& bytes)
{
    // Both values go into one arg call, so a "%2" in the file name stays as it is.
    if (const std::optional<QString> reason = platform::FileReplacement::Write(path, bytes))
        return QStringLiteral("The file %1 could not be written: %2").arg(QFileInfo(path).fileName(), *reason);
    return std::nullopt;
}

std::optional<QString> WriteImage(const QString& path, const QImage& image)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format = "png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "jpg";
    else if (suffix == QLatin1String("bmp"))
        format = "bmp";
    else if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        format = "tif";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // JPEG and BMP hold no transparency: what shows through becomes white, as on the label.
    QImage picture = image;
    if (format == "jpg" || format == "bmp") {
        QImage flat(image.size(), QImage::Format_RGB32);
        // A new image has a default resolution, so the source's is copied to keep the printed
        // size.
        flat.setDotsPerMeterX(image.dotsPerMeterX());
        flat.setDotsPerMeterY(image.dotsPerMeterY());
        flat.fill(Qt::white);
        // The temporary painter ends with this statement, before the image is copied.
        QPainter(&flat).drawImage(0, 0, image);
        picture = flat;
    }
    if (!writer.write(picture))
        return QStringLiteral("The picture could not be encoded.");
    return WriteFile(path, bytes);
}

std::optional<QString> CheckPicture(const QString& path)
{
    const QString unreadable = QStringLiteral("The picture %1 could not be read; it may be damaged or too large.")
                                   .arg(QFileInfo(path).fileName());
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > Rad::Iviru::XCanvas::PictureFileLimit)
        return unreadable;
    QImageReader reader(path);
    platform::ui::PictureDecoder::Prepare(reader, Rad::Iviru::XCanvas::PictureAllocationLimitMB);
    // The whole picture is decoded and dropped, since damage may lie beyond the header.
    if (platform::ui::PictureDecoder::Read(reader).isNull())
        return unreadable;
    return std::nullopt;
}

} // namespace ApplicationSettings::PictureExport
