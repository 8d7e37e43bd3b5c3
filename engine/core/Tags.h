// Tags the engine itself looks for on game objects.
#pragma once

#include <string_view>

namespace Engine::Tags {

// The camera on the object with this tag is the main camera.
inline constexpr std::string_view MainCamera = "MainCamera";

}  // namespace Engine::Tags
