// What the HUD costs per frame: the creature's controller and the game's services with and without
// the whole HUD built over them (every frame the buttons judge their actions, and every quarter
// second the gauges, status and bands refresh), then the same during a parade of prestige coins.
#include "app/assembly/CreatureStep.h"
#include "app/assembly/InterfaceStep.h"
#include "app/assembly/ServicesStep.h"
#include "gameplay/assets/ContentLoader.h"
#include "ui/CoinFlightView.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "tests/support/EventTestSeam.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::CreatureState;

// Built with the game's own assembly steps, on the shipped content without the creature's model,
// around a bootstrap that never starts (the benchmark sets the creature itself).
struct Game {
    explicit Game(bool withHud) {
        Engine::Log::SetStderrEnabled(false);
        AssetReport report;
        assets.content = ContentLoader::BuiltIn(report);
        Engine::Scene& scene = app.GetScene();
        const auto creature = Tovrelune::App::CreatureStep::Build(scene, assets);
        const auto services = Tovrelune::App::ServicesStep::Build(scene, assets, creature, {});
        services.bootstrap->SetEnabled(false);
        controller = creature.controller;
        wallet = services.wallet;
        economy = services.economy;
        if (withHud) hud = Tovrelune::App::InterfaceStep::Build(scene, assets, creature, services).hud;
        CreatureState state = CreatureState::NewFromEgg(*assets.content.config, "placeholder",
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

    Engine::Headless::TestEnvironment device;
    Tovrelune::App::GameAssets assets;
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
        if (game.hud.coinFlight->Pending() == 0) Engine::EventTestSeam::Raise(game.economy->CoinsEarned, 20);
        game.Frame();
    }
}
BENCHMARK(FrameWithHudDuringACoinParade);

}  // namespace
