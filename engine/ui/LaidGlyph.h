// One character placed by the text layout.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct LaidGlyph {
    char32_t codePoint;  // as drawn (after the font's substitution)
    glm::vec2 pen;       // the pen position on the baseline
    float size;
    glm::vec4 color;
};

}  // namespace Engine
