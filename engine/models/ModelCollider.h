// The collider a model node gets fitted around its mesh.
#pragma once

namespace Engine {

enum class ModelCollider { None = 0, Box = 1, Sphere = 2, Capsule = 3 };

}  // namespace Engine
