/*
 * Chooses the file type for an exported picture, makes a turned copy of a picture, and writes
 * picture data to a file. The three functions share no state and report failure through their
 * return values: a null pointer from the rotation, a message for the user from the export.
 */
#include "panels/document/BackgroundPicture.h"

#include "platform/FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <QTransform>

namespace ApplicationSettings::BackgroundPicture {

// Only the last suffix counts, in lower case: "Photo.JPEG" gives JPEG with ".jpeg", and a name
// without a suffix gives the PNG choice.
QPair<QString, QStringList> ExportType(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString own = QLatin1Char('.') + suffix;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return {QStringLiteral("JPEG"), {own}};
    if (suffix == QLatin1String("bmp"))
        return {QStringLiteral("Bitmap"), {own}};
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return {QStringLiteral("Tagged Image File Format"), {own}};
    return {QStringLiteral("Portable Network Graphics"), {QStringLiteral(".png")}};
}

std::shared_ptr<QImage> RotatedCopy(const QImage& picture, const QString& folder)
{
    if (picture.isNull() || folder.isEmpty())
        return nullptr;
    const QImage turned = picture.transformed(QTransform().rotate(90));
    // A name no one can guess or take first; removed when this ends.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("temprotateimage-XXXXXX.png")));
    if (!file.open() || !turned.save(&file, "PNG") || !file.flush())
        return nullptr;
    // Saving left the position at the end of the file, so the reader would find nothing without
    // going back to the start.
    file.seek(0);
    QImageReader reader(&file, "PNG");
    auto copy = std::make_shared<QImage>(reader.read());
    if (copy->isNull())
        return nullptr;
    return copy;
}

std::optional<QString> Export(QIODevice& stream, const QString& path)
{
    const auto failed = [&path](const QString& why) {
        return QStringLiteral("The picture could not be exported to \"%1\": %2")
            .arg(QDir::toNativeSeparators(path), why);
    };
    if (!stream.isOpen() || !stream.isReadable() || !stream.seek(0))
        return failed(QStringLiteral("the picture's data cannot be read."));
    platform::FileReplacement out(path);
    if (!out.Open())
        return failed(out.Reason());
    // Copies in pieces of at most 65536 bytes, so 150000 bytes take three rounds: 65536, 65536 and
    // 18928.
    while (!stream.atEnd()) {
        const QByteArray chunk = stream.read(1 << 16);
        // An empty piece before the end means the read failed; without this test the loop could go
        // on forever.
        if (chunk.isEmpty())
            return failed(QStringLiteral("the picture's data cannot be read."));
        if (out.Device().write(chunk) != chunk.size())
            return failed(out.Reason());
    }
    if (!out.Commit())
        return failed(out.Reason());
    return std::nullopt;
}

} // namespace ApplicationSettings::BackgroundPicture
