#pragma once
// A heading of a gallery page with its tiles in display order. The item list is created once and never
// replaced, so views bound to it follow every insertion and removal.

#include "gallery/GalleryDataItem.h"
#include "templates/ObservableCollection.h"

#include <QString>

#include <memory>
#include <utility>

namespace Rad::Iviru::XCanvas::Data {

class GalleryDataGroup {
public:
    using ItemCollection = ObservableCollection<std::shared_ptr<GalleryDataItem>>;

    GalleryDataGroup(QString uniqueId, QString title);
    GalleryDataGroup(QString uniqueId, QString title, QString subtitle, QString imagePath, QString description);

    const QString& UniqueId() const { return _uniqueId; }
    void SetUniqueId(QString value) { _uniqueId = std::move(value); }
    const QString& Title() const { return _title; }
    void SetTitle(QString value) { _title = std::move(value); }
    const QString& Subtitle() const { return _subtitle; }
    void SetSubtitle(QString value) { _subtitle = std::move(value); }
    const QString& Description() const { return _description; }
    void SetDescription(QString value) { _description = std::move(value); }
    const QString& ImagePath() const { return _imagePath; }
    void SetImagePath(QString value) { _imagePath = std::move(value); }

    ItemCollection& Items() { return _items; }
    const ItemCollection& Items() const { return _items; }

    QString ToString() const { return _title; }

private:
    QString _uniqueId;
    QString _title;
    QString _subtitle;
    QString _description;
    QString _imagePath;
    ItemCollection _items;
};

using GalleryGroupCollection = ObservableCollection<std::shared_ptr<GalleryDataGroup>>;

} // namespace Rad::Iviru::XCanvas::Data
