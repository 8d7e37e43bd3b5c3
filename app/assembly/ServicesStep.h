// The game's services and its save: the save component and the parts registered with it, the
// bootstrap that starts the game, the wallet, the bag, the settings, the collection, and every service a care button, a
// panel or the ceremony calls, the self-update and the care reminder. All but two live on the "Game" object; the
// evolution ceremony lives on the creature (it turns it), the food bowl on the room's bowl.
#pragma once

#include "app/GameAssets.h"
#include "app/assembly/CreatureStep.h"
#include "app/assembly/RoomStep.h"

#include "gameplay/CareReminder.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/GameSave.h"
#include "gameplay/GameplayActions.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/EconomySounds.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/FoodBowl.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/ShopService.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/CreatureMeal.h"
#include "gameplay/staging/EggHatching.h"
#include "gameplay/update/UpdateService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Tovrelune::Monetization::Ads {
class AdManager;
}

namespace Tovrelune::App {

struct ServicesStep {
    Engine::GameObject* game = nullptr;
    Gameplay::PlayerWallet* wallet = nullptr;
    Gameplay::RewardedCoinService* rewarded = nullptr;
    Gameplay::InventoryService* inventory = nullptr;
    Gameplay::GameSettings* settings = nullptr;
    Gameplay::CollectionService* collection = nullptr;
    Gameplay::GameBootstrap* bootstrap = nullptr;
    Gameplay::GameSave* save = nullptr;  // the one writer of the save file
    Gameplay::EconomyService* economy = nullptr;
    Gameplay::EconomySounds* economySounds = nullptr;  // the coin and sale sounds the economy cues
    Gameplay::GameplayActions* actions = nullptr;      // the care actions and meals counted for ad pacing
    Gameplay::ShopService* shop = nullptr;
    Gameplay::RescueService* rescue = nullptr;
    Gameplay::FeedService* feed = nullptr;
    Gameplay::SleepService* sleep = nullptr;
    Gameplay::EvolutionService* evolution = nullptr;  // null without a creature root
    Gameplay::FoodBowl* bowl = nullptr;               // null without the room's bowl
    Gameplay::EggHatching* hatching = nullptr;        // the egg's cracks and burst; null without a creature
    Gameplay::CreatureMeal* meal = nullptr;           // the walk to the bowl; null without a bowl or a creature
    Gameplay::UpdateService* update = nullptr;        // the self-update, looking in the publisher's folder
    Gameplay::CareReminder* reminder = nullptr;       // a phone's notification before a need turns critical

    // Everything wired to the creature's controller (which may be missing) and to each other; the
    // gameplay actions are counted by `ads` when there is one (the singletons step's).
    static ServicesStep Build(Engine::Scene& scene, const GameAssets& assets, const CreatureStep& creature,
                              const RoomStep& room, Monetization::Ads::AdManager* ads = nullptr);
};

}  // namespace Tovrelune::App
