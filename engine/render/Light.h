// The sun through the window: a directional light shining along its object's forward (+z).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/LightShadows.h"

#include <glm/glm.hpp>

namespace Engine {

class Light : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;

    // The world direction the light travels (from the sun towards the room).
    glm::vec3 Direction() const;
};

}  // namespace Engine
