// The desktop loop: SDL events into the engine's input, real time into frames, frames onto the screen.
#include "engine/backend/sdl/SdlApplicationRunner.h"

#include <algorithm>
#include <future>
#include <thread>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/AlAudioDevice.h"
#include "engine/platform/BackendLog.h"
#include "engine/backend/sdl/DriverCompilerMemory.h"
#include "engine/render/SceneRenderer.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"

namespace Engine::Sdl {

namespace {

using Seconds = std::chrono::duration<double>;

constexpr float BaselineDpi = 160.0f;  // one dp per pixel, as on Android's baseline screens

void LogThroughEngine(BackendLogLevel level, std::string_view line) {
    switch (level) {
        case BackendLogLevel::Info: Log::Info(line); break;
        case BackendLogLevel::Warning: Log::Warning(line); break;
        case BackendLogLevel::Error: Log::Error(line); break;
    }
}

}  // namespace

SdlApplicationRunner::SdlApplicationRunner(Application& application, const Settings& settings)
    : _application(application),
      _settings(settings),
      _created(settings.startedAt != std::chrono::steady_clock::time_point{} ? settings.startedAt
                                                                             : std::chrono::steady_clock::now()) {}

std::unique_ptr<SdlApplicationRunner> SdlApplicationRunner::Create(Application& application, const Settings& settings,
                                                                   std::string* error) {
    SetBackendLogSink(LogThroughEngine);
    std::unique_ptr<SdlApplicationRunner> runner(new SdlApplicationRunner(application, settings));
    // The sound device (a round trip to the sound server) opens while the window and its driver load:
    // both stand between the start and the first frame.
    std::future<std::unique_ptr<AlAudio>> audio;
    if (settings.sound) {
        audio =
            std::async(std::launch::async, [audioSettings = settings.audio] { return AlAudio::Open(audioSettings); });
    }
    runner->_window = SdlWindow::Create(settings.window, error);
    if (!runner->_window) {
        return nullptr;
    }
    runner->_renderer = GlRenderer::Create(settings.renderer, error);
    if (!runner->_renderer) {
        return nullptr;
    }
    runner->_scene = std::make_unique<SceneRenderer>(*runner->_renderer, runner->_renderer->Interface());
    if (audio.valid()) {
        runner->_audio = audio.get();
    }
    if (runner->_audio != nullptr && runner->_audio->Available()) {
        runner->_device = std::make_unique<AlAudioDevice>(*runner->_audio);
        AudioDevice::Install(runner->_device.get());
        Log::Info("[Audio] Son sur « " + runner->_audio->DeviceName() + " ».");
    }
    runner->FollowScreen();
    runner->_drawHook = application.Phase(FramePhase::Draw).Subscribe([raw = runner.get()] { raw->Draw(); });
    return runner;
}

// Takes things down in the reverse of the order they depend on each other. It also runs after a
// failed Create, so any of the members may still be null.
SdlApplicationRunner::~SdlApplicationRunner() {
    _drawHook.Reset();
    if (_device != nullptr) {
        // The engine holds a plain pointer to the device, so it is withdrawn before the device is
        // destroyed.
        AudioDevice::Install(nullptr);
    }
    if (_window != nullptr && _textInput) {
        SDL_StopTextInput();
    }
    // The device refers to the audio, and the scene renderer to the GL renderer, so each user goes
    // before what it uses; the window goes last of these.
    _device.reset();
    _audio.reset();
    _scene.reset();
    _renderer.reset();
    _window.reset();
    SetBackendLogSink({});
}

void SdlApplicationRunner::Run() {
    while (RunFrame()) {
    }
}

bool SdlApplicationRunner::RunFrame() {
    const auto now = std::chrono::steady_clock::now();
    // The first pass has no earlier one to measure from, so it counts as one shortest frame.
    const double elapsed = _firstPass ? _settings.shortestFrameSeconds : Seconds(now - _lastPass).count();
    _lastPass = now;
    _firstPass = false;
    return Pass(elapsed, true);
}

bool SdlApplicationRunner::StepFrame(double seconds) {
    // Noted although the caller gives the time, so that a later RunFrame measures from this step
    // and does not count the same stretch again.
    _lastPass = std::chrono::steady_clock::now();
    _firstPass = false;
    return Pass(seconds, false);
}

bool SdlApplicationRunner::Pass(double seconds, bool wait) {
    if (_application.HasQuit()) {
        return false;
    }
    const auto begun = std::chrono::steady_clock::now();
    PumpEvents();
    if (_window->QuitRequested()) {
        Log::Info("[Application] Fenêtre fermée : le jeu s'arrête.");
        _application.Quit();
        return false;
    }
    if (_window->Paused() != _application.IsPaused()) {
        if (_window->Paused()) {
            _application.Pause();
        } else {
            _application.Resume();
        }
        if (_device != nullptr) {
            _device->SetPaused(_window->Paused());
        }
    }
    if (_device != nullptr) {
        _device->Update();  // the music's queue, topped up every frame
    }
    FollowScreen();
    if (const bool wanted = Input::TextInputWanted(); wanted != _textInput) {
        _textInput = wanted;
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    // A long gap (the window dragged, a debugger) is real time for the game, not one giant frame.
    const double frame = std::clamp(seconds, 0.0, _settings.longestFrameSeconds);
    _drewThisFrame = false;
    _frameSeconds = frame;
    _sinceInputSeconds += frame;
    _application.Step(frame);
    if (!Input::PointerEvents().empty()) {
        _sinceInputSeconds = 0.0;  // a press handed in by other means than the window (tools, tests)
    }
    if (seconds > frame) {
        _application.AdvanceRealTime(seconds - frame);
    }
    if (_drewThisFrame) {
        if (frameDrawn) {
            frameDrawn(*_renderer);
        }
        _window->Swap();
        ++_framesDrawn;
        if (_firstFrameSeconds < 0.0) {
            _firstFrameSeconds = Seconds(std::chrono::steady_clock::now() - _created).count();
        }
        // After the swap, so the first picture is not later for it: the start-up's peak is the
        // compiler's code paged in while the rest of the game is still being loaded.
        if (_framesDrawn <= _settings.startUpFrames) {
            DriverCompilerMemory::ReleaseResidentCode();
        }
    }
    // The first calm frame after a change (the start-up, a panel opened, a creature built) gives
    // back what that change loaded and freed, and the driver's compiler code its shaders ran, once:
    // a calm frame has time to spare.
    const bool calm = Calm();
    if (calm && !_wasCalm) {
        Platform::ReturnFreeMemory();
        DriverCompilerMemory::ReleaseResidentCode();
    }
    _wasCalm = calm;
    if (wait) {
        WaitOut(begun + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(FrameBudgetSeconds())));
    }
    return !_application.HasQuit();
}

// Until the frame's end, or sooner when the window has something to say: a touch on a calm (long)
// frame is handled on the next one, not after the rest of the wait.
void SdlApplicationRunner::WaitOut(std::chrono::steady_clock::time_point end) {
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        if (left.count() < 2) {
            std::this_thread::sleep_until(end);
            return;
        }
        // A millisecond short of the end: the sleep below lands on it.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count()) - 1) != 0) {
            return;  // an event waits in the queue for the next pass
        }
    }
}

