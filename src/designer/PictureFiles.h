#pragma once
// Reading a picture file for a canvas object: the decoded bitmap and a stream of the file's bytes, which the
// object keeps (documents embed them). Decoding is bounded so a hostile header cannot exhaust memory.

#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace Rad::Iviru::XCanvas {

struct LoadedPicture {
    std::shared_ptr<QImage> bitmap;
    std::shared_ptr<QIODevice> stream;
};

// Decoded within this many megabytes.
constexpr int PictureAllocationLimitMB = 256;
// Larger files are not read at all.
constexpr qint64 PictureFileLimit = qint64(256) * 1024 * 1024;

// Nothing when the file cannot be read, is no regular file, is too large or does not decode. Every call gives a
// stream and bitmap of their own.
std::optional<LoadedPicture> LoadPicture(const QString& path);

} // namespace Rad::Iviru::XCanvas
