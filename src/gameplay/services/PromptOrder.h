// One prompt at a time, in a fixed order. Every prompt or big moment that takes the screen joins
// with its turn and a test of whether it is on screen; the screen is free while none of them is.
// A prompt that wants the screen requests it: it gets it at once when the screen is free and no
// earlier turn waits, otherwise at the first frame where it is first in line.
//
// How a view takes part:
//   OnEnable:   order->Join(PromptTurn::X, [this] { return IsOpen(); });
//   to show:    order->Request(PromptTurn::X, [this] { ...show the panel...; return true; });
//   not wanted: order->Withdraw(PromptTurn::X);
//   OnDisable:  order->Leave(PromptTurn::X);
// Hiding needs no call: the screen frees itself once the joined test reads false. A view without
// an order (none assigned) shows at once as before.
#pragma once

#include "gameplay/services/PromptTurn.h"

#include "engine/core/Component.h"

#include <functional>
#include <map>

namespace Tovrelune::Gameplay {

class PromptOrder : public Engine::Component {
public:
    // `onScreen` reads whether the turn's prompt is up; a later join of the same turn replaces it.
    void Join(PromptTurn turn, std::function<bool()> onScreen);
    // Leaves the order, dropping the turn's waiting request too.
    void Leave(PromptTurn turn);

    // Asks for the screen. `show` is called when the turn comes (possibly during this call) and
    // returns whether it took the screen; false lets the next in line have it. A new request of a
    // waiting turn replaces its callback and keeps its place.
    void Request(PromptTurn turn, std::function<bool()> show);
    // Drops a request not yet served.
    void Withdraw(PromptTurn turn);

    // No joined prompt is on screen.
    bool IsScreenFree() const;
    // The turn's prompt is on screen.
    bool IsOnScreen(PromptTurn turn) const;
    bool IsWaiting(PromptTurn turn) const { return _waiting.contains(turn); }
    // The screen is free and no earlier turn waits.
    bool MayShow(PromptTurn turn) const;

    // Serves the first waiting request once the screen is free.
    void Update() override;

private:
    // Serves waiting requests in order until one takes the screen.
    void ServeWaiting();

    std::map<PromptTurn, std::function<bool()>> _joined;
    std::map<PromptTurn, std::function<bool()>> _waiting;  // ordered by turn: the first is next
};

}  // namespace Tovrelune::Gameplay
