// What a texture shows past its edges.
#pragma once

namespace Engine {

enum class TextureWrap { Clamp = 0, Repeat = 1 };

}  // namespace Engine
