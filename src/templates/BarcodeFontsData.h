/*
 * Declares the observable entries of a barcode font catalogue: common display texts, an item that
 * links to its group, a group that owns its items, and the source that fills them in. Setters
 * report changes by property name, and changes to a group's items are carried over to its top
 * items by a handler the group registers on itself.
 */
#pragma once
// A small sample catalogue of three barcode fonts in one group, with lookups shaped like the template
// catalogue's.

#include "templates/CatalogueSource.h"
#include "templates/GroupLink.h"
#include "templates/ObservableCollection.h"
#include "templates/SampleEntry.h"

#include <QString>

#include <memory>

namespace Rad::Iviru::XCanvas::Data {

class BarcodeFontsDataGroup;

// Holds the texts shared by items and groups. Each setter passes its property's name as a string,
// so renaming an accessor means changing that string too.
class BarcodeFontsDataCommon : public SampleEntry {
public:
    BarcodeFontsDataCommon(QString uniqueId, QString title, QString input, QString checkDigit, QString humanReadable,
                           QString fontName, QString fontSize, QString description);
    // For entries without barcode details: input, check digit, readable text, font name and size
    // stay empty.
    BarcodeFontsDataCommon(QString uniqueId, QString title, QString subtitle, QString description);

    const QString& Input() const { return _input; }
    void SetInput(const QString& value) { SetProperty(_input, value, QStringLiteral("Input")); }
    const QString& CheckDigit() const { return _checkDigit; }
    void SetCheckDigit(const QString& value) { SetProperty(_checkDigit, value, QStringLiteral("CheckDigit")); }
    const QString& HumanReadable() const { return _humanReadable; }
    void SetHumanReadable(const QString& value) { SetProperty(_humanReadable, value, QStringLiteral("HumanReadable")); }
    const QString& FontName() const { return _fontName; }
    void SetFontName(const QString& value) { SetProperty(_fontName, value, QStringLiteral("FontName")); }
    const QString& FontSize() const { return _fontSize; }
    void SetFontSize(const QString& value) { SetProperty(_fontSize, value, QStringLiteral("FontSize")); }

    // The text form is the title.
    QString ToString() const { return Title(); }

private:
    QString _input;
    QString _checkDigit;
    QString _humanReadable;
    QString _fontName;
    QString _fontSize;
};

class BarcodeFontsDataItem : public BarcodeFontsDataCommon {
public:
    BarcodeFontsDataItem(QString uniqueId, QString title, QString input, QString checkDigit, QString humanReadable,
                         QString fontName, QString fontSize, QString description, QString content,
                         const std::shared_ptr<BarcodeFontsDataGroup>& group);
    BarcodeFontsDataItem(QString uniqueId, QString title, QString subtitle, QString description, QString content,
                         const std::shared_ptr<BarcodeFontsDataGroup>& group);

    const QString& Content() const { return _content; }
    void SetContent(const QString& value) { SetProperty(_content, value, QStringLiteral("Content")); }
    std::shared_ptr<BarcodeFontsDataGroup> Group() const { return _group.Get(); }
    // The change is announced only when the link's Set returns true. This function itself does not
    // move the item from one group's Items to another's.
    void SetGroup(const std::shared_ptr<BarcodeFontsDataGroup>& value)
    {
        if (_group.Set(value))
            OnPropertyChanged(QStringLiteral("Group"));
    }

private:
    QString _content;
    GroupLink<BarcodeFontsDataGroup> _group;
};

class BarcodeFontsDataGroup : public BarcodeFontsDataCommon {
public:
    // Valid top positions are 0 to 11; the change handler uses 12 as the first index outside and
    // 11 as the place to refill.
    static constexpr int TopItemCount = 12;

    // Keeps TopItems equal to the first twelve of Items through every change of Items.
    BarcodeFontsDataGroup(QString uniqueId, QString title, QString subtitle, QString description);
    // The handler registered in the constructor captures `this`, so it serves exactly one group
    // object and must not be carried over to a copy.
    BarcodeFontsDataGroup(const BarcodeFontsDataGroup&) = delete;
    BarcodeFontsDataGroup& operator=(const BarcodeFontsDataGroup&) = delete;

    // Callers add, move and remove items here. TopItems is handed out as const because the handler
    // applies changes by index, and an edit from elsewhere would put the two lists out of step.
    ObservableCollection<std::shared_ptr<BarcodeFontsDataItem>>& Items() { return _items; }
    const ObservableCollection<std::shared_ptr<BarcodeFontsDataItem>>& TopItems() const { return _topItem; }

private:
    void ItemsCollectionChanged(const CollectionChangedEventArgs& change);

    ObservableCollection<std::shared_ptr<BarcodeFontsDataItem>> _items;
    ObservableCollection<std::shared_ptr<BarcodeFontsDataItem>> _topItem;
};

// Passes its own type to the base along with the group and item types. The list of groups that the
// constructor fills is inherited from that base.
class BarcodeFontsDataSource
    : public CatalogueSource<BarcodeFontsDataSource, BarcodeFontsDataGroup, BarcodeFontsDataItem> {
public:
    // The sample content; GetGroups, GetGroup and GetItem come with the catalogue base, which builds the one
    // instance when a lookup is first called.
    BarcodeFontsDataSource();
};

} // namespace Rad::Iviru::XCanvas::Data
