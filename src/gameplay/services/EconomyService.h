// Prestige coins: each time the simulation reports that the creature's prestige gauge filled, pays
// a fixed number of coins per fill into the wallet and announces the gain so the HUD can fly coins
// to the counter. Coins of an absence arrive in one payment, with the start-up catch-up.
#pragma once

#include "core/creature/SimulationReport.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <cstdint>

namespace Tovrelune::Gameplay {

class CreatureController;
class EconomySounds;
class PlayerWallet;

class EconomyService : public Engine::Component {
public:
    // Editor-set, each optional: without them prestige pays nothing.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<PlayerWallet> wallet;
    Engine::Ref<EconomySounds> sounds;  // without it a payment is silent

    // The coins just paid, raised while the wallet still shows the old balance.
    Engine::Event<std::int32_t> CoinsEarned{_coinsEarned};

    // Listens to the controller's Ticked while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTicked(const Core::Creature::SimulationReport& report);

    Engine::Subscription _onTicked;

    Engine::Signal<std::int32_t> _coinsEarned;
};

}  // namespace Tovrelune::Gameplay
