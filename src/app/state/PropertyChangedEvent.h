#pragma once
// A property-changed event: handlers taking the sender and the name of the changed property.
//
// The handler list is immutable once published and replaced by compare-and-exchange, so a handler may add or
// remove handlers while the event is being raised; that raise still calls the handlers it started with.

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Rad::Iviru::Value {

template <typename Sender>
class PropertyChangedEvent {
public:
    using Handler = std::function<void(Sender& sender, const QString& propertyName)>;
    using HandlerId = quint64;

    PropertyChangedEvent() = default;
    // Handlers belong to one object: a copy of the object starts without any.
    PropertyChangedEvent(const PropertyChangedEvent&) {}
    PropertyChangedEvent& operator=(const PropertyChangedEvent&) { return *this; }

    // Returns the id that removes the handler again.
    HandlerId Add(Handler handler)
    {
        const HandlerId id = m_nextId.fetch_add(1) + 1;
        auto current = m_handlers.load();
        for (;;) {
            auto combined = std::make_shared<List>(current ? *current : List{});
            combined->push_back({id, handler});
            if (m_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(combined))))
                return id;
        }
    }

    void Remove(HandlerId id)
    {
        auto current = m_handlers.load();
        for (;;) {
            if (!current)
                return;
            auto reduced = std::make_shared<List>();
            for (const Entry& entry : *current) {
                if (entry.id != id)
                    reduced->push_back(entry);
            }
            if (reduced->size() == current->size())
                return;
            std::shared_ptr<const List> published;
            if (!reduced->empty())
                published = std::move(reduced);
            if (m_handlers.compare_exchange_weak(current, published))
                return;
        }
    }

    bool HasHandlers() const { return m_handlers.load() != nullptr; }

    void Raise(Sender& sender, const QString& propertyName) const
    {
        const auto handlers = m_handlers.load();
        if (!handlers)
            return;
        for (const Entry& entry : *handlers)
            entry.handler(sender, propertyName);
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> m_handlers;
    std::atomic<HandlerId> m_nextId{0};
};

} // namespace Rad::Iviru::Value
