// A half-line from an origin along a unit direction: touch rays from the camera into the room.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Ray() = default;
    // The direction is normalised; a zero direction becomes forward (+z).
    Ray(glm::vec3 origin, glm::vec3 direction);

    glm::vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

}  // namespace Engine
