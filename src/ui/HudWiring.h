// What the HUD is wired to when the scene assembly builds it: every reference may be missing (the
// view that needs it is then skipped), and the bottom bar's buttons in their order.
#pragma once

#include "core/creature/EvolutionTable.h"
#include "ui/HudButtonSlot.h"

#include "engine/core/Transform.h"

#include <memory>
#include <vector>

namespace Tovrelune::Gameplay {
class CreatureController;
class EconomyService;
class GameBootstrap;
class PlayerWallet;
class RescueService;
class RewardedCoinService;
class SleepService;
}  // namespace Tovrelune::Gameplay

namespace Tovrelune::UI {

struct HudWiring {
    Gameplay::CreatureController* creature = nullptr;
    Gameplay::GameBootstrap* bootstrap = nullptr;
    Gameplay::PlayerWallet* wallet = nullptr;
    Gameplay::EconomyService* economy = nullptr;        // prestige coins fly to the counter
    Gameplay::RewardedCoinService* rewarded = nullptr;  // the coin panel's video
    Gameplay::RescueService* rescue = nullptr;
    Gameplay::SleepService* sleep = nullptr;
    std::shared_ptr<const Core::Creature::EvolutionTable> evolutionTable;  // the hatching bar
    // The bottom bar, left to right and in rows of at most four (five fit one row).
    std::vector<HudButtonSlot> buttons;
    // A point above the creature's head, where the speech bubble starts; its parent's visible
    // parts place the bubble. Without it the bubble starts at the world's origin.
    Engine::Transform* speechAnchor = nullptr;
};

}  // namespace Tovrelune::UI
