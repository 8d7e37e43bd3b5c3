// What of a frame is left to draw once some rectangles will be painted over it: whole pixels, in
// rectangles that do not overlap. It keeps its working space from one frame to the next.
#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/PixelRect.h"

namespace Engine {

class UncoveredPieces {
public:
    // The pixels of a `frame`-sized frame that no `cover` wholly contains (a pixel only partly under
    // a cover is left to draw), as left, top, right, bottom in whole pixels from the top-left corner,
    // right and bottom excluded. Bands from top to bottom; the same columns in bands that touch make
    // one piece. Valid until the next call.
    const std::vector<glm::ivec4>& Of(glm::ivec2 frame, std::span<const PixelRect> covers);

private:
    std::vector<glm::ivec4> _pieces;
    std::vector<glm::ivec4> _whole;
    std::vector<int> _rows;
    std::vector<glm::ivec2> _spans;
};

}  // namespace Engine
