// The player's coin balance: kept in the save (softCurrency), paid into by prestige and rewarded videos,
// spent in the shop. The balance is never negative.
#pragma once

#include "gameplay/services/ISavedPart.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace Tovrelune::Gameplay {

class PlayerWallet : public Engine::Component, public ISavedPart {
public:
    // Editor-set, >= 0 (a negative value counts as 0): what a new game starts with, a few meals
    // before the first prestige coins.
    std::int32_t startingCoins = 10;

    // Raised after every change of the balance and after every load.
    Engine::Event<> Changed{_changed};

    std::int32_t Coins() const noexcept { return _coins; }

    // The balance becomes `startingCoins` on a new game, else `coins` (a negative one reads as 0).
    // Raises Changed.
    void Load(std::int32_t coins, bool isNewGame);
    // Adds `amount` (negative amounts take away, stopping at 0; the sum stops at the largest
    // 32-bit balance). 0 does nothing; otherwise Changed is raised.
    void Add(std::int32_t amount);
    // Takes `amount` away and raises Changed; false, with no change and no event, when the amount
    // is 0 or negative or more than the balance.
    bool TrySpend(std::int32_t amount);

    void WriteTo(Foundations::Save::SaveData& save) const override;
    // Load(softCurrency, a new game).
    void ReadFrom(const Foundations::Save::SaveData& save, SaveOrigin origin) override;

private:
    std::int32_t _coins = 0;

    Engine::Signal<> _changed;
};

}  // namespace Tovrelune::Gameplay
