// The count of the player's gameplay actions, for whoever paces interstitial adverts: the scene
// assembly hands it to the creature's controller, which counts, and to the ad manager, which
// listens to Counted; without a listener counting does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tovrelune::Gameplay {

class GameplayActions : public Engine::Component {
public:
    // Raised once per applied care action or consumed item.
    Engine::Event<> Counted{_counted};

    // Counts one action: raises Counted.
    void Count() { _counted.Raise(); }

private:
    Engine::Signal<> _counted;
};

}  // namespace Tovrelune::Gameplay
