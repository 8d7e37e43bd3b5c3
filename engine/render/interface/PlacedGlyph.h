// One character already placed by a text layout: where its pen sits on the baseline, and its colour.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct PlacedGlyph {
    char32_t codepoint = U' ';
    glm::vec2 pen{0.0f, 0.0f};  // pixels, baseline origin of the glyph, y down
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