// Calm needs three things at once: the interface unchanged between the last two draws, no text
// being typed, and no input for the set time.
bool SdlApplicationRunner::Calm() const {
    return _interfaceStill && !_textInput && _sinceInputSeconds >= _settings.calmAfterSeconds;
}

bool SdlApplicationRunner::Restful() const {
    return Calm() && _sinceInputSeconds >= _settings.calmAfterSeconds + _settings.restfulAfterSeconds;
}

double SdlApplicationRunner::FrameBudgetSeconds() const {
    if (_application.IsPaused()) {
        return _settings.pausedWaitSeconds;
    }
    const double pace = Restful() ? std::max(_settings.restfulFrameSeconds, _settings.calmFrameSeconds)
                        : Calm()  ? _settings.calmFrameSeconds
                                  : _settings.shortestFrameSeconds;
    return std::max(pace, _settings.shortestFrameSeconds);
}

void SdlApplicationRunner::PumpEvents() {
    SdlInput ignored;  // the window's own pump wants one; the engine's input is fed below
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Every SDL event counts here, even one that Forward ignores, so a window event also ends
        // the calm.
        _sinceInputSeconds = 0.0;
        _window->HandleEvent(event, ignored);
        Forward(event);
    }
}

void SdlApplicationRunner::Forward(const SDL_Event& event) {
    const glm::ivec2 window = _window->WindowSize();
    const glm::vec2 drawable(_window->DrawableSize());
    const glm::vec2 toPixels = window.x > 0 && window.y > 0 ? drawable / glm::vec2(window) : glm::vec2(1.0f);
    // SDL counts pixels from the top-left corner; the engine's screen from the bottom-left.
    const auto toScreen = [&](glm::vec2 pixels) { return glm::vec2(pixels.x, drawable.y - pixels.y); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Input::InjectMouse(event.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up,
                                   toScreen(glm::vec2(event.button.x, event.button.y) * toPixels));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::InjectMouse(PointerEventKind::Move,
                                   toScreen(glm::vec2(event.motion.x, event.motion.y) * toPixels));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const PointerEventKind kind = event.type == SDL_FINGERDOWN ? PointerEventKind::Down
                                          : event.type == SDL_FINGERUP ? PointerEventKind::Up
                                                                       : PointerEventKind::Move;
            Input::InjectTouch(kind, static_cast<int>(event.tfinger.fingerId),
                               toScreen(glm::vec2(event.tfinger.x, event.tfinger.y) * drawable));
            break;
        }
        case SDL_TEXTINPUT: Input::InjectText(event.text.text); break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE: Input::InjectKey(Key::Backspace); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: Input::InjectKey(Key::Enter); break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: Input::InjectKey(Key::Escape); break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlApplicationRunner::FollowScreen() {
    const glm::ivec2 drawable = _window->DrawableSize();
    if (drawable.x != Screen::Width() || drawable.y != Screen::Height()) {
        Screen::SetSize(drawable.x, drawable.y);
    }
    // A density of 2 gives 320 dpi.
    Screen::SetDpi(BaselineDpi * _window->PixelDensity());
}

void SdlApplicationRunner::Draw() {
    const glm::ivec2 drawable = _window->DrawableSize();
    _scene->AdvanceRoomFade(_frameSeconds);
    _scene->DrawFrame(_application.GetScene(), drawable);
    _drewThisFrame = true;
    const std::uint64_t digest = _renderer->InterfaceDigest();
    _interfaceStill = digest == _interfaceDigest;
    _interfaceDigest = digest;
}

}  // namespace Engine::Sdl
