#pragma once
// Pictures inside documents: picture streams to Base64 text and back, packaged pictures by name, and the
// release of the objects' picture streams. Decoded pictures and their bytes stay in memory; nothing is
// written to disk on the way.

#include "app/state/BitmapAndStreamVO.h"
#include "app/state/XCanvasSingleton.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace Rad::Iviru::XCanvas::DocumentPictures {

// The largest picture a document carries or a package file that is read, in bytes.
constexpr qint64 MaxPictureBytes = qint64(64) << 20;
// The largest decoded picture, in megabytes of pixel memory.
constexpr int DecodeAllocationLimitMB = 256;

// Base64 text (standard alphabet, padded, one line) of the whole stream from its first byte, whatever its
// position, which it keeps. None without a stream, for one that is closed, not seekable, unreadable or larger
// than MaxPictureBytes.
std::optional<QString> PrepareImage64Stream(const std::shared_ptr<QIODevice>& stream);

// The picture of a document's Base64 text with streams over its bytes; without a picture (bitmapImage null)
// when the text is not Base64, too large, or not a picture that decodes within the allocation limit.
Value::BitmapAndStreamVO LoadImage(QStringView base64, qint64 maxBytes = MaxPictureBytes);

// A picture decoded from bytes with the allocation limit; null when it does not decode.
std::shared_ptr<QImage> DecodePicture(const QByteArray& bytes);

// A plain file name: one segment however it is split ('/' and '\'), not "." or "..", no NUL, no drive.
bool IsPlainFileName(const QString& name);

// The folder of the packaged pictures of the document kind: "Assets/Images", or "Assets/sbImages" for
// scrapbook pages, inside the package's assets.
QString PackagedPictureFolder(bool scrapbook);

struct PackagedPicture {
    std::shared_ptr<QImage> bitmap;
    std::shared_ptr<QIODevice> stream;
};
// The picture of that name in the folder. None for a name that is not plain, a file that is missing, not a
// regular file, larger than MaxPictureBytes or not a picture: documents naming such a file lose only it.
std::optional<PackagedPicture> LoadPackagedPicture(const QString& folder, const QString& name,
                                                   qint64 maxBytes = MaxPictureBytes);

// Where a read finds packaged pictures, and how large a picture it takes.
struct PictureOptions {
    QString folder;
    qint64 maxBytes = MaxPictureBytes;
};

// Closes the picture streams of every object (texture records and pictures) before another document takes
// their place. Scrapbook pages also empty the clipboard; the other kinds pass over objects marked
// DoNotCleanUp while the clipboard holds any object.
void CleanUpTextureAndImageStreams(XShapeCollection& shapes, XShapeCollection& clipboard, bool scrapbook);

} // namespace Rad::Iviru::XCanvas::DocumentPictures
