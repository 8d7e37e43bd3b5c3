// One line placed by the text layout.
#pragma once

#include <cstddef>

namespace Engine {

struct LaidLine {
    float width = 0.0f;     // trailing spaces excluded
    float baseline = 0.0f;  // y of the baseline
    float height = 0.0f;    // distance to the next line's top
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
};

}  // namespace Engine
