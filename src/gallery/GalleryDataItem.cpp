/*
 * Takes over a tile's strings, with the title routed through the setter that raises the "Title"
 * notification.
 */
#include "gallery/GalleryDataItem.h"

#include <utility>

namespace Rad::Iviru::XCanvas::Data {

GalleryDataItem::GalleryDataItem(QString uniqueId, const QString& title, QString imagePath, QString labelFileName,
                                 QString altLabelFileName, QString description)
    : _uniqueId(std::move(uniqueId)), _labelFileName(std::move(labelFileName)),
      _altLabelFileName(std::move(altLabelFileName)), _imagePath(std::move(imagePath)),
      _description(std::move(description))
{
    SetTitle(title);
}

void GalleryDataItem::SetTitle(const QString& value)
{
    // The new text is stored before the notification, so a listener that reads Title() in response
    // gets the new value.
    _title = value;
    OnPropertyChanged(QStringLiteral("Title"));
}

} // namespace Rad::Iviru::XCanvas::Data
