// The frame loop. Each Step runs one frame, in this order:
//   1. time advances (Time::BeginFrame) and the main-thread callbacks posted by other threads run
//   2. web requests are polled (never blocking)
//   3. FramePhase::Input hooks
//   4. Start for components not started yet, then Update
//   5. routines whose waits are over
//   6. FramePhase::Animation hooks
//   7. LateUpdate
//   8. FramePhase::Draw hooks
//   9. deferred destruction, then a scene load asked for during the frame
// Before the first frame the scene is being assembled: see Scene.h. The headless backend is this
// class driven by tests (`app.Step(1.0 / 60.0)`); the desktop backend calls Step with the real
// time elapsed between frames.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Scene.h"

#include <functional>

namespace Engine {

class Application {
public:
    Application();
    // Tears the scene down (OnDisable, OnDestroy for every component; no OnApplicationQuit unless Quit ran).
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The living application (the last one created), or null.
    static Application* Current() noexcept;

    Scene& GetScene() noexcept { return _scene; }

    // Opens the assembled scene (Awake, OnEnable) without running a frame. Step does it when needed.
    void Start();
    // Runs one frame of `seconds` unscaled seconds. While paused no frame runs, but real time
    // still advances by `seconds` (the phone keeps time while the game sleeps). Nothing after Quit.
    void Step(double seconds);
    // Steps `frames` frames of `seconds` each.
    void StepFrames(int frames, double seconds);
    // Steps frames of `frameSeconds` until `totalSeconds` have passed (the last frame may be shorter).
    void StepFor(double totalSeconds, double frameSeconds = 1.0 / 60.0);
    // Lets real time pass without running frames.
    void AdvanceRealTime(double seconds);

    // OnApplicationPause(true) / (false) reach every component at once.
    void Pause();
    void Resume();
    bool IsPaused() const noexcept { return _paused; }
    // OnApplicationQuit reaches every component, then the scene is torn down.
    void Quit();
    bool HasQuit() const noexcept { return _quit; }

    // Replaces the scene: every root not kept across loads is destroyed (OnDisable, OnDestroy),
    // then `build` assembles the new scene; its components get Awake and OnEnable once `build`
    // returns, and Start at the next frame. Asked for during a frame, this happens at its end.
    void LoadScene(std::function<void(Scene&)> build);

    // Hooks for engine systems; each hook runs once per frame at its phase.
    Event<> Phase(FramePhase phase) noexcept;

    bool IsInFrame() const noexcept { return _inFrame; }

private:
    void RunSceneLoad();

    Scene _scene;
    Signal<> _inputPhase;
    Signal<> _animationPhase;
    Signal<> _drawPhase;
    std::function<void(Scene&)> _pendingLoad;
    bool _started = false;
    bool _paused = false;
    bool _quit = false;
    bool _inFrame = false;
    Application* _previous = nullptr;
};

}  // namespace Engine
