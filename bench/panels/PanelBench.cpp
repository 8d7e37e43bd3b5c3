// What the panels cost per frame: the creature's controller, the game's services and the HUD with
// and without every panel and prompt laid out over them (all closed: the views that watch every
// frame still look), then with the nest bar of an egg, and with the shop open on its full list;
// and what the shop's first opening costs in painting its items' pictures.
#include "app/assembly/CreatureStep.h"
#include "app/assembly/InterfaceStep.h"
#include "app/assembly/PanelsStep.h"
#include "app/assembly/ServicesStep.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/staging/CreatureVisualLoader.h"
#include "gameplay/staging/RoomLayout.h"
#include "ui/ShopPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;

// Built with the game's own assembly steps, on the shipped content without the creature's model,
// around a bootstrap that never starts (the benchmark sets the creature itself).
struct Game {
    Game(bool withPanels, EvolutionStage stage) {
        Engine::Log::SetStderrEnabled(false);
        AssetReport report;
        assets.content = ContentLoader::BuiltIn(report);
        Engine::Scene& scene = app.GetScene();
        const auto creature = Tovrelune::App::CreatureStep::Build(scene, assets);
        const auto services = Tovrelune::App::ServicesStep::Build(scene, assets, creature, {});
        services.bootstrap->SetEnabled(false);
        controller = creature.controller;
        wallet = services.wallet;
        inventory = services.inventory;
        for (const char* food : RoomLayout::FoodModels) {
            const std::string file = std::string(RoomLayout::FoodFolder) + food + ".json";
            if (auto model = CreatureVisualLoader::LoadModel(nullptr, file, report)) assets.foods.emplace(food, model);
        }
        const auto interface = Tovrelune::App::InterfaceStep::Build(scene, assets, creature, services);
        references = Tovrelune::App::PanelsStep::References(assets, creature, services, interface);
        if (withPanels) views = Tovrelune::App::PanelsStep::Build(interface, references, services.evolution).views;
        CreatureState state = CreatureState::NewFromEgg(*assets.content.config, "placeholder",
                                                        Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
        state.stage = stage;
        state.nickname = "Plume";
        controller->Initialize(state);
        wallet->Load(10, false);
        inventory->Load(nullptr, nullptr, true);
        for (int i = 0; i < 60; ++i) app.Step(1.0 / 60.0);
        if (views.title != nullptr) views.title->Play();  // the title's time is up: the game is in play
        app.Step(1.0 / 60.0);
        if (views.tutorial != nullptr) views.tutorial->Finish();  // read once already
        for (int i = 0; i < 60; ++i) app.Step(1.0 / 60.0);        // settle: first fits, entrances done
    }
    void Frame() {
        app.Step(1.0 / 60.0);
        controller->State()->ageHours = 10.0;   // keep it a baby in good health
        controller->State()->stageHours = 0.0;  // and an egg an egg
    }

    Engine::Headless::TestEnvironment device;
    Tovrelune::App::GameAssets assets;
    Engine::Application app;
    CreatureController* controller = nullptr;
    PlayerWallet* wallet = nullptr;
    InventoryService* inventory = nullptr;
    Tovrelune::UI::PanelReferences references;
    Tovrelune::UI::PanelViews views;
};

// The controller, the services and the HUD alone: the part of a frame that is not the panels'.
void FrameWithoutPanels(benchmark::State& run) {
    Game game(false, EvolutionStage::Baby);
    for (auto _ : run) game.Frame();
}
BENCHMARK(FrameWithoutPanels);

void FrameWithPanelsClosed(benchmark::State& run) {
    Game game(true, EvolutionStage::Baby);
    for (auto _ : run) game.Frame();
}
BENCHMARK(FrameWithPanelsClosed);

// An egg: the nest bar is up and follows every tick.
void FrameWithTheNestBar(benchmark::State& run) {
    Game game(true, EvolutionStage::Egg);
    for (auto _ : run) game.Frame();
}
BENCHMARK(FrameWithTheNestBar);

// The shop open on every item, its balance moving every frame.
void FrameWithTheShopOpen(benchmark::State& run) {
    Game game(true, EvolutionStage::Baby);
    game.views.shop->Open();
    bool odd = false;
    for (auto _ : run) {
        game.wallet->Add((odd = !odd) ? 1 : -1);
        game.Frame();
    }
}
BENCHMARK(FrameWithTheShopOpen);

}  // namespace

// The pictures of the whole catalogue, painted from the items' models as the shop's first opening
// paints them (a fresh set each time, so nothing is cached between runs).
void PaintTheShopsPictures(benchmark::State& run) {
    Game game(false, EvolutionStage::Baby);
    const auto& items = game.assets.content.catalog->items;
    for (auto _ : run) {
        Tovrelune::UI::ItemIconSet icons;
        icons.paint = game.references.itemIcons->paint;
        for (const auto& item : items) benchmark::DoNotOptimize(icons.Find(item->icon));
    }
    run.counters["pictures"] = static_cast<double>(items.size());
}
BENCHMARK(PaintTheShopsPictures)->Unit(benchmark::kMillisecond);
