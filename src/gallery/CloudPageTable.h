#pragma once
// What the five cloud gallery pages differ in, and the rules they share: which local folder a page keeps its
// posters in, where a poster file is fetched from, which of a tile's two file names the paper size chooses,
// how stored posters are marked and how a download's progress reads on its tile. Every name that comes from a
// remote catalogue passes the one single-name check before it names a file, a folder or a part of an address.

#include "gallery/GalleryDataGroup.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace Rad::Iviru::XCanvas::Data {

enum class CloudPageKind { Collection, Category, LandscapeCategory, Generic, LandscapeGeneric };

namespace CloudPageTable {

// One name within a folder: not empty or all blanks, not "." or "..", no separator, NUL or control character.
bool IsSingleName(const QString& name);

// A remote category name, which names a folder of the local folder: a single name that is not hidden (no
// leading dot) and is none of the folders and files the program keeps there itself, in any letter case.
bool IsCategoryName(const QString& name);

// The folder of the local folder that holds the page's stored posters, by the action it was reached with
// (and the category name of the generic pages); none when the page knows no folder for the action or a
// name is refused.
std::optional<QString> LocalFolder(CloudPageKind page, const QString& action, const QString& category);

// The address of a poster file: the host's base address followed by the page's path and the file name, each
// name one percent-encoded path segment; none when a name is refused or the base is no absolute address.
std::optional<QUrl> FileAddress(CloudPageKind page, const QUrl& base, const QString& action, const QString& category,
                                const QString& fileName);

// The paper-size rule: the A4 name when the packaged paper-size tile shows A4, else the Letter name.
bool IsA4(const GalleryDataItem* paperSizeTile);
QString FileNameFor(const GalleryDataItem& tile, bool a4);

// The title of a tile whose poster is not stored: "--", or the empty text on the two category pages.
QString NotStoredTitle(CloudPageKind page);

// Gives every tile the not-stored title, then "100%" to each whose file (by the paper-size rule) is among the
// stored names, compared exactly.
void MarkStoredTiles(const QList<std::shared_ptr<GalleryDataGroup>>& groups, const QStringList& storedNames, bool a4,
                     CloudPageKind page);

// The mark of a running download whose host has not said how much will come; taps ignore it.
inline const QString IndeterminateTitle = QStringLiteral("\u2026");

// A download's progress as its tile shows it: the whole percentage ("37%"; the indeterminate mark while the
// size is not known), or the status name of a paused or stopped transfer, cut to 30 characters.
QString ProgressTitle(quint64 bytesReceived, quint64 totalBytesToReceive, const QString& statusName,
                      bool runningOrDone);

// The seven poster collections: their start-page action, local folder and folder on the host.
struct Collection {
    const char* Action;
    const char* Folder;
    const char* HostFolder;
};
const QList<Collection>& Collections();

} // namespace CloudPageTable
} // namespace Rad::Iviru::XCanvas::Data
