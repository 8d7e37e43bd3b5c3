// The coin balance and its three ways of changing.
#include "gameplay/services/PlayerWallet.h"

#include <algorithm>
#include <limits>

namespace Tovrelune::Gameplay {

namespace {

// 0..the largest 32-bit balance, so that no sum can wrap round.
std::int32_t ClampBalance(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PlayerWallet::Load(std::int32_t coins, bool isNewGame) {
    _coins = ClampBalance(isNewGame ? startingCoins : coins);
    _changed.Raise();
}

void PlayerWallet::WriteTo(Foundations::Save::SaveData& save) const { save.softCurrency = _coins; }

void PlayerWallet::ReadFrom(const Foundations::Save::SaveData& save, SaveOrigin origin) {
    Load(save.softCurrency, origin == SaveOrigin::NewGame);
}

void PlayerWallet::Add(std::int32_t amount) {
    if (amount == 0) return;
    _coins = ClampBalance(static_cast<std::int64_t>(_coins) + amount);
    _changed.Raise();
}

bool PlayerWallet::TrySpend(std::int32_t amount) {
    if (amount <= 0 || amount > _coins) return false;
    _coins -= amount;
    _changed.Raise();
    return true;
}

}  // namespace Tovrelune::Gameplay
