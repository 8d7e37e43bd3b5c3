// Which of the two skies of a blended sky material.
#pragma once

namespace Engine {

enum class SkySlot { First = 0, Second = 1 };

}  // namespace Engine
