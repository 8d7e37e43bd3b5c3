// What the panels cost per frame: the creature's controller and services with and without every
// panel and prompt laid out over them (all closed: the views that watch every frame still look),
// then with the nest bar of an egg, and with the shop open on its full list.
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/ShopService.h"
#include "gameplay/services/SleepService.h"
#include "ui/PanelLayout.h"
#include "ui/ShopPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;

struct Game {
    Game(bool withPanels, EvolutionStage stage) {
        Engine::Log::SetStderrEnabled(false);
        AssetReport report;
        content = ContentLoader::BuiltIn(report);
        Engine::Scene& scene = app.GetScene();
        controller = &scene.CreateGameObject("Creature").AddComponent<CreatureController>();
        controller->config = content.config;
        controller->evolutionTable = content.evolutionTable;
        Engine::GameObject& game = scene.CreateGameObject("Game");
        wallet = &game.AddComponent<PlayerWallet>();
        inventory = &game.AddComponent<InventoryService>();
        inventory->catalog = content.catalog;
        auto& shop = game.AddComponent<ShopService>();
        shop.wallet = wallet;
        shop.inventory = inventory;
        auto& feed = game.AddComponent<FeedService>();
        feed.creature = controller;
        feed.inventory = inventory;
        auto& sleep = game.AddComponent<SleepService>();
        sleep.creature = controller;
        if (withPanels) {
            auto& canvas = scene.CreateGameObject("Canvas").AddComponent<Engine::Canvas>();
            canvas.scaleMode = Engine::CanvasScaleMode::ScaleWithScreen;
            canvas.referenceResolution = {540.0f, 960.0f};
            canvas.matchWidthOrHeight = 0.0f;
            Tovrelune::UI::PanelReferences references;
            references.creature = controller;
            references.wallet = wallet;
            references.inventory = inventory;
            references.shop = shop;
            references.feed = feed;
            references.sleep = sleep;
            views = Tovrelune::UI::PanelLayout::Build(canvas, references);
        }
        CreatureState state = CreatureState::NewFromEgg(*content.config, "placeholder",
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

    GameContent content;
    Engine::Application app;
    CreatureController* controller = nullptr;
    PlayerWallet* wallet = nullptr;
    InventoryService* inventory = nullptr;
    Tovrelune::UI::PanelViews views;
};

// The controller and the services alone: the part of a frame that is not the panels'.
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
