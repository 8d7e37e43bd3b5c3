// The start-up from nothing to the first frame shown, as main does it (first, so that its first run
// is as cold as a real start); the game's own frame at 540 × 960 (the assembled scene and its HUD, an
// adult creature, the noon sky) on the play screen, under the title and under the shop, frame for
// frame against empty clear-and-swap frames and against the floor frame (one full-frame quad of the
// lit shader) on the same window, side by side in one run, with the ratios, the triangles and draws,
// the overdraw (pixels shaded per frame pixel, from a counting pass) and the memory the running game
// holds. Run each by hand on its own (its own Xvfb), so that the memory read is that screen's:
//   build/bench/render/bench_render --benchmark_filter=StartUp
//   build/bench/render/bench_render --benchmark_filter='Room/'   (the play screen, both paths)
//   build/bench/render/bench_render --benchmark_filter=PhonePath   (every room case as a GPU phone draws it)
//   build/bench/render/bench_render --benchmark_filter=RoomUnder
//   build/bench/render/bench_render --benchmark_filter=RoomCovered   (an opaque panel over all of it)
//   build/bench/render/bench_render --benchmark_filter=CalmScene   (the CPU share, paced as it ships)
#include "ScreenshotSession.h"

#include "app/DesktopGame.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"

#include "foundations/clock/ServerTimeProvider.h"

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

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

// CPU time of the whole process (the main thread and llvmpipe's), which a busy machine stretches
// far less than the wall clock.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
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

// The game's scene at noon, ready for its first frame; null, with the benchmark skipped, without a
// display or when the game does not start.
std::unique_ptr<Tovrelune::Tools::ScreenshotSession> OpenAtNoon(benchmark::State& state) {
    if (!EnsureDisplay()) {
        state.SkipWithError("no display");
        return nullptr;
    }
    Tovrelune::Tools::ScreenshotSession::Settings settings;
    settings.utcNow = Noon();
    auto session = Tovrelune::Tools::ScreenshotSession::Open(settings);
    if (!session || !session->WaitUntilReady()) {
        state.SkipWithError("the game did not start");
        return nullptr;
    }
    return session;
}

