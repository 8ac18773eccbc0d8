#pragma once
// Pictures inside documents: picture streams to Base64 text and back, packaged pictures by name, and the
// release of the objects' picture streams. Decoded pictures and their bytes stay in memory; nothing is
// written to disk on the way.

#include "app/state/BitmapAndStreamVO.h"
#include "app/state/XCanvasSingleton.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Rad::Iviru::XCanvas::DocumentPictures {

// The largest picture a document carries or a package file that is read, in bytes.
constexpr qint64 MaxPictureBytes = qint64(64) << 20;
// The largest decoded picture, in megabytes of pixel memory.
constexpr int DecodeAllocationLimitMB = 256;
// The pixel memory all pictures of one document may take together.
constexpr qint64 DocumentDecodeBudgetBytes = qint64(1) << 30;

// The pixel memory left for the pictures of one read, and the pictures refused for want of it.
struct DecodeBudget {
    qint64 bytesLeft = DocumentDecodeBudgetBytes;
    int refused = 0;
    // Takes the memory of a decoded picture of that size (four bytes a pixel); false, and counted, when too
    // little is left.
    bool Take(QSize size);
};

// Base64 text (standard alphabet, padded, one line) of the whole stream from its first byte, whatever its
// position, which it keeps; for a KeptPictureText, the text it keeps. None without a stream, for one that is
// closed, not seekable, unreadable or larger than MaxPictureBytes.
std::optional<QString> PrepareImage64Stream(const std::shared_ptr<QIODevice>& stream);

// The picture of a document's Base64 text with streams over its bytes. Bytes that do not decode within the
// allocation limit (or the budget, when given, which refuses a picture before it is decoded) come without a
// picture (bitmapImage null) but with their streams, so that a save writes them back unchanged; text that is
// not Base64 is kept the same way, as a KeptPictureText. Text longer than maxBytes allows gives neither.
Value::BitmapAndStreamVO LoadImage(QStringView base64, qint64 maxBytes = MaxPictureBytes,
                                   DecodeBudget* budget = nullptr);

// A picture decoded from bytes with the allocation limit (and within the budget, when given); null when it
// does not decode.
std::shared_ptr<QImage> DecodePicture(const QByteArray& bytes, DecodeBudget* budget = nullptr);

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
// regular file, larger than MaxPictureBytes or not a picture: documents naming such a file lose only it. A
// picture the budget refused comes without its bitmap but with its stream, kept for the next save.
std::optional<PackagedPicture> LoadPackagedPicture(const QString& folder, const QString& name,
                                                   qint64 maxBytes = MaxPictureBytes, DecodeBudget* budget = nullptr);

// Where a read finds packaged pictures, how large a picture it takes, and the pixel memory its pictures
// share (each read starts it afresh). `leftOut` names the pictures the budget refused (kept undecoded),
// `undecoded` the document's pictures that do not decode (kept as they are), `tooLarge` those larger than
// maxBytes (left out).
struct PictureOptions {
    QString folder;
    qint64 maxBytes = MaxPictureBytes;
    qint64 decodeBudgetBytes = DocumentDecodeBudgetBytes;
    std::shared_ptr<DecodeBudget> budget = std::make_shared<DecodeBudget>();
    std::shared_ptr<QStringList> leftOut = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> undecoded = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> tooLarge = std::make_shared<QStringList>();
};

// Through a read's options: its folder, size limit and budget. A picture without its bitmap is named (`name`)
// in the options' list that says why.
Value::BitmapAndStreamVO LoadImage(QStringView base64, const PictureOptions& options, const QString& name);
std::optional<PackagedPicture> LoadPackagedPicture(const PictureOptions& options, const QString& name);

// Closes the picture streams of every object (texture records and pictures) before another document takes
// their place. Scrapbook pages also empty the clipboard; the other kinds pass over objects marked
// DoNotCleanUp while the clipboard holds any object.
void CleanUpTextureAndImageStreams(XShapeCollection& shapes, XShapeCollection& clipboard, bool scrapbook);

} // namespace Rad::Iviru::XCanvas::DocumentPictures
