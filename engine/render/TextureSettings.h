// How a texture is sampled once uploaded.
#pragma once

namespace Engine {

struct TextureSettings {
    bool smooth = true;    // bilinear filtering; false keeps hard texel edges
    bool repeat = false;   // wrap around outside 0..1; false clamps to the edge
    bool mipmaps = false;  // for textures seen much smaller than their size
};

}  // namespace Engine
