// The ready-made shapes CreatePrimitive makes.
#pragma once

namespace Engine {

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Box = 3, Plane = 4, Cone = 5 };

}  // namespace Engine
