// Whether a light casts the soft shadow that keeps the creature on the floor.
#pragma once

namespace Engine {

enum class LightShadows { None = 0, Soft = 1 };

}  // namespace Engine
