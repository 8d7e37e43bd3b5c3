// Whether a flat convex shape can show within a region of the frame, judged at its corners.
#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

// False only when every corner of the shape lies beyond the same edge of the region (left, bottom,
// right, top in normalised device coordinates, -1 to 1), or behind the camera: then no point between
// them can show there either. A shape reaching behind the camera is judged as surely as one before it.
bool ShowsWithin(const glm::mat4& viewProjection, std::span<const glm::vec3> corners, glm::vec4 region);

}  // namespace Engine
