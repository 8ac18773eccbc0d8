#pragma once
// A hash map that tells its subscribers about every addition, removal and change, after the change is made.
// Setting through SetItem reports a change even for a new key; only Add reports an insertion.

#include "app/pagesupport/Event.h"

#include <QHash>
#include <QList>
#include <QString>

#include <span>
#include <stdexcept>
#include <utility>

namespace Net::Brisvane::Common {

enum class CollectionChange : int { Reset = 0, ItemInserted = 1, ItemRemoved = 2, ItemChanged = 3 };

template <typename K, typename V> class ObservableMap {
public:
    struct ObservableDictionaryChangedEventArgs {
        ObservableDictionaryChangedEventArgs(::Net::Brisvane::Common::CollectionChange change, K key)
            : CollectionChange(change), Key(std::move(key))
        {
        }
        ::Net::Brisvane::Common::CollectionChange CollectionChange;
        K Key;
    };
    using MapChangedEvent = Event<ObservableMap&, const ObservableDictionaryChangedEventArgs&>;
    using MapChangedHandler = typename MapChangedEvent::Handler;
    using Pair = std::pair<K, V>;

    ObservableMap() = default;
    ObservableMap(const ObservableMap&) = delete;
    ObservableMap& operator=(const ObservableMap&) = delete;
    virtual ~ObservableMap() = default;

    EventRegistrationToken AddMapChanged(MapChangedHandler handler) { return MapChanged.Add(std::move(handler)); }
    void RemoveMapChanged(EventRegistrationToken token) { MapChanged.Remove(token); }

    // Throws std::invalid_argument for a key that is there already, or a null text key.
    void Add(const K& key, const V& value)
    {
        checkKey(key);
        if (_dictionary.contains(key))
            throw std::invalid_argument("An item with the same key has already been added.");
        _dictionary.insert(key, value);
        InvokeMapChanged(CollectionChange::ItemInserted, key);
    }
    void Add(const Pair& item) { Add(item.first, item.second); }

    bool Remove(const K& key)
    {
        checkKey(key);
        if (_dictionary.remove(key) == 0)
            return false;
        InvokeMapChanged(CollectionChange::ItemRemoved, key);
        return true;
    }
    // Removes the entry only when it holds this very value.
    bool Remove(const Pair& item)
    {
        checkKey(item.first);
        const auto it = _dictionary.constFind(item.first);
        if (it == _dictionary.constEnd() || !(it.value() == item.second))
            return false;
        _dictionary.remove(item.first);
        InvokeMapChanged(CollectionChange::ItemRemoved, item.first);
        return true;
    }

    // Throws std::out_of_range for a key that is not there.
    const V& Item(const K& key) const
    {
        checkKey(key);
        const auto it = _dictionary.constFind(key);
        if (it == _dictionary.constEnd())
            throw std::out_of_range("The given key was not present in the dictionary.");
        return it.value();
    }
    void SetItem(const K& key, const V& value)
    {
        checkKey(key);
        _dictionary.insert(key, value);
        InvokeMapChanged(CollectionChange::ItemChanged, key);
    }

    // Every key is reported removed, after the map is empty.
    void Clear()
    {
        const QList<K> priorKeys = _dictionary.keys();
        _dictionary.clear();
        for (const K& key : priorKeys)
            InvokeMapChanged(CollectionChange::ItemRemoved, key);
    }

    bool ContainsKey(const K& key) const
    {
        checkKey(key);
        return _dictionary.contains(key);
    }
    bool TryGetValue(const K& key, V& value) const
    {
        checkKey(key);
        const auto it = _dictionary.constFind(key);
        if (it == _dictionary.constEnd())
            return false;
        value = it.value();
        return true;
    }
    bool Contains(const Pair& item) const
    {
        checkKey(item.first);
        const auto it = _dictionary.constFind(item.first);
        return it != _dictionary.constEnd() && it.value() == item.second;
    }
    QList<K> Keys() const { return _dictionary.keys(); }
    QList<V> Values() const { return _dictionary.values(); }
    qsizetype Count() const { return _dictionary.size(); }
    bool IsReadOnly() const { return false; }

    // Pairs in the order of enumeration, from `arrayIndex` on, as many as fit.
    void CopyTo(std::span<Pair> array, std::size_t arrayIndex) const
    {
        for (auto it = _dictionary.constBegin(); it != _dictionary.constEnd() && arrayIndex < array.size(); ++it)
            array[arrayIndex++] = Pair(it.key(), it.value());
    }

    // Enumeration over the pairs; dereferencing gives std::pair<K, V>.
    auto begin() const { return _dictionary.constKeyValueBegin(); }
    auto end() const { return _dictionary.constKeyValueEnd(); }

    MapChangedEvent MapChanged;

protected:
    void InvokeMapChanged(CollectionChange change, const K& key)
    {
        if (!MapChanged.HasHandlers())
            return;
        const ObservableDictionaryChangedEventArgs args(change, key);
        MapChanged.Raise(*this, args);
    }

private:
    // QHash would take a null text for the empty one; a missing key is an error as it is for any dictionary.
    static void checkKey(const QString& key)
    {
        if (key.isNull())
            throw std::invalid_argument("Value cannot be null. (Parameter 'key')");
    }
    template <typename T> static void checkKey(const T&) {}

    QHash<K, V> _dictionary;
};

} // namespace Net::Brisvane::Common
