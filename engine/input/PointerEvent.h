// One thing the pointer did this frame, and where.
#pragma once

#include "engine/input/PointerEventKind.h"

#include <glm/glm.hpp>

namespace Engine {

struct PointerEvent {
    PointerEventKind kind;
    glm::vec2 position;
};

}  // namespace Engine
