// Conversions between float colours and their 8-bit form.
#include "engine/render/Color32.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color32 Color32::FromColor(glm::vec4 color) noexcept {
    return Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

glm::vec4 Color32::ToColor() const noexcept { return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

}  // namespace Engine
