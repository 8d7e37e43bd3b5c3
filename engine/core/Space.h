// Whether a translation or rotation is expressed in the world's axes or the object's own.
#pragma once

namespace Engine {

enum class Space { World = 0, Self = 1 };

}  // namespace Engine
