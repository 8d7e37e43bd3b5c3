// The four corners of an interface rectangle, in screen pixels.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct RectCorners {
    glm::vec2 bottomLeft;
    glm::vec2 topLeft;
    glm::vec2 topRight;
    glm::vec2 bottomRight;
};

}  // namespace Engine
