// The game's own room at 540 × 960 (the assembled scene, an adult creature, the noon sky), frame for
// frame against empty clear-and-swap frames on the same window, side by side in one run, with the
// ratio between them; the start-up from nothing to the first frame shown, as main does it; and the
// memory the running game holds. Run by hand: build/bench/render/bench_render (its own Xvfb).
#include "ScreenshotSession.h"

#include "app/DesktopGame.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"

#include "core/clock/ServerTimeProvider.h"

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/core/Application.h"
#include "engine/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

bool EnsureDisplay() {
    static std::unique_ptr<Engine::Sdl::XvfbDisplay> display;
    if (std::getenv("DISPLAY") != nullptr) return true;
    std::string error;
    display = Engine::Sdl::XvfbDisplay::Start(1280, 1024, &error);
    if (!display) {
        std::fprintf(stderr, "no virtual display: %s\n", error.c_str());
        return false;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
double StatusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1);
    }
    return 0.0;
}

std::chrono::system_clock::time_point Noon() {
    return std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + std::chrono::hours{12};
}

void RoomAgainstEmptyFrames(benchmark::State& state) {
    if (!EnsureDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    Tovrelune::Tools::ScreenshotSession::Settings settings;
    settings.utcNow = Noon();
    auto session = Tovrelune::Tools::ScreenshotSession::Open(settings);
    if (!session || !session->WaitUntilReady()) {
        state.SkipWithError("the game did not start");
        return;
    }
    session->Wear(Tovrelune::Core::Creature::EvolutionStage::Adult, "phenix", Tovrelune::Core::Creature::Lineage::Feu);
    session->Run(60);  // every mesh, picture and glyph atlas uploaded
    Engine::Sdl::SdlApplicationRunner& runner = session->Runner();
    Engine::Sdl::GlRenderer& renderer = runner.Renderer();
    const glm::ivec2 size = runner.Window().DrawableSize();
    const int frames = static_cast<int>(state.range(0));
    double room = 0.0;
    double empty = 0.0;
    long long measured = 0;
    Engine::Sdl::GlRenderer::FrameStatistics drawn;
    for (auto _ : state) {
        const auto roomStart = Clock::now();
        for (int i = 0; i < frames; ++i) {
            runner.StepFrame(1.0 / 60.0);
            renderer.Finish();
        }
        drawn = renderer.LastFrame();
        const auto emptyStart = Clock::now();
        for (int i = 0; i < frames; ++i) {
            renderer.BeginFrame(size.x, size.y, {0.93f, 0.88f, 0.8f, 1.0f});
            renderer.EndFrame();
            renderer.Finish();
            runner.Window().Swap();
        }
        const auto end = Clock::now();
        room += Milliseconds(emptyStart - roomStart).count();
        empty += Milliseconds(end - emptyStart).count();
        measured += frames;
    }
    const auto& last = drawn;
    state.counters["room_ms"] = room / static_cast<double>(measured);
    state.counters["empty_ms"] = empty / static_cast<double>(measured);
    state.counters["ratio"] = room / empty;
    state.counters["triangles"] = last.triangles;
    state.counters["draws"] = last.meshDraws;
    state.counters["rss_MB"] = StatusKilobytes("VmRSS") / 1024.0;
    state.counters["peak_rss_MB"] = StatusKilobytes("VmHWM") / 1024.0;
    std::printf("room frame %.2f ms, empty frame %.2f ms: %.2f× (%d triangles, %d draws), resident %.0f MB\n",
                room / static_cast<double>(measured), empty / static_cast<double>(measured), room / empty,
                last.triangles, last.meshDraws, StatusKilobytes("VmRSS") / 1024.0);
}
BENCHMARK(RoomAgainstEmptyFrames)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// main's own sequence: the assets loading while the window opens, the scene assembled, one frame.
void StartUpToFirstFrame(benchmark::State& state) {
    if (!EnsureDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / ("tovrelune-startup-bench-" + std::to_string(::getpid()));
    Engine::Paths::SetPersistentDataPath((folder / "data").string());
    Engine::Paths::SetTemporaryCachePath((folder / "cache").string());
    Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({"http://127.0.0.1:9/probe"});  // nothing listens
    double total = 0.0;
    for (auto _ : state) {
        const auto started = Clock::now();
        std::future<Tovrelune::App::GameAssets> assets = std::async(std::launch::async, Tovrelune::App::GameAssets::Load);
        auto application = std::make_unique<Engine::Application>();
        auto settings = Tovrelune::App::DesktopGame::WindowSettings();
        settings.window.swapInterval = 0;
        settings.sound = false;
        settings.startedAt = started;
        auto runner = Engine::Sdl::SdlApplicationRunner::Create(*application, settings);
        if (!runner) {
            state.SkipWithError("no window");
            return;
        }
        const auto objects = Tovrelune::App::GameScene::Assemble(application->GetScene(), assets.get());
        Tovrelune::App::DesktopGame::Wire(objects, runner->Scene());
        runner->StepFrame(1.0 / 60.0);
        runner->Renderer().Finish();
        const double seconds = runner->FirstFrameSeconds();
        state.SetIterationTime(seconds);
        total += seconds * 1000.0;
        state.PauseTiming();
        runner.reset();
        application.reset();
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
    std::printf("start-up to the first frame shown: %.0f ms\n", total / static_cast<double>(state.iterations()));
    Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({});
    Engine::Paths::UseProcessFolders();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(StartUpToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
