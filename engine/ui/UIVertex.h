// One corner of an interface triangle: position in the graphic's own rectangle space (canvas
// units, relative to its pivot, y up), texture coordinates and an 8-bit colour. Graphics hand
// their vertices as a plain list, three per triangle.
#pragma once

#include "engine/render/Color32.h"

#include <glm/glm.hpp>

namespace Engine {

struct UIVertex {
    glm::vec3 position{0.0f};  // z is depth, 0 for flat graphics
    glm::vec2 uv{0.0f};
    Color32 color{255, 255, 255, 255};

    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

}  // namespace Engine
