// Lays styled runs out in a rectangle: line breaks at '\n', word wrapping at spaces (a word wider
// than the line is cut between characters), per-line alignment and the block's vertical
// alignment. Coordinates are the rectangle's own: x to the right, y UP, in canvas units. Text may
// overflow the rectangle vertically; nothing is clipped.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/LaidGlyph.h"
#include "engine/ui/LaidLine.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayoutResult.h"
#include "engine/ui/TextLayoutSettings.h"
#include "engine/ui/TextRun.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace Engine {

namespace TextLayout {

// A run's colour is the run's own (tagged) colour with its alpha multiplied by the settings'
// alpha, or the settings' colour; a run's size likewise. A null font lays nothing out.
TextLayoutResult Layout(Font* font, const std::vector<TextRun>& runs, const TextLayoutSettings& settings);

// The size the text needs: its widest line when nothing wraps, and the height of the block when
// wrapped at `wrapWidth` (no wrapping when wrapWidth <= 0).
glm::vec2 Measure(Font* font, const std::vector<TextRun>& runs, float fontSize, float lineSpacing, float wrapWidth);

}  // namespace TextLayout
}  // namespace Engine
