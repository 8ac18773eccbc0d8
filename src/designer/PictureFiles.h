#pragma once
// Reading a picture file for a canvas object: the decoded bitmap and a stream of the file's bytes, which the
// object keeps (documents embed them). Decoding is bounded so a hostile header cannot exhaust memory.

#include "app/document/DocumentPictures.h"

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
// Larger files are not read at all: a document cannot embed them, so they could never be saved.
constexpr qint64 PictureFileLimit = DocumentPictures::MaxPictureBytes;

// Nothing when the file cannot be read, is no regular file, is too large or does not decode; then `why`, when
// given, gets a sentence for the user. Every call gives a stream and bitmap of their own.
std::optional<LoadedPicture> LoadPicture(const QString& path, QString* why = nullptr);

} // namespace Rad::Iviru::XCanvas
