/*
 * Covers a command that pairs an action with an optional predicate, and an event type whose
 * handlers are added and removed by token. Execute does not ask the predicate, so a caller who
 * cares must call CanExecute first. A raise reaches the handlers registered when it began, and
 * handlers may be added and removed from several threads.
 */
#include "app/pagesupport/RelayCommand.h"
#include "app/pagesupport/Event.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Net::Brisvane::Common;

TEST(RelayCommand, RunsItsActionAndAsksThePredicateOnlyForCanExecute)
{
    int runs = 0;
    bool allowed = false;
    RelayCommand guarded([&runs] { ++runs; }, [&allowed] { return allowed; });
    EXPECT_FALSE(guarded.CanExecute(QStringLiteral("ignored")));
    guarded.Execute(); // the predicate is not asked
    EXPECT_EQ(runs, 1);
    allowed = true;
    EXPECT_TRUE(guarded.CanExecute());

    RelayCommand plain([&runs] { ++runs; });
    EXPECT_TRUE(plain.CanExecute());
    plain.Execute(42);
    EXPECT_EQ(runs, 2);

    try {
        // An empty function is refused when the command is built, not when it is first run.
        RelayCommand missing{std::function<void()>()};
        ADD_FAILURE() << "a command without an action";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("execute"), std::string::npos);
    }
}

TEST(RelayCommand, CanExecuteChangedReachesTheHandlersStillRegistered)
{
    RelayCommand command([] {});
    command.RaiseCanExecuteChanged(); // nobody listens: nothing happens
    std::vector<int> calls;
    const EventRegistrationToken first = command.CanExecuteChanged.Add([&](RelayCommand& sender) {
        EXPECT_EQ(&sender, &command);
        calls.push_back(1);
    });
    command.CanExecuteChanged.Add([&](RelayCommand&) { calls.push_back(2); });
    command.RaiseCanExecuteChanged();
    command.CanExecuteChanged.Remove(first);
    command.RaiseCanExecuteChanged();
    // The first raise gives 1 and 2, and the second only 2, since the first handler was removed in
    // between.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(Event, HandlersChangedDuringARaiseCountFromTheNextOneAndRegistrationIsSafeAcrossThreads)
{
    Event<int> event;
    std::vector<int> calls;
    EventRegistrationToken self = 0;
    // The handler reads self by reference when it runs, by which time Add has returned and the
    // token is assigned.
    self = event.Add([&](int v) {
        calls.push_back(v);
        event.Remove(self);
        event.Add([&calls](int w) { calls.push_back(w * 10); });
    });
    event.Raise(1);
    event.Raise(2);
    // Raise(1) logs 1, and the handler added meanwhile does not run yet. Raise(2) finds only that
    // one and logs 2 * 10.
    EXPECT_EQ(calls, (std::vector<int>{1, 20}));

    Event<> shared;
    std::atomic<int> count{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const EventRegistrationToken token = shared.Add([&count] { ++count; });
                // Each thread removes the handlers of its odd rounds, so 100 of its 200 stay.
                if (i % 2)
                    shared.Remove(token);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Raised only after all threads have joined, so that each remaining handler counts exactly
    // once.
    shared.Raise();
    EXPECT_EQ(count.load(), 8 * 100);
}
