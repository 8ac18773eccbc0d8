#pragma once
// The templates of one brand within one category.

#include "app/state/BindableBase.h"
#include "templates/ObservableCollection.h"

#include <QList>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

class LabelDataItem;

class LabelDataGroup : public Common::BindableBase {
public:
    // The entries that lists show before the user asks for all of them.
    static constexpr int TopItemCount = 12;

    explicit LabelDataGroup(QString uniqueId) : _uniqueId(std::move(uniqueId)) {}

    const QString& UniqueId() const { return _uniqueId; }
    void SetUniqueId(const QString& value) { SetProperty(_uniqueId, value, QStringLiteral("UniqueId")); }

    ObservableCollection<std::shared_ptr<LabelDataItem>>& Items() { return _items; }
    const ObservableCollection<std::shared_ptr<LabelDataItem>>& Items() const { return _items; }

    // The first twelve items as the collection holds them now.
    QList<std::shared_ptr<LabelDataItem>> TopItems() const { return _items.Items().mid(0, TopItemCount); }

private:
    QString _uniqueId;
    ObservableCollection<std::shared_ptr<LabelDataItem>> _items;
};

} // namespace Rad::Iviru::XCanvas::Data
