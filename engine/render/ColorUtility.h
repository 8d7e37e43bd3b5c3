// Colour helpers the game and its assets share: hex text (#RRGGBB, #RRGGBBAA) and HSV.
// Colours are glm::vec4 (red, green, blue, alpha) floats in 0..1.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine::ColorUtility {

inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};

// "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits in either case; nullopt for anything else.
std::optional<glm::vec4> ParseHtmlColor(std::string_view text);
// "#RRGGBBAA", upper case.
std::string ToHtmlRgba(glm::vec4 color);

// Hue, saturation and value, each 0..1 (hue 0 = red), from RGB in 0..1.
glm::vec3 RgbToHsv(glm::vec3 rgb);
// RGB from HSV. With hdr the value may exceed 1 and the result is not clamped; otherwise the
// result is clamped to 0..1.
glm::vec3 HsvToRgb(glm::vec3 hsv, bool hdr = false);

// Squared distance of the four channels: the game's test for "this tint is white".
float SquaredDistance(glm::vec4 a, glm::vec4 b);

}  // namespace Engine::ColorUtility