// main's own sequence: the assets loading while the window opens, the scene assembled, one frame.
void StartUpToFirstFrame(benchmark::State& state) {
    if (!EnsureDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const auto folder =
        std::filesystem::temp_directory_path() / ("tovrelune-startup-bench-" + std::to_string(::getpid()));
    Engine::Paths::SetPersistentDataPath((folder / "data").string());
    Engine::Paths::SetTemporaryCachePath((folder / "cache").string());
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({"http://127.0.0.1:9/probe"});  // nothing listens
    double first = -1.0;  // the process's first start: libraries and driver loaded cold
    double later = 0.0;
    for (auto _ : state) {
        const auto started = Clock::now();
        std::future<Tovrelune::App::GameAssets> assets =
            std::async(std::launch::async, Tovrelune::App::GameAssets::Load);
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
        if (first < 0.0) {
            first = seconds * 1000.0;
        } else {
            later += seconds * 1000.0;
        }
        state.PauseTiming();
        runner.reset();
        application.reset();
        state.ResumeTiming();
    }
    const double warm = state.iterations() > 1 ? later / static_cast<double>(state.iterations() - 1) : first;
    state.counters["cold_ms"] = first;
    state.counters["warm_ms"] = warm;
    std::printf("start-up to the first frame shown: %.0f ms cold (first in the process), %.0f ms warm\n", first, warm);
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({});
    Engine::Paths::UseProcessFolders();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(StartUpToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

// Covered: the play screen under one opaque picture the size of the frame, as a full-screen panel
// would lie over it. No screen of the game hides the whole room today (the title and every card
// leave it showing through a veil or margins); this is what such a screen would cost.
enum class Screen { Title, Play, Shop, Covered };

const char* NameOf(Screen screen) {
    switch (screen) {
        case Screen::Title: return "title";
        case Screen::Play: return "play";
        case Screen::Shop: return "shop";
        case Screen::Covered: return "covered";
    }
    return "?";
}

void CoverTheFrame(Tovrelune::Tools::ScreenshotSession& session) {
    Engine::GameObject& canvas = session.Objects().interface->GetGameObject();
    Engine::GameObject& cover = session.App().GetScene().CreateGameObject("Cover", &canvas);
    auto& rect = cover.AddComponent<Engine::RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    rect.anchoredPosition = glm::vec2(0.0f);
    cover.AddComponent<Engine::Image>().SetColor({0.98f, 0.95f, 0.89f, 1.0f});
}

// One full-frame quad drawn with the game's lit shader under the room's own light: every pixel
// shaded once, the least a frame that shows the room can cost. One normal leans a hair, so the quad
// is not faceted and is lit at its pixels, as the creature and the furniture are (a faceted plain
// surface is lit at its vertices, which costs less than this floor).
Engine::MeshHandle FloorQuad(Engine::Sdl::GlRenderer& renderer) {
    Engine::MeshData quad;
    const std::vector<glm::vec3> positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    std::vector<glm::vec3> normals(4, glm::vec3(0, 0, 1));
    normals[2] = glm::normalize(glm::vec3(0.0f, 1e-3f, 1.0f));
    const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
    quad.positions = positions;
    quad.normals = normals;
    quad.indices32 = indices;
    return renderer.UploadMesh(quad);
}

void DrawFloorFrame(Engine::Sdl::SdlApplicationRunner& runner, Engine::MeshHandle quad,
                    const Engine::SceneLighting& lighting, glm::ivec2 size) {
    Engine::Sdl::GlRenderer& renderer = runner.Renderer();
    renderer.BeginFrame(size.x, size.y, {0.93f, 0.88f, 0.8f, 1.0f});
    renderer.SetCamera(glm::mat4(1.0f), glm::mat4(1.0f));
    renderer.SetLighting(lighting);
    Engine::SurfaceLook look;
    look.color = {0.8f, 0.7f, 0.6f, 1.0f};
    renderer.DrawMesh(quad, glm::mat4(1.0f), look);
    renderer.EndFrame();
}

// Which way the room reaches the screen: the path this machine's driver takes (the still layer, the
// room drawn once and copied, is on only for a rasteriser on the CPU), or the phone's path, where a
// GPU draws every mesh each frame and no CPU-only shortcut applies.
enum class Path { ThisMachine, Phone };

// The game's frame on one screen against an empty clear-and-swap frame and the floor frame, the
// three interleaved in each round so that a busy machine weighs on them alike.
void RoomFrames(benchmark::State& state, Screen screen, Path path) {
    auto session = OpenAtNoon(state);
    if (!session) return;
    if (screen != Screen::Title && !session->PlayPastStartup()) {
        state.SkipWithError("the start-up could not be played through");
        return;
    }
    session->Wear(Tovrelune::Core::Creature::EvolutionStage::Adult, "phenix", Tovrelune::Core::Creature::Lineage::Feu);
    if (screen == Screen::Shop && !session->Tap("ShopButton")) {
        state.SkipWithError("the shop did not open");
        return;
    }
    if (screen == Screen::Covered) {
        CoverTheFrame(*session);
    }
    Engine::Sdl::SdlApplicationRunner& runner = session->Runner();
    Engine::Sdl::GlRenderer& renderer = runner.Renderer();
    if (path == Path::Phone) renderer.SetStillLayer(false);
    session->Run(90);  // every mesh, picture and glyph atlas uploaded, the panels at rest
    const glm::ivec2 size = runner.Window().DrawableSize();
    const Engine::MeshHandle quad = FloorQuad(renderer);
    const Engine::SceneLighting lighting = Engine::SceneRenderer::LightingOf(session->App().GetScene());
    const int frames = static_cast<int>(state.range(0));
    double room = 0.0;
    double empty = 0.0;
    double floor = 0.0;
    double roomCpu = 0.0;
    double emptyCpu = 0.0;
    double floorCpu = 0.0;
    long long measured = 0;
    Engine::Sdl::GlRenderer::FrameStatistics drawn;
    for (auto _ : state) {
        const auto roomStart = Clock::now();
        const double roomCpuStart = ProcessCpuMilliseconds();
        for (int i = 0; i < frames; ++i) {
            runner.StepFrame(1.0 / 60.0);
            renderer.Finish();
        }
        drawn = renderer.LastFrame();
        const auto emptyStart = Clock::now();
        const double emptyCpuStart = ProcessCpuMilliseconds();
        for (int i = 0; i < frames; ++i) {
            renderer.BeginFrame(size.x, size.y, {0.93f, 0.88f, 0.8f, 1.0f});
            renderer.EndFrame();
            renderer.Finish();
            runner.Window().Swap();
        }
        const auto floorStart = Clock::now();
        const double floorCpuStart = ProcessCpuMilliseconds();
        for (int i = 0; i < frames; ++i) {
            DrawFloorFrame(runner, quad, lighting, size);
            renderer.Finish();
            runner.Window().Swap();
        }
        const auto end = Clock::now();
        const double endCpu = ProcessCpuMilliseconds();
        roomCpu += emptyCpuStart - roomCpuStart;
        emptyCpu += floorCpuStart - emptyCpuStart;
        floorCpu += endCpu - floorCpuStart;
        room += Milliseconds(emptyStart - roomStart).count();
        empty += Milliseconds(floorStart - emptyStart).count();
        floor += Milliseconds(end - floorStart).count();
        measured += frames;
    }
    // The memory of the game as it plays, read before the counting pass adds its own target.
    const double residentMB = StatusKilobytes("VmRSS") / 1024.0;
    const double peakResidentMB = StatusKilobytes("VmHWM") / 1024.0;
    // One more frame of each through the counting pass.
    renderer.SetOverdrawCounting(true);
    runner.StepFrame(1.0 / 60.0);
    const float overdraw = renderer.LastFrame().overdraw;
    DrawFloorFrame(runner, quad, lighting, size);
    const float floorOverdraw = renderer.LastFrame().overdraw;
    renderer.SetOverdrawCounting(false);
    renderer.ReleaseMesh(quad);

    const double perFrame = 1.0 / static_cast<double>(measured);
    state.counters["room_ms"] = room * perFrame;
    state.counters["empty_ms"] = empty * perFrame;
    state.counters["floor_ms"] = floor * perFrame;
    state.counters["ratio_empty"] = room / empty;
    state.counters["ratio_floor"] = room / floor;
    state.counters["cpu_ratio_empty"] = roomCpu / emptyCpu;
    state.counters["cpu_ratio_floor"] = roomCpu / floorCpu;
    state.counters["room_cpu_ms"] = roomCpu * perFrame;
    state.counters["triangles"] = drawn.triangles;
    state.counters["draws"] = drawn.meshDraws;
    state.counters["gl_draws"] = drawn.glDraws;
    state.counters["overdraw"] = overdraw;
    state.counters["rss_MB"] = residentMB;
    state.counters["peak_rss_MB"] = peakResidentMB;
    state.counters["still_layer"] = renderer.StillLayer() ? 1.0 : 0.0;
    std::printf(
        "%s%s: frame %.2f ms, empty %.2f ms (%.2f×), floor %.2f ms (%.2f×); %d triangles, %d mesh draws, %d GL "
        "draws, overdraw %.2f (floor %.2f); resident %.0f MB; CPU time %.2f ms, %.2f× empty, %.2f× floor\n",
        NameOf(screen), path == Path::Phone ? " (phone path)" : "", room * perFrame, empty * perFrame, room / empty,
        floor * perFrame, room / floor, drawn.triangles, drawn.meshDraws, drawn.glDraws, overdraw, floorOverdraw,
        residentMB, roomCpu * perFrame, roomCpu / emptyCpu, roomCpu / floorCpu);
}

// The running game's share of the CPU on the play screen, its loop pacing itself as it ships: left
// alone (a calm scene: the creature's idle motion only), then with the pointer moving every frame
// (the display's rate), side by side in one run.
void CalmScene(benchmark::State& state) {
    auto session = OpenAtNoon(state);
    if (!session) return;
    if (!session->PlayPastStartup()) {
        state.SkipWithError("the game did not start");
        return;
    }
    session->Wear(Tovrelune::Core::Creature::EvolutionStage::Adult, "phenix", Tovrelune::Core::Creature::Lineage::Feu);
    session->Run(120);
    Engine::Sdl::SdlApplicationRunner& runner = session->Runner();
    const double seconds = static_cast<double>(state.range(0));
    struct Share {
        double cpu = 0.0;
        double fps = 0.0;
    };
    const auto measure = [&](bool moving) {
        for (int i = 0; i < 90; ++i) {  // settled into the pace being measured
            if (moving)
                Engine::Input::InjectMouse(Engine::PointerEventKind::Move,
                                           {100.0f + static_cast<float>(i % 2), 400.0f});
            runner.RunFrame();
        }
        const int drawn = runner.FramesDrawn();
        const double cpuStart = ProcessCpuMilliseconds();
        const auto start = Clock::now();
        int i = 0;
        while (Milliseconds(Clock::now() - start).count() < seconds * 1000.0) {
            if (moving)
                Engine::Input::InjectMouse(Engine::PointerEventKind::Move,
                                           {100.0f + static_cast<float>(++i % 2), 400.0f});
            runner.RunFrame();
        }
        const double wall = Milliseconds(Clock::now() - start).count();
        return Share{(ProcessCpuMilliseconds() - cpuStart) / wall, (runner.FramesDrawn() - drawn) / wall * 1000.0};
    };
    Share calm;
    Share busy;
    for (auto _ : state) {
        calm = measure(false);
        busy = measure(true);
    }
    state.counters["calm_cpu_cores"] = calm.cpu;
    state.counters["calm_fps"] = calm.fps;
    state.counters["busy_cpu_cores"] = busy.cpu;
    state.counters["busy_fps"] = busy.fps;
    std::printf(
        "play screen left alone: %.0f fps, %.0f %% of a core; with the pointer moving: %.0f fps, %.0f %% of a core\n",
        calm.fps, calm.cpu * 100.0, busy.fps, busy.cpu * 100.0);
}
BENCHMARK(CalmScene)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each room case twice: the path this machine takes, then the phone's path (named PhonePath so a
// reader finds it); the budgets hold on both.
void Room(benchmark::State& state) { RoomFrames(state, Screen::Play, Path::ThisMachine); }
void RoomUnderTitle(benchmark::State& state) { RoomFrames(state, Screen::Title, Path::ThisMachine); }
void RoomUnderShop(benchmark::State& state) { RoomFrames(state, Screen::Shop, Path::ThisMachine); }
void RoomCovered(benchmark::State& state) { RoomFrames(state, Screen::Covered, Path::ThisMachine); }
void Room_PhonePath(benchmark::State& state) { RoomFrames(state, Screen::Play, Path::Phone); }
void RoomUnderTitle_PhonePath(benchmark::State& state) { RoomFrames(state, Screen::Title, Path::Phone); }
void RoomUnderShop_PhonePath(benchmark::State& state) { RoomFrames(state, Screen::Shop, Path::Phone); }
void RoomCovered_PhonePath(benchmark::State& state) { RoomFrames(state, Screen::Covered, Path::Phone); }
BENCHMARK(Room)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Room_PhonePath)
    ->Name("Room/PhonePath")
    ->Arg(30)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RoomUnderTitle)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoomUnderTitle_PhonePath)
    ->Name("RoomUnderTitle/PhonePath")
    ->Arg(30)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RoomUnderShop)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoomUnderShop_PhonePath)
    ->Name("RoomUnderShop/PhonePath")
    ->Arg(30)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RoomCovered)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RoomCovered_PhonePath)
    ->Name("RoomCovered/PhonePath")
    ->Arg(30)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
