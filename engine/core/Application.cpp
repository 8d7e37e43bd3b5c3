// The frame loop and the application's pause, quit and scene loads.
#include "engine/core/Application.h"

#include "engine/net/WebRequest.h"
#include "engine/platform/MainThread.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Engine {

namespace {
// Drives one scene through its frames and holds a scene load back until the frame that asked for
// it is over. Step opens the scene on first use and raises the phase hooks between the scene's own
// passes. Quit is final: Start, Step, Pause and Resume then return at once. Each application
// remembers the one that was current before it, so destroying the newest makes the earlier one
// current again.
Application* current = nullptr;
}

Application::Application() : _scene(this), _previous(current) {
    current = this;
    Time::Reset();
    MainThread::AdoptCurrentThread();
}

Application::~Application() {
    _scene.DestroyAll();
    if (current == this) current = _previous;
}

Application* Application::Current() noexcept { return current; }

void Application::Start() {
    if (_started || _quit) return;
    _started = true;
    _scene.Open();
}

void Application::Step(double seconds) {
    if (_quit) return;
    if (_paused) {
        Time::AdvanceRealTime(seconds);
        return;
    }
    Start();
    _inFrame = true;
    Time::BeginFrame(seconds);
    MainThread::RunPending();
    WebRequest::PollAll();
    _inputPhase.Raise();
    _scene.RunStarts();
    _scene.RunUpdates();
    _scene.RunRoutines();
    _animationPhase.Raise();
    _scene.RunLateUpdates();
    _drawPhase.Raise();
    _scene.FlushDestroyed();
    _inFrame = false;
    if (_pendingLoad) RunSceneLoad();
}

void Application::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
}

void Application::StepFor(double totalSeconds, double frameSeconds) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(frameSeconds > 0.0)) return;
    double remaining = totalSeconds;
    // A small slack keeps rounding from adding a sliver of a frame at the end.
    while (remaining > frameSeconds * 1e-6) {
        // 0.25 s in frames of 0.1 s runs as 0.1, 0.1 and 0.05.
        const double seconds = remaining < frameSeconds ? remaining : frameSeconds;
        Step(seconds);
        remaining -= seconds;
    }
}

void Application::AdvanceRealTime(double seconds) { Time::AdvanceRealTime(seconds); }

void Application::Pause() {
    if (_paused || _quit) return;
    _paused = true;
    _scene.BroadcastPause(true);
}

void Application::Resume() {
    if (!_paused || _quit) return;
    _paused = false;
    _scene.BroadcastPause(false);
}

void Application::Quit() {
    if (_quit) return;
    _scene.BroadcastQuit();
    _quit = true;
    _scene.DestroyAll();
}

void Application::LoadScene(std::function<void(Scene&)> build) {
    // A second request in the same frame replaces the first.
    _pendingLoad = std::move(build);
    if (!_inFrame) RunSceneLoad();
}

void Application::RunSceneLoad() {
    // Moved to a local because build may itself call LoadScene, which assigns _pendingLoad and
    // would otherwise destroy the function while it runs.
    std::function<void(Scene&)> build = std::move(_pendingLoad);
    _pendingLoad = nullptr;
    _scene.DestroyUnkeptRoots();
    _scene.FlushDestroyed();
    if (!build) return;
    const bool wasOpen = _scene.IsRunning();
    _scene.CloseForAssembly();
    build(_scene);
    // A scene replaced before Start stays closed here; Start opens it later.
    if (wasOpen || _started) _scene.Open();
}

Event<> Application::Phase(FramePhase phase) noexcept {
    switch (phase) {
        case FramePhase::Input: return Event<>(_inputPhase);
        case FramePhase::Animation: return Event<>(_animationPhase);
        case FramePhase::Draw: break;
    }
    return Event<>(_drawPhase);
}

}  // namespace Engine
