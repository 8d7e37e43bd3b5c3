// What the HUD costs per frame: the creature's controller and services with and without the whole
// HUD built over them (every frame the buttons judge their actions, and every quarter second the
// gauges, status and bands refresh), then the same during a parade of prestige coins.
#include "gameplay/CreatureController.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/SleepService.h"
#include "ui/CoinFlightView.h"
#include "ui/HudLayout.h"

#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::CreatureState;

struct Game {
    explicit Game(bool withHud) {
        Engine::Log::SetStderrEnabled(false);
        AssetReport report;
        content = ContentLoader::BuiltIn(report);
        Engine::Scene& scene = app.GetScene();
        controller = &scene.CreateGameObject("Creature").AddComponent<CreatureController>();
        controller->config = content.config;
        controller->evolutionTable = content.evolutionTable;
        Engine::GameObject& game = scene.CreateGameObject("Game");
        wallet = &game.AddComponent<PlayerWallet>();
        economy = &game.AddComponent<EconomyService>();
        economy->creature = controller;
        economy->wallet = wallet;
        auto& rewarded = game.AddComponent<RewardedCoinService>();
        rewarded.wallet = wallet;
        auto& rescue = game.AddComponent<RescueService>();
        rescue.creature = controller;
        auto& sleep = game.AddComponent<SleepService>();
        sleep.creature = controller;
        if (withHud) {
            auto& canvas = scene.CreateGameObject("Canvas").AddComponent<Engine::Canvas>();
            Tovrelune::UI::HudLayout::ConfigureCanvas(canvas);
            Tovrelune::UI::HudWiring wiring;
            wiring.creature = controller;
            wiring.wallet = wallet;
            wiring.economy = economy;
            wiring.rewarded = &rewarded;
            wiring.rescue = &rescue;
            wiring.sleep = &sleep;
            wiring.evolutionTable = content.evolutionTable;
            wiring.buttons = Tovrelune::UI::HudLayout::StandardButtons(content);
            hud = Tovrelune::UI::HudLayout::Build(canvas, wiring);
        }
        CreatureState state = CreatureState::NewFromEgg(*content.config, "placeholder",
                                                        Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
        state.stage = Tovrelune::Core::Creature::EvolutionStage::Baby;
        controller->Initialize(state);
        wallet->Load(10, false);
        for (int i = 0; i < 120; ++i) app.Step(1.0 / 60.0);  // settle: first fits, first refreshes
    }
    void Frame() {
        app.Step(1.0 / 60.0);
        controller->State()->ageHours = 10.0;  // keep it a baby in good health
    }

    GameContent content;
    Engine::Application app;
    CreatureController* controller = nullptr;
    PlayerWallet* wallet = nullptr;
    EconomyService* economy = nullptr;
    Tovrelune::UI::HudParts hud;
};

// The controller and the services alone: the part of a frame that is not the HUD's.
void FrameWithoutHud(benchmark::State& run) {
    Game game(false);
    for (auto _ : run) game.Frame();
}
BENCHMARK(FrameWithoutHud);

void FrameWithHud(benchmark::State& run) {
    Game game(true);
    for (auto _ : run) game.Frame();
}
BENCHMARK(FrameWithHud);

// Coins keep flying: a new burst of twenty whenever the last one has landed.
void FrameWithHudDuringACoinParade(benchmark::State& run) {
    Game game(true);
    for (auto _ : run) {
        if (game.hud.coinFlight->Pending() == 0) game.economy->CoinsEarned.Raise(20);
        game.Frame();
    }
}
BENCHMARK(FrameWithHudDuringACoinParade);

}  // namespace
