// Loading the coin balance.
#include "gameplay/services/PlayerWallet.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

void PlayerWallet::Load(std::int32_t coins, bool isNewGame) {
    _coins = std::max<std::int32_t>(0, isNewGame ? startingCoins : coins);
    Changed.Raise();
}

}  // namespace Tovrelune::Gameplay
