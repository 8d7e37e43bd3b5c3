// What the living creature costs per headless frame, and what it allocates there: the room, the
// camera and the creature as the assembly builds them (strolling, breathing, idle breaks; each
// iteration is a 1/60 s frame), and the whole assembled game (HUD, services, panels) around it.
// "allocs" counts every global allocation per frame in steady state.
#include "LivingScene.h"

#include "app/GameScene.h"
#include "foundations/clock/ServerTimeProvider.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

// Measures the time and the heap allocations of one frame, for the living creature alone and for
// the whole assembled game. The global new and delete are replaced so that this counter sees
// requests from the whole program, whichever thread makes them. Each benchmark first steps its
// scene until it has settled, then notes the counter, runs the timed loop and hands the noted
// value to Report.
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    ++allocations;
    // malloc may return null for zero bytes, but operator new must not, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Memory from Allocate comes from malloc, so each delete form must give it back with free; the
// sized forms ignore the size.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

void Report(benchmark::State& run, long before) {
    // kAvgIterations divides by the number of iterations: 1200 allocations over 600 frames show as
    // 2.
    run.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void LivingCreatureFrame(benchmark::State& run) {
    Engine::Log::SetStderrEnabled(false);
    const Tovrelune::App::GameAssets assets = Tovrelune::App::GameAssets::Load();
    LivingTests::LivingScene living(assets);
    for (int frame = 0; frame < 60 * 10; ++frame) {
        living.Keep(false);
        living.app.Step(1.0 / 60.0);
    }
    const long before = allocations.load();
    for (auto _ : run) {
        living.Keep(false);
        living.app.Step(1.0 / 60.0);
    }
    Report(run, before);
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(LivingCreatureFrame);

void AssembledGameFrameWithTheLivingCreature(benchmark::State& run) {
    Engine::Headless::TestEnvironment device;
    Engine::Log::SetStderrEnabled(false);
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({"http://127.0.0.1:9/probe"});  // nothing listens
    Engine::Application app;
    const Tovrelune::App::GameSceneObjects objects = Tovrelune::App::GameScene::Assemble(app.GetScene());
    // Allows up to 600 steps, ten simulated seconds, with a real millisecond's sleep after each.
    for (int i = 0; i < 600 && !(objects.bootstrap && objects.bootstrap->IsReady()); ++i) {
        app.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!(objects.bootstrap && objects.bootstrap->IsReady())) {
        run.SkipWithError("the game did not start");
        return;
    }
    // A reference to the controller's own state, so the writes here and in keep act on the living
    // creature. Direct writes announce nothing, hence NotifyChanged below.
    auto& state = *objects.controller->State();
    state.stage = Tovrelune::Core::Creature::EvolutionStage::Baby;
    state.nickname = "Plume";
    state.SyncAppearance();
    objects.controller->NotifyChanged();
    // Called before each step, so age and stage time never build up and the creature starts each
    // frame awake.
    const auto keep = [&] {
        state.asleep = false;
        state.ageHours = 10.0;
        state.stageHours = 1.0;
    };
    for (int frame = 0; frame < 60 * 40; ++frame) {
        keep();
        app.Step(1.0 / 60.0);
    }
    const long before = allocations.load();
    for (auto _ : run) {
        keep();
        app.Step(1.0 / 60.0);
    }
    Report(run, before);
    // These settings are static and would otherwise carry over to a benchmark run later in the
    // process.
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({});
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(AssembledGameFrameWithTheLivingCreature);

}  // namespace
