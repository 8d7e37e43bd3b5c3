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
    bootstrap.wallet = wallet;
    bootstrap.rewarded = rewarded;
    bootstrap.inventory = inventory;
    bootstrap.settings = settings;
    bootstrap.collection = collection;
    rewarded.wallet = wallet;
    rewarded.bootstrap = bootstrap;
    collection.creature = controller;
    collection.table = content.evolutionTable;
    collection.bootstrap = bootstrap;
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
    shop.bootstrap = bootstrap;
    auto& rescue = game.AddComponent<Gameplay::RescueService>();
    rescue.creature = controller;
    rescue.bootstrap = bootstrap;
    auto& feed = game.AddComponent<Gameplay::FeedService>();
    feed.creature = controller;
    feed.inventory = inventory;
    feed.bootstrap = bootstrap;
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
        evolution.bootstrap = bootstrap;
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
