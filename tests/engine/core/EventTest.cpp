// Multicast events and their subscription tokens.
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

// Checks the order in which an event calls its listeners and what happens when the list changes
// under a running raise. Subscribe returns a token that owns the subscription: resetting it or
// letting it go out of scope removes the listener, and Detach gives up that ownership. The later
// tests remove, clear, add or destroy from inside a callback, then count the calls.
TEST(Event, ListenersRunInSubscriptionOrderUntilTheirTokenGoes) {
    Event<int> changed;
    std::vector<std::string> calls;
    Subscription first = changed.Subscribe([&](int value) { calls.push_back("first " + std::to_string(value)); });
    {
        Subscription second = changed.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });
        changed.Raise(1);
    }
    changed.Raise(2);
    first.Reset();
    changed.Raise(3);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "first 2"));
    EXPECT_EQ(changed.ListenerCount(), 0u);
}

TEST(Event, AListenerMayRemoveItselfAndOthersDuringARaise) {
    Event<> clicked;
    std::vector<std::string> calls;
    Subscription a, b, c;
    a = clicked.Subscribe([&] {
        calls.push_back("a");
        // Drops the subscription of the callback that is still running, which must live on to
        // reach the next line. Since b has not been called yet, it is skipped in this same raise.
        a.Reset();
        b.Reset();
    });
    b = clicked.Subscribe([&] { calls.push_back("b"); });
    c = clicked.Subscribe([&] { calls.push_back("c"); });
    clicked.Raise();
    clicked.Raise();
    EXPECT_THAT(calls, ElementsAre("a", "c", "c"));
}

TEST(Event, AButtonCanLoseAllItsListenersInsideItsOwnClick) {
    Event<> clicked;
    int calls = 0;
    Subscription first = clicked.Subscribe([&] {
        ++calls;
        // Clearing also stops the raise in progress, so the second listener is never called.
        clicked.Clear();
    });
    Subscription second = clicked.Subscribe([&] { ++calls; });
    clicked.Raise();
    clicked.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(first.IsActive() && clicked.ListenerCount() > 0);
}

TEST(Event, ListenerAddedDuringARaiseWaitsForTheNextOne) {
    Event<> tick;
    std::vector<Subscription> added;
    int lateCalls = 0;
    Subscription adder = tick.Subscribe([&] {
        // Enough new listeners to force the list to grow while it is being walked.
        for (int i = 0; i < 32; ++i) added.push_back(tick.Subscribe([&] { ++lateCalls; }));
    });
    tick.Raise();
    EXPECT_EQ(lateCalls, 0);
    // Without this the second raise would add 32 more listeners.
    adder.Reset();
    tick.Raise();
    EXPECT_EQ(lateCalls, 32);
}

TEST(Event, TokensOutliveTheirEventAndDetachedListenersStay) {
    Subscription token;
    int calls = 0;
    {
        auto event = std::make_unique<Event<>>();
        token = event->Subscribe([&] { ++calls; });
        // Without Detach the temporary token would die at the end of this statement and the count
        // below would be 1.
        event->Subscribe([&] { ++calls; }).Detach();
        event->Raise();
        EXPECT_EQ(calls, 2);
    }
    EXPECT_FALSE(token.IsActive());
    token.Reset();  // the event is gone: nothing happens
}

TEST(Event, AListenerMayDestroyTheEventItListensTo) {
    auto owner = std::make_unique<Event<>>();
    int calls = 0;
    Subscription first = owner->Subscribe([&] {
        ++calls;
        // Unlike Clear, destroying the event does not cut the raise short: the second listener is
        // still called.
        owner.reset();
    });
    Subscription second = owner->Subscribe([&] { ++calls; });
    owner->Raise();
    EXPECT_EQ(calls, 2) << "the raise in progress finishes on the list it started with";
}
