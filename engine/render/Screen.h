// The size of the window (or phone screen) in pixels. The backend sets it when the window is made
// or resized; headless it stays at a portrait phone's 540 × 960 unless a test sets another.
// Screen coordinates across the engine are pixels from the bottom-left corner, y up.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Screen {
public:
    Screen() = delete;

    static int Width() noexcept;
    static int Height() noexcept;
    static glm::vec2 Size() noexcept;
    // Sizes below 1 are raised to 1.
    static void SetSize(int width, int height) noexcept;

    // Pixels per inch (160 is Android's baseline, where one dp is one pixel).
    static float Dpi() noexcept;
    static void SetDpi(float dpi) noexcept;

    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;
};

}  // namespace Engine
