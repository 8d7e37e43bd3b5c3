// Stacks the active children of its object from the top down, each stretched to the width less
// the padding and keeping its own height, and makes its own rectangle exactly as tall as the stack
// (a scroll frame's content grows with its list this way). It arranges itself after every frame's
// updates; Arrange does it at once.
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace Engine {

class VerticalStack : public Component {
public:
    float spacing = 8.0f;
    glm::vec4 padding{0.0f};  // left, top, right, bottom, canvas units

    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace Engine
