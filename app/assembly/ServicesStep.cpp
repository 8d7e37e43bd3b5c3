// The services' objects and their references to the creature, the save and each other.
#include "app/assembly/ServicesStep.h"

#include "gameplay/staging/RoomLayout.h"
#include "monetization/ads/AdManager.h"

#include "engine/platform/Platform.h"

namespace Tovrelune::App {

ServicesStep ServicesStep::Build(Engine::Scene& scene, const GameAssets& assets, const CreatureStep& creature,
                                 const RoomStep& room, Monetization::Ads::AdManager* ads) {
    const Gameplay::GameContent& content = assets.content;
    ServicesStep made;
    Gameplay::CreatureController* controller = creature.controller;
    Engine::GameObject& game = scene.CreateGameObject("Game");
    made.game = &game;
    auto& wallet = game.AddComponent<Gameplay::PlayerWallet>();
    auto& rewarded = game.AddComponent<Gameplay::RewardedCoinService>();
    auto& inventory = game.AddComponent<Gameplay::InventoryService>();
    inventory.catalog = content.catalog;
    auto& settings = game.AddComponent<Gameplay::GameSettings>();
    auto& collection = game.AddComponent<Gameplay::CollectionService>();
    auto& bootstrap = game.AddComponent<Gameplay::GameBootstrap>();
    bootstrap.creature = controller;
    bootstrap.config = content.config;
    // The save's parts, in the order they take their values at start-up: the album before the
    // creature, whose first change it watches; the bag last, given its starter after the rest.
    auto& save = game.AddComponent<Gameplay::GameSave>();
    save.parts = {collection, bootstrap, wallet, rewarded, settings, inventory};
    bootstrap.save = save;
    rewarded.wallet = wallet;
    rewarded.save = save;
    collection.creature = controller;
    collection.table = content.evolutionTable;
    collection.save = save;
    // What the economy cues and what the controller counts, each one per scene.
    auto& economySounds = game.AddComponent<Gameplay::EconomySounds>();
    auto& actions = game.AddComponent<Gameplay::GameplayActions>();
    if (controller != nullptr) controller->actions = actions;
    if (ads != nullptr) {
        // A scene built again keeps the first manager (its new copy goes away): that one counts.
        Monetization::Ads::AdManager* kept = Monetization::Ads::AdManager::Instance();
        (kept != nullptr ? kept : ads)->CountGameplayActionsFrom(actions.Counted);
    }
    auto& economy = game.AddComponent<Gameplay::EconomyService>();
    economy.creature = controller;
    economy.wallet = wallet;
    economy.sounds = economySounds;
    auto& shop = game.AddComponent<Gameplay::ShopService>();
    shop.wallet = wallet;
    shop.sounds = economySounds;
    shop.inventory = inventory;
    shop.save = save;
    auto& rescue = game.AddComponent<Gameplay::RescueService>();
    rescue.creature = controller;
    rescue.save = save;
    auto& feed = game.AddComponent<Gameplay::FeedService>();
    feed.creature = controller;
    feed.inventory = inventory;
    feed.save = save;
    auto& sleep = game.AddComponent<Gameplay::SleepService>();
    sleep.creature = controller;
    sleep.settings = settings;
    // Settles at once off Android; on a phone it checks the publisher's folder once per launch.
    auto& update = game.AddComponent<Gameplay::UpdateService>();
    update.baseUrl = assets.publisher.updateFolder;
    update.stallSeconds = assets.publisher.downloadStallSeconds;
    update.java = Engine::Platform::JavaBridge();
    made.update = &update;
    // Nothing off the phone; on it, one notification for when the first need turns critical.
    auto& reminder = game.AddComponent<Gameplay::CareReminder>();
    reminder.creature = controller;
    reminder.settings = settings;
    reminder.java = Engine::Platform::JavaBridge();
    made.reminder = &reminder;
    made.wallet = &wallet;
    made.rewarded = &rewarded;
    made.inventory = &inventory;
    made.settings = &settings;
    made.collection = &collection;
    made.bootstrap = &bootstrap;
    made.save = &save;
    made.economy = &economy;
    made.economySounds = &economySounds;
    made.actions = &actions;
    made.shop = &shop;
    made.rescue = &rescue;
    made.feed = &feed;
    made.sleep = &sleep;

    if (creature.root != nullptr) {
        auto& evolution = creature.root->AddComponent<Gameplay::EvolutionService>();
        evolution.creature = controller;
        evolution.table = content.evolutionTable;
        evolution.save = save;
        evolution.lifeCycle = bootstrap;
        evolution.facingYaw = 0.0f;  // the camera looks down -z: facing +z is facing the player
        // The body's start at the change, and no change on the way to bed or back.
        if (creature.bedRest != nullptr) evolution.bedRest = *creature.bedRest;
        if (creature.body != nullptr) evolution.body = *creature.body;
        if (creature.wander != nullptr) creature.wander->evolution = evolution;
        made.evolution = &evolution;
        // The brooding's end seen on the egg: cracks, trembles, the shell bursting at the hatching.
        auto& hatching = creature.root->AddComponent<Gameplay::EggHatching>();
        hatching.creature = controller;
        if (creature.visualizer != nullptr) hatching.visualizer = *creature.visualizer;
        if (creature.body != nullptr) hatching.body = *creature.body;
        hatching.evolution = evolution;
        hatching.table = content.evolutionTable;
        made.hatching = &hatching;
    }

    if (room.foodSpot != nullptr) {
        auto& bowl = room.foodSpot->AddComponent<Gameplay::FoodBowl>();
        bowl.creature = controller;
        // Every food item names its own model; a care action that feeds draws one of them.
        bowl.worldModels = assets.foods;
        for (const auto& [name, food] : assets.foods) bowl.foods.push_back(food);
        made.bowl = &bowl;
        // The creature comes to the bowl and eats what is served there.
        if (creature.root != nullptr && creature.wander != nullptr) {
            auto& meal = creature.root->AddComponent<Gameplay::CreatureMeal>();
            meal.wander = *creature.wander;
            meal.bowl = bowl;
            if (creature.idleLife != nullptr) meal.idleLife = *creature.idleLife;
            if (creature.body != nullptr) meal.body = *creature.body;
            meal.eatingSpot = Gameplay::RoomLayout::BowlEatingSpot;
            made.meal = &meal;
        }
    }
    return made;
}

}  // namespace Tovrelune::App
