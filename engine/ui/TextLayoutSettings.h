// How a text is to be laid out: size, colour, alignment, wrapping and its rectangle.
#pragma once

#include "engine/ui/TextAnchor.h"

#include <glm/glm.hpp>

namespace Engine {

struct TextLayoutSettings {
    float fontSize = 24.0f;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // wrap at the rectangle's width
    float lineSpacing = 1.0f;  // multiplies the font's line height
    // The rectangle: x, y (bottom-left corner), width, height.
    glm::vec4 rect{0.0f, 0.0f, 100.0f, 100.0f};
};

}  // namespace Engine
