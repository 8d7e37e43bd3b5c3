// Multicast events, their subscription tokens, and the face an owner shows of them.
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// An owner as the game's components declare one: the public face first, its signal private below.
class Wallet {
public:
    // Members are initialised in declaration order, so _changed is not yet built when this binding
    // is made. The face may keep a reference to it here but must not use it until the constructor
    // is done.
    Event<int> Changed{_changed};
    // The total is updated before the raise, so listeners get the new balance and not the amount
    // added.
    void Add(int coins) { _changed.Raise(_coins += coins); }

private:
    int _coins = 0;
    Signal<int> _changed;
};

// True when Raise() can be called with no argument, so it only fits events without a payload, as
// in the checks below.
template <class E>
concept Raisable = requires(E& event) {
    event.Raise();
};

}  // namespace

// Only the owner can raise: neither the face nor a copy of it offers a way to.
static_assert(!Raisable<Event<>>);
static_assert(!Raisable<const Event<>>);
static_assert(Raisable<Signal<>>);
static_assert(!std::is_copy_assignable_v<Event<>>, "a member stays bound to its own owner's signal");

TEST(Event, AnOwnersFaceSubscribesCountsAndClearsWhatItsSignalRaises) {
    Wallet wallet;
    std::vector<int> heard;
    // The token has to be kept in a variable: dropping it would remove the listener at once.
    Subscription listening = wallet.Changed.Subscribe([&](int coins) { heard.push_back(coins); });
    Event<int> handedOut = wallet.Changed;  // a copy faces the same signal
    // Pushes the negated value, so the expected 3, -3 shows both that each listener ran and in
    // which order.
    Subscription alsoListening = handedOut.Subscribe([&](int coins) { heard.push_back(-coins); });
    wallet.Add(3);
    EXPECT_EQ(wallet.Changed.ListenerCount(), 2u);
    // Clearing through the face empties the signal itself, so Add(4) reaches nobody and the copy
    // also counts zero.
    wallet.Changed.Clear();
    wallet.Add(4);
    EXPECT_THAT(heard, ElementsAre(3, -3));
    EXPECT_EQ(handedOut.ListenerCount(), 0u);
}

TEST(Event, ListenersRunInSubscriptionOrderUntilTheirTokenGoes) {
    Signal<int> changed;
    std::vector<std::string> calls;
    Subscription first = changed.Subscribe([&](int value) { calls.push_back("first " + std::to_string(value)); });
    {
        // This token dies with the inner block, so its listener hears 1 but not 2.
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
    Signal<> clicked;
    std::vector<std::string> calls;
    // Declared before the subscriptions so that the first listener can capture the tokens by
    // reference and reset them, its own included, while it is running.
    Subscription a, b, c;
    a = clicked.Subscribe([&] {
        calls.push_back("a");
        a.Reset();
        b.Reset();
    });
    b = clicked.Subscribe([&] { calls.push_back("b"); });
    c = clicked.Subscribe([&] { calls.push_back("c"); });
    clicked.Raise();
    clicked.Raise();
    // The first raise runs a, skips b, which a has just removed, and still reaches c; the second
    // finds only c.
    EXPECT_THAT(calls, ElementsAre("a", "c", "c"));
}

TEST(Event, AButtonCanLoseAllItsListenersInsideItsOwnClick) {
    Signal<> clicked;
    int calls = 0;
    Subscription first = clicked.Subscribe([&] {
        ++calls;
        clicked.Clear();
    });
    Subscription second = clicked.Subscribe([&] { ++calls; });
    clicked.Raise();
    clicked.Raise();
    EXPECT_EQ(calls, 1);
    // Leaves open what a token answers after Clear; it only rules out an active token together
    // with listeners that are still counted.
    EXPECT_FALSE(first.IsActive() && clicked.ListenerCount() > 0);
}

TEST(Event, ListenerAddedDuringARaiseWaitsForTheNextOne) {
    Signal<> tick;
    std::vector<Subscription> added;
    int lateCalls = 0;
    Subscription adder = tick.Subscribe([&] {
        // Enough new listeners to force the list to grow while it is being walked.
        for (int i = 0; i < 32; ++i) added.push_back(tick.Subscribe([&] { ++lateCalls; }));
    });
    tick.Raise();
    EXPECT_EQ(lateCalls, 0);
    // Without this the second raise would subscribe 32 more listeners. The first 32 are still
    // there because their tokens are kept in the vector.
    adder.Reset();
    tick.Raise();
    EXPECT_EQ(lateCalls, 32);
}

TEST(Event, TokensOutliveTheirEventAndDetachedListenersStay) {
    Subscription token;
    int calls = 0;
    {
        auto event = std::make_unique<Signal<>>();
        token = event->Subscribe([&] { ++calls; });
        // The token is a temporary, so without Detach this listener would be gone before the raise
        // and only one call would be counted.
        event->Subscribe([&] { ++calls; }).Detach();
        event->Raise();
        EXPECT_EQ(calls, 2);
    }
    EXPECT_FALSE(token.IsActive());
    token.Reset();  // the event is gone: nothing happens
}

TEST(Event, AListenerMayDestroyTheEventItListensTo) {
    auto owner = std::make_unique<Signal<>>();
    int calls = 0;
    Subscription first = owner->Subscribe([&] {
        ++calls;
        // Destroys the signal while its own Raise is still running further up the stack, so Raise
        // must not touch the signal's members after a listener returns.
        owner.reset();
    });
    Subscription second = owner->Subscribe([&] { ++calls; });
    owner->Raise();
    EXPECT_EQ(calls, 2) << "the raise in progress finishes on the list it started with";
}
