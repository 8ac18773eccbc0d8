#pragma once
// A list that tells its subscribers about every change after it is made: what kind of change and at which
// indices. The catalogues expose their groups and items through it, so that lists shown by the panels follow
// changes made by any caller.

#include <QList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Rad::Iviru::XCanvas::Data {

enum class CollectionChange { Add, Remove, Replace, Move, Reset };

struct CollectionChangedEventArgs {
    CollectionChange Action;
    int NewStartingIndex = -1; // Add, Replace, Move
    int OldStartingIndex = -1; // Remove, Replace, Move
};

template <typename T> class ObservableCollection {
public:
    using Handler = std::function<void(const CollectionChangedEventArgs&)>;
    using HandlerId = std::uint64_t;

    ObservableCollection() = default;
    // Subscribers belong to one collection: a copy starts without any.
    ObservableCollection(const ObservableCollection& other) : m_items(other.m_items) {}
    ObservableCollection& operator=(const ObservableCollection& other)
    {
        m_items = other.m_items;
        return *this;
    }

    HandlerId AddCollectionChanged(Handler handler)
    {
        m_handlers.push_back({++m_lastId, std::move(handler)});
        return m_lastId;
    }
    void RemoveCollectionChanged(HandlerId id)
    {
        std::erase_if(m_handlers, [id](const Entry& entry) { return entry.id == id; });
    }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    const T& at(int index) const { return m_items.at(index); }
    const T& operator[](int index) const { return m_items.at(index); }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }
    const QList<T>& Items() const { return m_items; }

    void Add(T item) { Insert(Count(), std::move(item)); }

    // An index outside the list is ignored, as is every other bad index below: the lists are filled by the
    // program's own code and a stray index must not take the process down.
    void Insert(int index, T item)
    {
        if (index < 0 || index > Count())
            return;
        m_items.insert(index, std::move(item));
        Raise({CollectionChange::Add, index, -1});
    }

    void RemoveAt(int index)
    {
        if (index < 0 || index >= Count())
            return;
        m_items.removeAt(index);
        Raise({CollectionChange::Remove, -1, index});
    }

    void Set(int index, T item)
    {
        if (index < 0 || index >= Count())
            return;
        m_items[index] = std::move(item);
        Raise({CollectionChange::Replace, index, index});
    }

    void Move(int oldIndex, int newIndex)
    {
        if (oldIndex < 0 || oldIndex >= Count() || newIndex < 0 || newIndex >= Count())
            return;
        m_items.move(oldIndex, newIndex);
        Raise({CollectionChange::Move, newIndex, oldIndex});
    }

    void Clear()
    {
        m_items.clear();
        Raise({CollectionChange::Reset, -1, -1});
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };

    void Raise(const CollectionChangedEventArgs& args)
    {
        // A handler may subscribe or unsubscribe others; this change still goes to those subscribed now.
        const std::vector<Entry> handlers = m_handlers;
        for (const Entry& entry : handlers)
            entry.handler(args);
    }

    QList<T> m_items;
    std::vector<Entry> m_handlers;
    HandlerId m_lastId = 0;
};

} // namespace Rad::Iviru::XCanvas::Data
