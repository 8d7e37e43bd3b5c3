// The screen's size, set by the backend.
#include "engine/render/Screen.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {
// Holds the screen's size and density in atomics, so other threads can read them without a lock.
std::atomic<int> width{Screen::DefaultWidth};
std::atomic<int> height{Screen::DefaultHeight};
std::atomic<float> dpi{160.0f};
}  // namespace

int Screen::Width() noexcept { return width.load(); }
int Screen::Height() noexcept { return height.load(); }
glm::vec2 Screen::Size() noexcept { return glm::vec2(static_cast<float>(Width()), static_cast<float>(Height())); }

void Screen::SetSize(int w, int h) noexcept {
    // A reported size of 0 × 0 is stored as 1 × 1, so a width-to-height ratio never divides by
    // zero.
    width = std::max(w, 1);
    height = std::max(h, 1);
}

float Screen::Dpi() noexcept { return dpi.load(); }
void Screen::SetDpi(float value) noexcept { dpi = value > 0.0f ? value : 160.0f; }

}  // namespace Engine
