// The kinds of animator parameters.
#pragma once

namespace Engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

}  // namespace Engine
