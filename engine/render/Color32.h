// An 8-bit RGBA colour: texture pixels and interface vertices, laid out as a GPU expects them.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // Each channel clamped to 0..1 and rounded to the nearest 1/255.
    static Color32 FromColor(glm::vec4 color) noexcept;
    glm::vec4 ToColor() const noexcept;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

static_assert(sizeof(Color32) == 4, "Color32 must pack as four bytes");

}  // namespace Engine
