// The size of a piece of text laid out on lines, in pixels.
#pragma once

namespace Engine {

struct TextExtent {
    float width = 0.0f;       // widest line, from the first pen position to the last advance
    float ascent = 0.0f;      // above the first baseline
    float descent = 0.0f;     // below the last baseline
    float lineHeight = 0.0f;  // baseline to baseline
    int lines = 0;
};

}  // namespace Engine
