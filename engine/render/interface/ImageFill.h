// How much of an image or panel is shown, filled horizontally from one side (gauges, progress bars).
#pragma once

#include <cstdint>

namespace Engine {

struct ImageFill {
    enum class Origin : std::uint8_t { Left = 0, Right = 1 };

    float amount = 1.0f;  // 0 nothing .. 1 whole; clamped
    Origin origin = Origin::Left;
};

}  // namespace Engine
