/*
 * Builds the sample catalogue out of string literals. The source's constructor describes each
 * group and its items as plain rows, MakeGroup turns the rows into linked objects, and the
 * finished groups go into the inherited _allGroups list, where the lookups of the catalogue base
 * search them. Ownership runs downwards: the list holds the groups, a group holds its items, and
 * an item refers back to its group weakly.
 */
#include "templates/GroupData.h"

#include "templates/SampleTexts.h"

#include <initializer_list>
#include <tuple>

namespace Rad::Iviru::XCanvas::Data {

// The item takes no ownership of the group. Whoever creates items has to keep the group alive
// elsewhere, or Group() reads empty.
GroupDataItem::GroupDataItem(QString uniqueId, QString title, QString subtitle, QString imagePath, QString description,
                             QString content, const std::shared_ptr<GroupDataGroup>& group)
    : GroupDataCommon(std::move(uniqueId), std::move(title), std::move(subtitle), std::move(imagePath),
                      std::move(description)),
      _content(std::move(content)), _group(group)
{
}

namespace {

// One row of literals, used for groups and items alike. It stores bare pointers, so the texts must
// outlive the row; string literals do.
struct Entry {
    const char* uniqueId;
    const char* title;
    const char* subtitle;
    const char* imagePath;
};

std::shared_ptr<GroupDataGroup> MakeGroup(const Entry& group, std::initializer_list<Entry> items)
{
    // The group has to exist as a shared pointer before the first item, because each item receives
    // it for its link back.
    auto made = std::make_shared<GroupDataGroup>(QString::fromLatin1(group.uniqueId), QString::fromLatin1(group.title),
                                                 QString::fromLatin1(group.subtitle),
                                                 QString::fromLatin1(group.imagePath), SampleTexts::GroupDescription());
    // Items are appended in the order of the rows, which is also the order TopItems cuts from.
    for (const Entry& item : items) {
        made->Items().Add(std::make_shared<GroupDataItem>(
            QString::fromLatin1(item.uniqueId), QString::fromLatin1(item.title), QString::fromLatin1(item.subtitle),
            QString::fromLatin1(item.imagePath), SampleTexts::ItemDescription(), SampleTexts::ItemContent(), made));
    }
    return made;
}

} // namespace

GroupDataSource::GroupDataSource()
{
    const char* light = "Assets/LightGray.png";
    const char* dark = "Assets/DarkGray.png";
    const char* medium = "Assets/MediumGray.png";
    _allGroups.Add(MakeGroup({"Group-Action", "Labels", "Click to go to Template Page", dark},
                             {{"Group-Action-Item-New", "New Label From Template", "Item Subtitle: 1", light},
                              {"Group-Action-Item-Open", "Open Label From File", "Item Subtitle: 1", light}}));
    // Two rows carry "Group-2-Item-5", so GetItem counts two matches for it and returns null,
    // while "Group-2-Item-4" matches once and is found.
    _allGroups.Add(MakeGroup({"Group-2", "Recent Labels", "Click to open existing Label", light},
                             {{"Group-2-Item-1", "Sample Label 1", "Item Subtitle: 1", dark},
                              {"Group-2-Item-2", "Sample Label 2", "Item Subtitle: 2", dark},
                              {"Group-2-Item-3", "Sample Label 3", "Item Subtitle: 3", dark},
                              {"Group-2-Item-4", "Sample Label 4", "Item Subtitle: 3", dark},
                              {"Group-2-Item-5", "Sample Label 5", "Item Subtitle: 3", dark},
                              {"Group-2-Item-5", "Sample Label 5", "Item Subtitle: 3", dark}}));
    // The two barcode groups differ in identifier, title and item identifier; the rest is shared.
    for (const auto& [uniqueId, title, itemId] :
         {std::tuple{"Group-BarcodeImage", "Barcode Image", "Group-BarcodeImage-Item-1"},
          std::tuple{"Group-BarcodeFont", "Barcode using Fonts", "Group-BarcodeFont-Item-1"}}) {
        _allGroups.Add(MakeGroup({uniqueId, title, "Click to create a barcode", medium},
                                 {{itemId, "Code 39", "Item Subtitle: 1", medium},
                                  {itemId, "Industrial 2 of 5", "Item Subtitle: 1", medium},
                                  {itemId, "POSTNET", "Item Subtitle: 1", medium}}));
    }
}

} // namespace Rad::Iviru::XCanvas::Data
