/*
 * Builds gallery groups, moving the strings it takes by value into the members.
 */
#include "gallery/GalleryDataGroup.h"

#include <utility>

namespace Rad::Iviru::XCanvas::Data {

// The short form, used by the catalogue reader; items are added to the group afterwards.
GalleryDataGroup::GalleryDataGroup(QString uniqueId, QString title)
    : _uniqueId(std::move(uniqueId)), _title(std::move(title))
{
}

GalleryDataGroup::GalleryDataGroup(QString uniqueId, QString title, QString subtitle, QString imagePath,
                                   QString description)
    : _uniqueId(std::move(uniqueId)), _title(std::move(title)), _subtitle(std::move(subtitle)),
      _description(std::move(description)), _imagePath(std::move(imagePath))
{
}

} // namespace Rad::Iviru::XCanvas::Data
