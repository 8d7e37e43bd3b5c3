// A room object the creature has something to say about when the player taps it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Tovrelune::Gameplay {

class TouchableProp : public Engine::Component {
public:
    // Editor-set: what the creature may say when this object is tapped, one drawn at random.
    std::vector<std::string> lines;

    bool HasSomethingToSay() const noexcept { return !lines.empty(); }
    // A uniformly random line, or an empty text when there is none.
    std::string PickLine() const;
    // Raised after the creature has said its word on a tap that reached this object (the ball
    // starts a game from it).
    Engine::Event<> Tapped{_tapped};
    // Raises Tapped: the touch controller calls it once the creature has said its word.
    void NotifyTapped() { _tapped.Raise(); }

private:
    Engine::Signal<> _tapped;
};

}  // namespace Tovrelune::Gameplay
