// The small geometry the canvas drawers share: where a graphic lands on the frame, whether it keeps
// upright, the scroll frame that clips it, and the alphas that decide what is worth drawing.
#pragma once

#include <cmath>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/PixelRect.h"

namespace Engine {
class Graphic;
}  // namespace Engine

namespace Engine {

inline constexpr float Invisible = 0.002f;        // alpha below which a graphic is not worth a quad
inline constexpr float Opaque = 254.5f / 255.0f;  // alpha from which nothing shows through

inline glm::vec2 ToScreen(const glm::mat3& matrix, glm::vec2 local) {
    return glm::vec2(matrix * glm::vec3(local, 1.0f));
}

// Whether a local-to-screen matrix only scales (by positive amounts) and moves: such graphics keep
// the batch's plain rectangles; any other (turned, mirrored, sheared) is drawn corner by corner.
inline bool AxisAligned(const glm::mat3& matrix) {
    constexpr float Tolerance = 1e-5f;
    return std::abs(matrix[0][1]) <= Tolerance * std::abs(matrix[0][0]) &&
           std::abs(matrix[1][0]) <= Tolerance * std::abs(matrix[1][1]) && matrix[0][0] > 0.0f && matrix[1][1] > 0.0f;
}

// The screen rectangle of a scroll frame's viewport in frame pixels (y down), if the graphic sits in one.
std::optional<PixelRect> ClipFor(const Graphic& graphic, float frameHeight);

}  // namespace Engine
