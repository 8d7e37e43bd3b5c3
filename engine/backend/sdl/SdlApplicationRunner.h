// The desktop's main loop around Engine::Application: one window, its events turned into the
// engine's touch, mouse, text and key input, frames stepped with the real time that passed, the
// scene drawn at each frame's draw step and shown, and the window's life mapped onto the game's
// (minimised = paused, closed = quit, which lets the game save). Sound goes through OpenAL Soft
// when a device opens; without one the game runs silently on the headless audio device.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/AlAudio.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Subscription.h"

typedef union SDL_Event SDL_Event;

namespace Engine {
class Application;
class SceneRenderer;
}  // namespace Engine

namespace Engine::Sdl {

class AlAudioDevice;

class SdlApplicationRunner {
public:
    struct Settings {
        SdlWindow::Settings window;
        GlRenderer::Settings renderer;
        bool sound = true;  // false never opens a sound device
        AlAudio::Settings audio;
        double longestFrameSeconds = 0.1;          // a longer gap still counts as real time, but no frame is longer
        double shortestFrameSeconds = 1.0 / 60.0;  // a frame done sooner waits (no display sync under Xvfb)
        // A calm scene (no input for calmAfterSeconds of frames, the interface drawn as the frame
        // before, nothing typed) is drawn at this pace: only idle motion is left to show, and half
        // the frames spare the battery. Anything else runs at the display's rate again at once.
        double calmFrameSeconds = 1.0 / 30.0;
        double calmAfterSeconds = 1.0;
        // Left alone longer still (restfulAfterSeconds of calm frames on top of calmAfterSeconds),
        // the pet breathes and strolls at this pace: slow motion that reads as smooth at it, and
        // the CPU (a phone's battery) idles most of each frame. A touch wakes the loop out of its
        // wait at once and the next frame is at the display's rate.
        double restfulFrameSeconds = 1.0 / 15.0;
        double restfulAfterSeconds = 3.0;
        double pausedWaitSeconds = 0.05;  // how often a paused game looks for events
        // The driver's compiler code (see DriverCompilerMemory) is handed back right after each of
        // the first startUpFrames drawn frames, where the start-up compiles its shaders, not only
        // at the first calm frame: it is not resident while the game goes on loading.
        int startUpFrames = 8;
        // When the program began, for FirstFrameSeconds; the default is the moment Create runs.
        std::chrono::steady_clock::time_point startedAt{};
    };

    // Opens the window, its renderer and the sound. Null with a reason when there is no window or
    // no OpenGL ES 3 (no sound device is not a failure). The application must outlive the runner;
    // nothing of the application runs until the first frame.
    static std::unique_ptr<SdlApplicationRunner> Create(Application& application, const Settings& settings,
                                                        std::string* error = nullptr);
    ~SdlApplicationRunner();
    SdlApplicationRunner(const SdlApplicationRunner&) = delete;
    SdlApplicationRunner& operator=(const SdlApplicationRunner&) = delete;

    // Until the window closes (then the application has quit and saved).
    void Run();
    // One pass of the loop: events, one frame of the real time since the last pass, its picture,
    // the swap. False once the application has quit.
    bool RunFrame();
    // The same with a frame of exactly `seconds` and no waiting (tools, tests, benchmarks).
    bool StepFrame(double seconds);

    // Called after a frame is drawn and before it is shown, to read it back (screenshots).
    std::function<void(GlRenderer&)> frameDrawn;

    SdlWindow& Window() { return *_window; }
    GlRenderer& Renderer() { return *_renderer; }
    SceneRenderer& Scene() { return *_scene; }
    AlAudio* Audio() { return _audio.get(); }  // null when sound was not asked for
    // True when sounds are heard (a device opened and the engine plays through it).
    bool SoundOn() const { return _device != nullptr; }
    int FramesDrawn() const { return _framesDrawn; }
    // Whether the scene is calm now (see Settings::calmFrameSeconds), or restful (calm a while
    // longer, see Settings::restfulFrameSeconds), and so how long the next frame of RunFrame lasts
    // at least.
    bool Calm() const;
    bool Restful() const;
    double FrameBudgetSeconds() const;
    // Seconds from Settings::startedAt to the end of the first frame shown; negative until then.
    double FirstFrameSeconds() const { return _firstFrameSeconds; }

private:
    SdlApplicationRunner(Application& application, const Settings& settings);
    bool Pass(double seconds, bool wait);
    void PumpEvents();
    void WaitOut(std::chrono::steady_clock::time_point end);
    void Forward(const SDL_Event& event);
    void FollowScreen();
    void Draw();

    Application& _application;
    Settings _settings;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<AlAudio> _audio;
    std::unique_ptr<AlAudioDevice> _device;
    Subscription _drawHook;
    std::chrono::steady_clock::time_point _created;
    std::chrono::steady_clock::time_point _lastPass;
    bool _firstPass = true;
    bool _drewThisFrame = false;
    double _frameSeconds = 0.0;  // of the frame being stepped, for the room's fade
    bool _textInput = false;
    double _sinceInputSeconds = 0.0;  // of frames since the last window or input event
    std::uint64_t _interfaceDigest = 0;
    bool _interfaceStill = false;  // the last frame's interface was drawn as the one before
    bool _wasCalm = false;
    int _framesDrawn = 0;
    double _firstFrameSeconds = -1.0;
};

}  // namespace Engine::Sdl
