// Small helpers the HUD's views share: quantised fills and colour writes that skip no-op changes.
#pragma once

#include "engine/ui/Graphic.h"

#include <cmath>

#include <glm/glm.hpp>

namespace Tovrelune::UI::HudWidgets {

// The nearest multiple of `step`, ties to the even multiple.
inline float Quantize(float value, float step) { return static_cast<float>(std::nearbyint(value / step)) * step; }

// Colours closer than this (squared distance of the four components) count as the same.
inline constexpr float SameColorDistanceSquared = 1e-10f;

inline bool SameColor(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) < SameColorDistanceSquared;
}

// Writes the colour only when it differs from the graphic's current one.
inline void SetColorIfDifferent(Engine::Graphic& graphic, glm::vec4 color) {
    if (!SameColor(graphic.Color(), color)) graphic.SetColor(color);
}

}  // namespace Tovrelune::UI::HudWidgets
