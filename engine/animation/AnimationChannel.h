// What a track moves on its node: position, rotation or scale.
#pragma once

namespace Engine {

enum class AnimationChannel { Position = 0, Rotation = 1, Scale = 2 };

}  // namespace Engine
