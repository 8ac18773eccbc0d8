#pragma once
// A small sample catalogue of start-page entries in four groups, with lookups shaped like the template
// catalogue's.

#include "templates/CatalogueSource.h"
#include "templates/GroupLink.h"
#include "templates/ObservableCollection.h"
#include "templates/SampleEntry.h"

#include <QList>
#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

class GroupDataGroup;

class GroupDataCommon : public SampleEntry {
public:
    GroupDataCommon(QString uniqueId, QString title, QString subtitle, QString imagePath, QString description)
        : SampleEntry(std::move(uniqueId), std::move(title), std::move(subtitle), std::move(imagePath),
                      std::move(description))
    {
    }
};

class GroupDataItem : public GroupDataCommon {
public:
    GroupDataItem(QString uniqueId, QString title, QString subtitle, QString imagePath, QString description,
                  QString content, const std::shared_ptr<GroupDataGroup>& group);

    const QString& Content() const { return _content; }
    void SetContent(const QString& value) { SetProperty(_content, value, QStringLiteral("Content")); }
    std::shared_ptr<GroupDataGroup> Group() const { return _group.Get(); }
    void SetGroup(const std::shared_ptr<GroupDataGroup>& value)
    {
        if (_group.Set(value))
            OnPropertyChanged(QStringLiteral("Group"));
    }

private:
    QString _content;
    GroupLink<GroupDataGroup> _group;
};

class GroupDataGroup : public GroupDataCommon {
public:
    static constexpr int TopItemCount = 12;

    GroupDataGroup(QString uniqueId, QString title, QString subtitle, QString imagePath, QString description)
        : GroupDataCommon(std::move(uniqueId), std::move(title), std::move(subtitle), std::move(imagePath),
                          std::move(description))
    {
    }

    ObservableCollection<std::shared_ptr<GroupDataItem>>& Items() { return _items; }
    const ObservableCollection<std::shared_ptr<GroupDataItem>>& Items() const { return _items; }
    // The first twelve items as the collection holds them now.
    QList<std::shared_ptr<GroupDataItem>> TopItems() const { return _items.Items().mid(0, TopItemCount); }

private:
    ObservableCollection<std::shared_ptr<GroupDataItem>> _items;
};

class GroupDataSource : public CatalogueSource<GroupDataSource, GroupDataGroup, GroupDataItem> {
public:
    // The sample content; GetGroups, GetGroup and GetItem come with the catalogue base, which builds the one
    // instance when a lookup is first called. Some item identifiers repeat, and GetItem finds none of those.
    GroupDataSource();
};

} // namespace Rad::Iviru::XCanvas::Data
