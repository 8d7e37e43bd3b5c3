// The count of the player's gameplay actions, for whoever paces interstitial adverts: the ad manager
// subscribes to Counted when it exists; until then counting does nothing.
#pragma once

#include "engine/core/Event.h"

namespace Tovrelune::Gameplay {

class GameplayActions {
public:
    GameplayActions() = delete;

    // Raised once per applied care action or consumed item.
    static Engine::Event<> Counted();
    static void Count();
};

}  // namespace Tovrelune::Gameplay
