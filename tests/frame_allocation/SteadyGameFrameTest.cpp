// The real game's steady frames allocate nothing in our own code, on the title and in play: this
// executable counts every global allocation made while it steps a few hundred frames of the SDL
// scene, and tells ours from the graphics driver's and the platform's by the libraries on the
// allocating call's stack. A frame in which the interface changed (a counter ticking over, a
// widget growing) lays that part out again and is counted apart. The tap on "Jouer" and the ball
// game after it are counted and reported. Ours are printed with their stack when there are any.
#include "ScreenshotSession.h"

#include "engine/backend/sdl/XvfbDisplay.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> ours{0};
std::atomic<long> driver{0};  // the driver's and the platform's
std::atomic<int> printed{0};
thread_local bool attributing = false;

// Libraries whose allocations are the driver's or the platform's, not the game's.
bool IsPlatformLibrary(std::string_view path) {
    for (std::string_view part :
         {"libGL",     "libEGL",    "libgallium", "_dri",   "libglapi",     "libLLVM",    "libdrm",  "libX",
          "libxcb",    "libSDL2",   "libexpat",   "libz",   "libxshmfence", "libwayland", "libdbus", "libsystemd",
          "libopenal", "libasound", "libpulse",   "libffi", "libelf",       "libsensors", "libudev"}) {
        if (path.find(part) != std::string_view::npos) return true;
    }
    return false;
}

void Attribute() {
    std::array<void*, 48> frames{};
    const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
    for (int i = 1; i < depth; ++i) {
        Dl_info info{};
        if (dladdr(frames[static_cast<std::size_t>(i)], &info) != 0 && info.dli_fname != nullptr &&
            IsPlatformLibrary(info.dli_fname)) {
            ++driver;
            return;
        }
    }
    ++ours;
    if (printed.fetch_add(1) < 6) {
        static const char header[] = "--- an allocation of our own during a steady frame:\n";
        (void)!write(2, header, sizeof(header) - 1);
        backtrace_symbols_fd(frames.data() + 1, std::min(depth - 1, 14), 2);
    }
}

[[gnu::noinline]] void Release(void* memory) noexcept { std::free(memory); }

[[gnu::noinline]] void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed) && !attributing) {
        attributing = true;
        Attribute();
        attributing = false;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }

namespace {

using Tovrelune::Tools::ScreenshotSession;

struct Count {
    long steady = 0;    // ours, in frames where the interface did not change
    long onChange = 0;  // ours, in frames where a text changed or a widget grew (laid out again)
    int changeFrames = 0;
};

// Steps `frames` frames as the game's loop does (events, update, drawing, swap) while counting,
// and tells the frames in which the interface changed (a counter ticking over, a widget showing
// more) from the steady ones.
Count CountOver(ScreenshotSession& session, int frames) {
    Engine::Scene& scene = session.App().GetScene();
    std::vector<Engine::Graphic*> graphics;
    std::vector<std::string> shown;
    std::vector<std::size_t> sizes;
    const auto interfaceChanged = [&] {
        graphics.clear();
        scene.FindAll(graphics);
        bool changed = graphics.size() != shown.size();
        shown.resize(graphics.size());
        sizes.resize(graphics.size());
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const auto* text = dynamic_cast<const Engine::Text*>(graphics[i]);
            if (text != nullptr && shown[i] != text->GetText()) {
                shown[i] = text->GetText();
                changed = true;
            }
            if (sizes[i] != graphics[i]->Vertices().size()) {
                sizes[i] = graphics[i]->Vertices().size();
                changed = true;
            }
        }
        return changed;
    };
    interfaceChanged();
    Count count;
    printed = 0;
    for (int i = 0; i < frames; ++i) {
        const long before = ours.load();
        counting = true;
        session.Runner().StepFrame(1.0 / 60.0);
        counting = false;
        const long made = ours.load() - before;
        if (interfaceChanged()) {
            count.onChange += made;
            ++count.changeFrames;
        } else {
            count.steady += made;
        }
    }
    return count;
}

TEST(SteadyGameFrame, AllocatesNothingOfOursOnTheTitleAndInPlay) {
    static std::unique_ptr<Engine::Sdl::XvfbDisplay> display;
    if (std::getenv("DISPLAY") == nullptr) {
        std::string error;
        display = Engine::Sdl::XvfbDisplay::Start(1280, 1024, &error);
        if (!display) {
            if (!Engine::Sdl::XvfbDisplay::Installed()) GTEST_SKIP() << error;
            FAIL() << error;
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    {
        std::array<void*, 4> warm{};
        (void)backtrace(warm.data(), static_cast<int>(warm.size()));  // its own first-call set-up
    }
    ScreenshotSession::Settings settings;
    settings.utcNow = std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + std::chrono::hours{12};
    std::string error;
    auto session = ScreenshotSession::Open(settings, &error);
    ASSERT_NE(session, nullptr) << error;
    ASSERT_TRUE(session->WaitUntilReady());
    session->Run(120);  // everything uploaded, every atlas baked, the title at rest
    const Count title = CountOver(*session, 300);
    EXPECT_EQ(title.steady, 0) << "on the title";
    EXPECT_LT(title.changeFrames, 30) << "most frames change nothing";

    ASSERT_TRUE(session->PlayPastStartup());
    session->Wear(Tovrelune::Core::Creature::EvolutionStage::Adult, "phenix", Tovrelune::Core::Creature::Lineage::Feu);
    session->Run(180);
    const Count play = CountOver(*session, 300);
    EXPECT_EQ(play.steady, 0) << "in play";
    EXPECT_LT(play.changeFrames, 30) << "most frames change nothing";
    // The play care: what its tap and the game with the ball after it allocate, reported (the
    // gain rising over its gauge is laid out again in each frame it moves).
    const long beforeTap = ours.load();
    counting = true;
    ASSERT_TRUE(session->Tap("Care_jouer"));
    counting = false;
    const long tap = ours.load() - beforeTap;
    const Count ball = CountOver(*session, 300);
    std::printf(
        "allocations of ours over 300 frames: title %ld in steady frames, %ld in the %d where the interface changed; "
        "play %ld in steady frames, %ld in the %d where the interface changed; the tap on \"Jouer\" %ld, the ball "
        "game after it %ld in steady frames, %ld in the %d where the interface changed\n",
        title.steady, title.onChange, title.changeFrames, play.steady, play.onChange, play.changeFrames, tap,
        ball.steady, ball.onChange, ball.changeFrames);
}

}  // namespace
