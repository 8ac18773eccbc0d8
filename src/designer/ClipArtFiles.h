#pragma once
// Packaged clip art: where the default picture lies and which packaged file a stored picture name stands for.
// A stored name comes from a document, so it may hold anything; only a category folder that the package has
// and a plain file name inside it are accepted.

#include <QString>

namespace Rad::Iviru::XCanvas::ClipArtFiles {

// The clip-art root of the package for the document kind: "sbClipArt" for scrapbooks, else "clipart".
QString Root(const QString& assetsFolder, bool scrapbook);

// The default picture of a new clip-art object: "embellishments" in scrapbooks, else "objects".
QString DefaultPicture(const QString& assetsFolder, bool scrapbook);

// The file under `root` named by the last two parts of `storedName` (split on "\" and "/"): category folder
// and file name. The empty text when the category is not one of the root's folders, the name is not a plain
// file name ("", ".", "..", a NUL), or no such file exists.
QString Resolve(const QString& root, const QString& storedName);

} // namespace Rad::Iviru::XCanvas::ClipArtFiles
