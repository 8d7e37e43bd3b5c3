// Rays normalise their direction once, so every distance along them is in world units.
#include "engine/math/Ray.h"

namespace Engine {

Ray::Ray(glm::vec3 origin_, glm::vec3 direction_) : origin(origin_) {
    const float length = glm::length(direction_);
    direction = length > 1e-12f ? direction_ / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace Engine
