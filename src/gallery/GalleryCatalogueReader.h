#pragma once
// The gallery catalogue JSON format: {"Groups": [{"UniqueId", "Title", "Items": [{"UniqueId", "Title",
// "ImagePath", "LabelFileName", "AltLabelFileName", "Description"}]}]}. Every listed key is required and holds
// a string (or an array where named); other keys are ignored. Also the lookups every gallery source offers.

#include "gallery/GalleryDataGroup.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace Rad::Iviru::XCanvas::Data {

class GalleryCatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GalleryCatalogueReader {
public:
    // Larger texts are refused unread: no catalogue comes near this, and a remote one must not take unbounded
    // memory.
    static constexpr qsizetype MaximumSize = 4 * 1024 * 1024;

    // Parses `text` (UTF-8, or another Unicode encoding named by a byte-order mark), empties `groups` once the
    // "Groups" array is found and appends each group when all its items are read. Throws
    // GalleryCatalogueError at the first fault; the groups completed before it stay in `groups`.
    static void Read(const QByteArray& text, GalleryGroupCollection& groups);

    // The one group or item with exactly this identifier (ordinal, with case); null when none or several have
    // it. Items are searched group by group, and duplicates across groups count.
    static std::shared_ptr<GalleryDataGroup> FindGroup(const GalleryGroupCollection& groups, const QString& uniqueId);
    static std::shared_ptr<GalleryDataItem> FindItem(const GalleryGroupCollection& groups, const QString& uniqueId);
};

} // namespace Rad::Iviru::XCanvas::Data
