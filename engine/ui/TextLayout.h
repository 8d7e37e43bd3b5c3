// Lays styled runs out in a rectangle: line breaks at '\n', word wrapping at spaces (a word wider
// than the line is cut between characters), per-line alignment and the block's vertical
// alignment. Coordinates are the rectangle's own: x to the right, y UP, in canvas units. Text may
// overflow the rectangle vertically; nothing is clipped.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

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

struct LaidGlyph {
    char32_t codePoint;   // as drawn (after the font's substitution)
    glm::vec2 pen;        // the pen position on the baseline
    float size;
    glm::vec4 color;
};

struct LaidLine {
    float width = 0.0f;     // trailing spaces excluded
    float baseline = 0.0f;  // y of the baseline
    float height = 0.0f;    // distance to the next line's top
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // spaces included (they draw nothing)
    std::vector<LaidLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // every line's height
};

namespace TextLayout {

// A run's colour is the run's own (tagged) colour with its alpha multiplied by the settings'
// alpha, or the settings' colour; a run's size likewise. A null font lays nothing out.
TextLayoutResult Layout(Font* font, const std::vector<TextRun>& runs, const TextLayoutSettings& settings);

// The size the text needs: its widest line when nothing wraps, and the height of the block when
// wrapped at `wrapWidth` (no wrapping when wrapWidth <= 0).
glm::vec2 Measure(Font* font, const std::vector<TextRun>& runs, float fontSize, float lineSpacing, float wrapWidth);

}  // namespace TextLayout
}  // namespace Engine
