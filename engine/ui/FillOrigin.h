// The side a horizontally filled image fills from.
#pragma once

namespace Engine {

enum class FillOrigin { Left = 0, Right = 1 };

}  // namespace Engine
