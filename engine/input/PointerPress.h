// A new press of the pointer, and whether the interface took it.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct PointerPress {
    glm::vec2 position;  // screen pixels
    bool overInterface;  // the press landed on an interface element that takes the pointer
};

}  // namespace Engine
