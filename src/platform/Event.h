#pragma once
// An event: a list of handlers that is immutable once published and replaced by compare-and-exchange, so that
// handlers can be added and removed from any thread, and a handler may add or remove handlers while the event
// is being raised (that raise still calls the handlers it started with). Handlers belong to one object: a copy
// of an object starts with an event without handlers.

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using EventRegistrationToken = quint64;

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = EventRegistrationToken;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Returns the token that removes the handler again.
    EventRegistrationToken Add(Handler handler)
    {
        const EventRegistrationToken token = m_nextToken.fetch_add(1) + 1;
        auto current = m_handlers.load();
        for (;;) {
            auto combined = std::make_shared<List>(current ? *current : List{});
            combined->push_back({token, handler});
            if (m_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(combined))))
                return token;
        }
    }

    void Remove(EventRegistrationToken token)
    {
        auto current = m_handlers.load();
        for (;;) {
            if (!current)
                return;
            auto reduced = std::make_shared<List>();
            for (const Entry& entry : *current) {
                if (entry.token != token)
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

    void Raise(Args... args) const
    {
        const auto handlers = m_handlers.load();
        if (!handlers)
            return;
        for (const Entry& entry : *handlers)
            entry.handler(args...);
    }

private:
    struct Entry {
        EventRegistrationToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> m_handlers;
    std::atomic<EventRegistrationToken> m_nextToken{0};
};

} // namespace platform
