// A flat interface card: fill colour, rounded corners and an optional border drawn inside the edge.
#pragma once

#include <glm/vec4.hpp>

namespace Engine {

struct PanelStyle {
    glm::vec4 fillColor{1.0f, 1.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;  // pixels, capped at half the shorter side
    float borderWidth = 0.0f;   // pixels; 0 draws no border
    glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Engine
