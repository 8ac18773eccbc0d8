#pragma once
// Picking a picture file as the texture of the selected objects, shared by the text and shape panels.

#include <QIODevice>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ApplicationSettings::TexturePicking {

// Larger picture files are not read.
constexpr qint64 TextureFileLimit = qint64(64) << 20;

// Receives the picked file's name (no folder), its decoded picture and a read stream over its bytes: the
// designer's texture setter, which applies them to every selected object.
using TextureSink =
    std::function<void(const QString& fileName, std::shared_ptr<QImage> bitmap, std::shared_ptr<QIODevice> stream)>;

// Where the picker opens: the user's pictures folder, or the home folder when there is none.
QString PicturesFolder();

// Asks for one picture file (".bmp", ".jpg", ".png", ".tif") and hands it to `sink`. Nothing happens before the
// panel accepts changes or without a designer page. Returns the name to show, or nothing when the user cancelled
// or the file cannot be read or decoded within the allocation limit (the objects are then left as they are).
// The designer's "picking from a panel" flag is set for the whole operation and cleared however it ends.
std::optional<QString> PickTexture(bool acceptChanges, bool hasDesignerPage, const TextureSink& sink);

} // namespace ApplicationSettings::TexturePicking
