// Directional light.
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace Engine {

glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

}  // namespace Engine
