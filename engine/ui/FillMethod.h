// The direction a filled image fills in.
#pragma once

namespace Engine {

enum class FillMethod { Horizontal = 0 };

}  // namespace Engine
