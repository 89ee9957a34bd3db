/*
 * Checks how an event behaves while its handler list changes: a raise skips handlers removed
 * during it and leaves those added during it for the next raise. The Connection returned by add
 * holds the subscription, so dropping or disconnecting it removes the handler. The tests therefore
 * keep tokens in variables for as long as a handler should stay.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tressel {
namespace {

TEST(Event, RaisingWithNoHandlerDoesNothing) {
    Event<> e;
    EXPECT_FALSE(e.hasHandlers());
    e.raise();
    Event<int> withArg;
    withArg.raise(3);
}

TEST(Event, HandlersRemovedDuringARaiseAreNotCalled) {
    Event<int> e;
    std::vector<int> calls;
    // Declared ahead of the first handler so that its lambda can capture it by reference; it is
    // filled in before the raise.
    Connection second;
    Connection first = e.add([&](int v) {
        calls.push_back(v * 10 + 1);
        second.disconnect(); // removes a later handler
        first.disconnect();  // and itself
    });
    second = e.add([&](int v) { calls.push_back(v * 10 + 2); });
    Connection third = e.add([&](int v) { calls.push_back(v * 10 + 3); });

    e.raise(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 13}));
    e.raise(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 13, 23}));
    EXPECT_EQ(e.handlerCount(), 1u);
}

TEST(Event, HandlersAddedDuringARaiseWaitForTheNextOne) {
    Event<> e;
    int late = 0;
    std::vector<Connection> added;
    // The vector keeps the inner token, without which the new handler would be dropped at once.
    // After two raises it holds two tokens, but only the first one's handler has run, so late is
    // 1.
    Connection c = e.add([&] { added.push_back(e.add([&] { ++late; })); });
    e.raise();
    EXPECT_EQ(late, 0);
    e.raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, DroppingTheTokenUnsubscribesAndTokensMayOutliveTheEvent) {
    int n = 0;
    Connection kept;
    {
        auto e = std::make_unique<Event<>>();
        {
            Connection scoped = e->add([&] { ++n; });
            e->raise();
        }
        e->raise();
        EXPECT_EQ(n, 1);
        kept = e->add([&] { ++n; });
        EXPECT_TRUE(kept.connected());
    }
    EXPECT_FALSE(kept.connected());
    kept.disconnect(); // the event is gone: harmless
}

TEST(Event, ClearDropsEveryHandler) {
    Event<bool> e;
    int n = 0;
    Connection a = e.add([&](bool) { ++n; });
    Connection b = e.add([&](bool) { ++n; });
    e.clear();
    e.raise(true);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(e.hasHandlers());
}

} // namespace
} // namespace tressel
