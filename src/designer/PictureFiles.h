#pragma once
// Reading picture files for picture objects: the decoded bitmap and an in-memory stream of the file's bytes,
// which the object keeps for the document writer.

#include <QImage>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

namespace Rad::Iviru::XCanvas::PictureFiles {

struct LoadedPicture {
    std::shared_ptr<QImage> bitmap;
    std::shared_ptr<QIODevice> stream;
};

// Reads and decodes a picture file, within size and allocation limits so that a hostile file cannot exhaust
// memory; nothing when it cannot be read or decoded. Every call gives a stream and bitmap of their own.
std::optional<LoadedPicture> Load(const QString& path);

} // namespace Rad::Iviru::XCanvas::PictureFiles
