#pragma once
// The page panel's picture work: the file type an exported background picture is offered as, the picture
// turned a quarter clockwise for landscape labels, and the export itself.

#include <QImage>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QIODevice;

namespace ApplicationSettings::BackgroundPicture {

// The save picker's one choice for a picture file name, by its extension in any case: JPEG for .jpg and
// .jpeg, Bitmap for .bmp, Tagged Image File Format for .tif and .tiff, Portable Network Graphics for .png and
// anything else; the extension offered is the file's own (".png" when it has none of these).
QPair<QString, QStringList> ExportType(const QString& fileName);

// The picture turned 90 degrees clockwise. It passes through a PNG file created exclusively in `folder` (the
// program's private temporary folder), and that file is gone afterwards. Null when
// the picture is null or the copy cannot be written or read back.
std::shared_ptr<QImage> RotatedCopy(const QImage& picture, const QString& folder);

// Copies the whole stream, from its start, into the file at `path`, replacing it. On failure the file is as
// it was, and the message for the user names the file and says why.
std::optional<QString> Export(QIODevice& stream, const QString& path);

} // namespace ApplicationSettings::BackgroundPicture
