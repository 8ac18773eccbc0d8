#pragma once
// The callers waiting for one catalogue load. A second caller that arrives while a load runs joins it instead
// of starting another fetch, so overlapping calls neither duplicate nor clear groups under each other. A
// caller that gave a context object is skipped once that object is gone.

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace Rad::Iviru::XCanvas::Data {

class CatalogueWaiters {
public:
    bool Running() const { return m_running; }
    void Start() { m_running = true; }

    void Add(const QObject* context, std::function<void()> done)
    {
        m_waiters.push_back({QPointer<const QObject>(context), context != nullptr, std::move(done)});
    }

    // Ends the load and tells every live waiter, in the order they came.
    void Finish()
    {
        m_running = false;
        const std::vector<Waiter> waiters = std::exchange(m_waiters, {});
        for (const Waiter& waiter : waiters) {
            if (!waiter.hasContext || waiter.context)
                waiter.done();
        }
    }

private:
    struct Waiter {
        QPointer<const QObject> context;
        bool hasContext;
        std::function<void()> done;
    };

    bool m_running = false;
    std::vector<Waiter> m_waiters;
};

} // namespace Rad::Iviru::XCanvas::Data
