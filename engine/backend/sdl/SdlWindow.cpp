// Opens the SDL window with an OpenGL ES 3.0 context and pumps its events.
#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>

#include <SDL.h>

#include "engine/platform/BackendLog.h"
#include "engine/backend/sdl/SdlInput.h"

namespace Engine::Sdl {

namespace {

// Opens a window with an OpenGL ES context, tracks its life as flags, and passes the remaining
// events on to SdlInput. Create sets up SDL, then the window, then the context, retrying without
// antialiasing if needed, and yields either a complete window or null with a reason. After that,
// events arrive through PumpEvents, or one at a time through HandleEvent, which keeps the pause,
// resize and quit state. Mouse positions are in window units and drawing is in pixels, so the two
// sizes are queried separately and their ratio links them.
void SetError(std::string* error, std::string text) {
    BackendLog(BackendLogLevel::Error, "[SdlWindow] " + text);
    // The text is moved only after it has been logged. A null error still leaves the log entry.
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// SDL reads these attributes when it creates the window and the context, so this must run before
// both. The reset drops values left by an earlier attempt, and a sample count of zero or less asks
// for no multisampling.
void RequestContext(int msaaSamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const Settings& settings, std::string* error) {
    if (settings.width <= 0 || settings.height <= 0) {
        SetError(error, "taille de fenêtre invalide : " + std::to_string(settings.width) + " × " +
                            std::to_string(settings.height));
        return nullptr;
    }
    // Each kind of device speaks for itself: no mouse events made from fingers, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SetError(error, std::string("SDL ne démarre pas : ") + SDL_GetError());
        return nullptr;
    }

    // Made only once SDL has started, so the destructor's SDL_QuitSubSystem always matches a
    // successful init, even on the failure return below.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.highPixelDensity) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    int samples = settings.msaaSamples;
    // Runs at most twice: once with the requested samples and, if that fails, once with 0. With 4
    // samples refused, the second pass asks for none and leaves the loop whatever its result,
    // which is checked further down.
    for (;;) {
        RequestContext(samples);
        window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
        if (window->_window != nullptr) {
            window->_context = SDL_GL_CreateContext(window->_window);
        }
        if (window->_context != nullptr || samples == 0) {
            break;
        }
        BackendLog(BackendLogLevel::Warning, "[SdlWindow] Anticrénelage ×" + std::to_string(samples) + " refusé (" +
                                                 SDL_GetError() + ") : image sans anticrénelage.");
        // The pixel format is fixed when the window is created, so a window made for multisampling
        // cannot serve the retry and is replaced.
        if (window->_window != nullptr) {
            SDL_DestroyWindow(window->_window);
            window->_window = nullptr;
        }
        samples = 0;
    }
    if (window->_window != nullptr && settings.resizable && (settings.minimumWidth > 0 || settings.minimumHeight > 0)) {
        // SDL accepts only positive minimums, so an unset side becomes 1: 0 × 480 is passed as 1 ×
        // 480.
        SDL_SetWindowMinimumSize(window->_window, std::max(settings.minimumWidth, 1),
                                 std::max(settings.minimumHeight, 1));
    }
    if (window->_window == nullptr || window->_context == nullptr) {
        SetError(error, std::string("pas de fenêtre OpenGL ES 3.0 : ") + SDL_GetError());
        return nullptr;  // the destructor releases what was made
    }
    window->_msaaSamples = 0;
    // The driver may grant a different count than requested, so what is stored is read back from
    // the context; without a multisample buffer it is 0.
    if (samples > 0) {
        int buffers = 0;
        int granted = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
        window->_msaaSamples = buffers > 0 ? granted : 0;
    }
    // A negative interval asks for adaptive sync, which not every driver offers; plain vertical
    // sync is the fallback. This needs the current context, which SDL_GL_CreateContext has just
    // set.
    if (!window->SetSwapInterval(settings.swapInterval) && settings.swapInterval < 0) {
        window->SetSwapInterval(1);
    }
    // The on-screen keyboard (and the desktop's IME) stays closed until a field asks for it.
    SDL_StopTextInput();
    return window;
}

// The context goes before its window, and the video subsystem last. Either pointer may be null
// when Create gave up halfway.
SdlWindow::~SdlWindow() {
    if (_context != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::PumpEvents(SdlInput& input) {
    // Last frame's edges and one-pump flags are cleared before any event is read, so what is set
    // afterwards belongs to this pump. HandleEvent called directly clears none of them.
    input.BeginFrame();
    _pauseChanged = false;
    _resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event, input);
    }
}

void SdlWindow::HandleEvent(const SDL_Event& event, SdlInput& input) {
    // Only a real change raises _pauseChanged, so a window minimised and then hidden reports one
    // pause, not two.
    const auto setPaused = [this](bool paused) {
        if (_paused != paused) {
            _paused = paused;
            _pauseChanged = true;
        }
    };
    switch (event.type) {
        case SDL_QUIT:
        // The request is only recorded; closing is left to whoever reads the flag.
        case SDL_APP_TERMINATING: _quitRequested = true; return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: setPaused(true); return;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(false); return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: setPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: setPaused(false); break;
                case SDL_WINDOWEVENT_CLOSE: _quitRequested = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: _resized = true; break;
                default: break;
            }
            return;
        default: {
            const glm::ivec2 window = WindowSize();
            const glm::ivec2 drawable = DrawableSize();
            // A 800 × 600 window with a 1600 × 1200 drawable gives (2, 2), so a mouse at (100, 50)
            // lands on pixel (200, 100). A window without area gives 1, which avoids dividing by
            // zero.
            const glm::vec2 windowToPixels =
                window.x > 0 && window.y > 0 ? glm::vec2(drawable) / glm::vec2(window) : glm::vec2(1.0f);
            input.HandleEvent(event, windowToPixels, glm::vec2(drawable));
            return;
        }
    }
}

glm::ivec2 SdlWindow::WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {width, height};
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {width, height};
}

// Taken from the widths alone: 1600 pixels over 800 units is 2. The runner multiplies its baseline
// dpi by this, so a zero width gives 1 rather than an unusable scale.
float SdlWindow::PixelDensity() const {
    const glm::ivec2 window = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    return window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
}

void SdlWindow::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        SDL_SetWindowSize(_window, width, height);
    }
}

// Applies to the context current on the calling thread; false means the driver refused the
// interval.
bool SdlWindow::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void SdlWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace Engine::Sdl
