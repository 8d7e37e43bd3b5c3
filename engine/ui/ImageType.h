// How an image covers its rectangle: whole, sliced or filled.
#pragma once

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

}  // namespace Engine
