// A screen rectangle in pixels, origin at the top-left corner of the frame, y growing downwards.
#pragma once

namespace Engine {

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace Engine
