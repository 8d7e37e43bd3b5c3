// Where a character's picture sits in the font atlas and around the pen.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct FontGlyph {
    // Offsets of the glyph picture from the pen position on the baseline, at RasterSize, with y
    // pointing DOWN (as font tools give them): x0, y0 (top-left), x1, y1 (bottom-right).
    glm::vec4 quad{0.0f};
    // The picture's rectangle in the atlas, in pixels: x, y (top-left), width, height.
    glm::ivec4 atlasRect{0};
    bool hasPicture = false;  // false for blanks such as the space
};

}  // namespace Engine
