#pragma once
// Writing a picture to a file the user picked: which file type to offer, what the bytes are, and writing
// that replaces the target's whole content. No widgets.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace ApplicationSettings::PictureExport {

struct FileTypeChoice {
    QString name; // "JPEG"
    QString extension; // ".jpg"
    bool operator==(const FileTypeChoice&) const = default;
};

// By the last four characters of a file name: ".jpg" JPEG, ".bmp" Bitmap, ".tif" Tagged Image File Format,
// anything else Portable Network Graphics.
FileTypeChoice ChoiceForName(const QString& fileName);

// The format the bytes really hold, by their magic bytes ("jpg", "png", "bmp", "tif", "gif"); empty when none.
QString SniffFormat(const QByteArray& bytes);

// What Export offers for the picture as first loaded: the format its bytes have, so that a JPEG shown
// cropped (its name is then the PNG work file) is not offered as ".png"; the name's choice when the bytes
// are of no known format.
FileTypeChoice ChoiceForBytes(const QByteArray& bytes, const QString& fileName);

// Every byte of the stream from its start, at most `limit` bytes; none when unreadable or larger.
std::optional<QByteArray> ReadAll(QIODevice& stream, qint64 limit);

// Replaces the file's content (written whole, then renamed into place). The error text when it fails.
std::optional<QString> WriteFile(const QString& path, const QByteArray& bytes);

// Encodes the picture in the format the target's extension names (".jpg"/".jpeg" JPEG, ".bmp", ".tif"/".tiff",
// else PNG) and writes it as WriteFile does.
std::optional<QString> WriteImage(const QString& path, const QImage& image);

// A picture file the user picked for Replace: decoded within the picture allocation limit. The message to
// show when it cannot be used.
std::optional<QString> CheckPicture(const QString& path);

} // namespace ApplicationSettings::PictureExport
