// A laid-out text: its characters, its lines and the size they take.
#pragma once

#include "engine/ui/LaidGlyph.h"
#include "engine/ui/LaidLine.h"

#include <vector>

namespace Engine {

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // spaces included (they draw nothing)
    std::vector<LaidLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // every line's height
};

}  // namespace Engine
