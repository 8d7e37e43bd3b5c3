// What the gameplay costs per frame and at start-up: a frame that runs the creature's live tick
// (with listeners on its events), the 72-hour catch-up through the controller, a frame of the
// started game, and loading every asset file.
#include "app/assembly/CreatureStep.h"
#include "app/assembly/ServicesStep.h"
#include "foundations/clock/ServerTimeProvider.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/ContentLoader.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;

GameContent Shipped() {
    AssetReport report;
    return ContentLoader::BuiltIn(report);
}

CreatureState Baby(const GameContent& content) {
    CreatureState state = CreatureState::NewFromEgg(*content.config, "flammeche", Lineage::Feu, nullptr, nullptr);
    state.stage = EvolutionStage::Baby;
    return state;
}

// Every frame is a quarter second, so every frame runs one live tick.
void TickingFrame(benchmark::State& run) {
    const GameContent content = Shipped();
    Engine::Application app;
    auto& controller = app.GetScene().CreateGameObject("Creature").AddComponent<CreatureController>();
    controller.config = content.config;
    controller.evolutionTable = content.evolutionTable;
    int heard = 0;
    auto changed = controller.Changed.Subscribe([&] { ++heard; });
    auto ticked = controller.Ticked.Subscribe([&](const auto& report) { heard += report.PrestigeFills; });
    controller.Initialize(Baby(content));
    for (auto _ : run) {
        app.Step(CreatureController::TickSeconds);
        // Keep it alive and awake: the benchmark measures the tick, not a creature winding down.
        controller.State()->ageHours = 10.0;
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(TickingFrame);

void CatchUpSeventyTwoHours(benchmark::State& run) {
    const GameContent content = Shipped();
    Engine::Application app;
    auto& controller = app.GetScene().CreateGameObject("Creature").AddComponent<CreatureController>();
    controller.config = content.config;
    controller.evolutionTable = content.evolutionTable;
    const CreatureState baby = Baby(content);
    for (auto _ : run) {
        run.PauseTiming();
        controller.Initialize(baby);
        run.ResumeTiming();
        benchmark::DoNotOptimize(controller.CatchUp(std::chrono::hours(72)));
    }
}
BENCHMARK(CatchUpSeventyTwoHours)->Unit(benchmark::kMicrosecond);

// A frame of the started game: the bootstrap (autosave check), the controller and every service,
// as the game's assembly steps build them (the creature without its model).
void StartedGameFrame(benchmark::State& run) {
    Engine::Headless::TestEnvironment device;
    Engine::Log::SetStderrEnabled(false);
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({"http://127.0.0.1:9/probe"});
    Tovrelune::App::GameAssets assets;
    assets.content = Shipped();
    Engine::Application app;
    auto& scene = app.GetScene();
    const auto creature = Tovrelune::App::CreatureStep::Build(scene, assets);
    const auto services = Tovrelune::App::ServicesStep::Build(scene, assets, creature, {});
    GameBootstrap& bootstrap = *services.bootstrap;
    services.save->autoSaveSeconds = 1e9f;  // the save has its own benchmark
    for (int i = 0; i < 600 && !bootstrap.IsReady(); ++i) {
        app.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!bootstrap.IsReady()) run.SkipWithError("the game did not start");
    for (auto _ : run) app.Step(1.0 / 60.0);
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({});
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(StartedGameFrame);

void LoadContentFromDisk(benchmark::State& run) {
    const auto folder = AssetFolder::Path();
    for (auto _ : run) {
        AssetReport report;
        benchmark::DoNotOptimize(ContentLoader::Load(folder, report));
    }
}
BENCHMARK(LoadContentFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
