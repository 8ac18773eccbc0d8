#pragma once
// What every catalogue offers: one instance created on first use, its whole group collection by the one name
// "AllGroups", and a group or an item by identifier when exactly one has it. There is no index; each lookup
// counts every match.

#include "templates/ObservableCollection.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace Rad::Iviru::XCanvas::Data {

template <typename Source, typename Group, typename Item> class CatalogueSource {
public:
    using GroupCollection = ObservableCollection<std::shared_ptr<Group>>;

    // What these return stays valid when the instance is replaced, detached from the one that replaced it.

    // AllGroups for "AllGroups"; throws std::invalid_argument for any other text.
    static std::shared_ptr<GroupCollection> GetGroups(const QString& uniqueId)
    {
        const std::shared_ptr<Source> source = Instance();
        if (uniqueId != QLatin1String("AllGroups"))
            throw std::invalid_argument("Only 'AllGroups' is supported as a collection of groups");
        return {source, &source->_allGroups};
    }

    static std::shared_ptr<Group> GetGroup(const QString& uniqueId)
    {
        int matches = 0;
        std::shared_ptr<Group> found;
        Count(Instance()->_allGroups, uniqueId, matches, found);
        return matches == 1 ? found : nullptr;
    }

    // Groups in collection order, items in group order.
    static std::shared_ptr<Item> GetItem(const QString& uniqueId)
    {
        int matches = 0;
        std::shared_ptr<Item> found;
        for (const auto& group : Instance()->_allGroups)
            Count(group->Items(), uniqueId, matches, found);
        return matches == 1 ? found : nullptr;
    }

    GroupCollection& AllGroups() { return _allGroups; }
    const GroupCollection& AllGroups() const { return _allGroups; }

protected:
    // The one instance of the catalogue.
    static std::shared_ptr<Source>& Stored()
    {
        static std::shared_ptr<Source> instance;
        return instance;
    }

    static std::shared_ptr<Source> Instance()
    {
        std::shared_ptr<Source>& instance = Stored();
        if (!instance)
            instance = std::make_shared<Source>();
        return instance;
    }

    GroupCollection _allGroups;

private:
    template <typename Collection, typename Entry>
    static void Count(const Collection& entries, const QString& uniqueId, int& matches, std::shared_ptr<Entry>& found)
    {
        for (const auto& entry : entries) {
            if (entry->UniqueId() == uniqueId) {
                found = entry;
                ++matches;
            }
        }
    }
};

} // namespace Rad::Iviru::XCanvas::Data
