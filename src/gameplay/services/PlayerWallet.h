// The player's coin balance. The economy completes it with earning and spending; the bootstrap
// loads it at start and reads it back at every save.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace Tovrelune::Gameplay {

class PlayerWallet : public Engine::Component {
public:
    // Editor-set, >= 0: what a new game starts with (a few meals before the first prestige coins).
    std::int32_t startingCoins = 10;

    // Raised after every change of the balance and after every load.
    Engine::Event<> Changed;

    // Never negative.
    std::int32_t Coins() const { return _coins; }

    // The balance becomes startingCoins for a new game, else `coins` (0 when negative); raises Changed.
    void Load(std::int32_t coins, bool isNewGame);

private:
    std::int32_t _coins = 0;
};

}  // namespace Tovrelune::Gameplay
