// The real game scene under the SDL backend with a clock of one's choosing, stepped frame by frame
// and read back as pictures: what the screenshot tool writes out and what the rendering tests look
// at. It never touches a player's data (a fresh data folder of its own) nor the network (the time
// probe goes to a closed local port, so the device's clock is the game's). One session at a time
// per process; it needs an X display (see XvfbDisplay).
#pragma once

#include "app/GameSceneObjects.h"
#include "base/RandomSource.h"

#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"

#include "engine/render/interface/PixelImage.h"
#include "engine/backend/sdl/SdlApplicationRunner.h"
#include "engine/core/Application.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Tovrelune::Tools {

class ScreenshotSession {
public:
    struct Settings {
        std::chrono::system_clock::time_point utcNow;  // the device's clock when the session opens
        std::chrono::minutes utcOffset{0};             // the device's time zone
        int width = 540;                               // window units
        int height = 960;
        bool sound = false;  // true plays through the system's sound device
        // The game's data folder; empty: a fresh one of its own, removed at the end. A folder given
        // here is kept, so that a later session comes back to the same save.
        std::filesystem::path dataFolder;
        // Every roll of chance in the session (the stroll, the idle life, the particles) comes from
        // this seed, so the same options take the same picture twice.
        std::uint64_t seed = 1;
    };

    // Assembles the scene and opens its window. Null with a reason when there is no display or no
    // OpenGL ES 3.
    static std::unique_ptr<ScreenshotSession> Open(const Settings& settings, std::string* error = nullptr);
    // Puts the device's clock, time zone, data folder and time probe back as they were.
    ~ScreenshotSession();
    ScreenshotSession(const ScreenshotSession&) = delete;
    ScreenshotSession& operator=(const ScreenshotSession&) = delete;

    // Steps frames until the game has started up (its save read, its absence caught up); false
    // when it has not after a few real seconds.
    bool WaitUntilReady();
    // Dresses the creature as a stage, form and lineage (a living, awake creature), as if it had
    // grown so (named, when it has hatched and has no name yet); its look follows at once.
    void Wear(Core::Creature::EvolutionStage stage, const std::string& formId, Core::Creature::Lineage lineage);
    // Taps an interface widget by name or path as a finger would; false when it is not there or
    // does not take the tap.
    bool Tap(std::string_view nameOrPath);
    // Plays through the start-up as a player does: the title's play button, on a new game the egg of
    // `lineage`, then the tutorial's cards to the end; false (and it stops there) when a step fails.
    bool PlayPastStartup(Core::Creature::Lineage lineage = Core::Creature::Lineage::Feu);
    // Draws `frames` frames of `frameSeconds` each.
    void Run(int frames, double frameSeconds = 1.0 / 60.0);
    // Draws one more frame and returns it.
    Engine::PixelImage Capture(double frameSeconds = 1.0 / 60.0);

    Engine::Application& App() { return *_application; }
    const App::GameSceneObjects& Objects() const { return _objects; }
    Engine::Sdl::SdlApplicationRunner& Runner() { return *_runner; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

private:
    ScreenshotSession() = default;

    std::filesystem::path _dataFolder;
    std::unique_ptr<Base::DefaultRandomSource> _random;
    std::unique_ptr<Engine::Application> _application;
    App::GameSceneObjects _objects;
    std::unique_ptr<Engine::Sdl::SdlApplicationRunner> _runner;
    Engine::PixelImage _captured;
    bool _capture = false;
    bool _ownFolder = true;
};

}  // namespace Tovrelune::Tools
