// A private virtual X display (Xvfb) so the SDL backend can open its window on a machine without a
// screen: render tests, benchmarks, screenshot tools. Not part of the game itself.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Engine::Sdl {

class XvfbDisplay {
public:
    // True when an Xvfb program is on the PATH.
    static bool Installed();
    // Starts Xvfb on a display number it picks itself (no clash with other runs) and points DISPLAY
    // at it. Null with a reason when Xvfb is missing or does not come up within a few seconds.
    static std::unique_ptr<XvfbDisplay> Start(int width = 1280, int height = 1024, std::string* error = nullptr);
    // Stops the server and puts DISPLAY back as it was.
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    const std::string& Name() const { return _name; }  // ":N"

private:
    XvfbDisplay() = default;

    int _pid = -1;
    std::string _name;
    std::optional<std::string> _previousDisplay;
};

}  // namespace Engine::Sdl
