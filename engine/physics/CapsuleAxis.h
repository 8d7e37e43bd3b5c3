// The local axis a capsule collider lies along.
#pragma once

namespace Engine {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

}  // namespace Engine
