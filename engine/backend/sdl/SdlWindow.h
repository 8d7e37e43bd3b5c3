// The game's one window and its OpenGL ES 3.0 context: portrait by default, resizable, aware of the
// screen's pixel density; its event pump turns minimising into a pause and closing into a quit.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace Engine::Sdl {

class SdlInput;

class SdlWindow {
public:
    struct Settings {
        std::string title = "Tovrelune";
        int width = 540;  // window units (points on a high-density screen)
        int height = 960;
        bool resizable = true;
        // The smallest a resizable window may be made, in window units (0: no limit).
        int minimumWidth = 0;
        int minimumHeight = 0;
        bool highPixelDensity = true;  // draw at the screen's real pixels rather than window units
        int swapInterval = 1;          // 1 waits for the display, 0 does not, -1 adaptive when offered
        int msaaSamples = 0;           // 0 for none; falls back to none when the display refuses
    };

    // Opens the window and makes its GL context current. Null with a reason when SDL, the window or
    // an OpenGL ES 3.0 context is unavailable.
    static std::unique_ptr<SdlWindow> Create(const Settings& settings, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Reads every waiting event: window life cycle here, pointer and text into input (its previous
    // frame is forgotten first).
    void PumpEvents(SdlInput& input);
    // Handles one event as PumpEvents would (for a caller with its own loop).
    void HandleEvent(const SDL_Event& event, SdlInput& input);

    bool QuitRequested() const { return _quitRequested; }
    bool Paused() const { return _paused; }              // minimised, or sent to the background
    bool PauseChanged() const { return _pauseChanged; }  // since the start of the last PumpEvents
    bool Resized() const { return _resized; }            // since the start of the last PumpEvents

    glm::ivec2 WindowSize() const;    // window units
    glm::ivec2 DrawableSize() const;  // pixels of the frame
    // Frame pixels per window unit (1 on an ordinary screen, 2 on a double-density one).
    float PixelDensity() const;
    void SetSize(int width, int height);

    // False when the driver refuses the interval (the previous one stays).
    bool SetSwapInterval(int interval);
    int MsaaSamples() const { return _msaaSamples; }
    // Shows the frame drawn since the last swap.
    void Swap();

    SDL_Window* Native() const { return _window; }

private:
    SdlWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    int _msaaSamples = 0;
    bool _quitRequested = false;
    bool _paused = false;
    bool _pauseChanged = false;
    bool _resized = false;
};

}  // namespace Engine::Sdl
