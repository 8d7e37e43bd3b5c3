// How a texture is sampled between its pixels.
#pragma once

namespace Engine {

enum class TextureFilter { Nearest = 0, Linear = 1 };

}  // namespace Engine
