// How the ambient light is given: one colour, or three by direction.
#pragma once

namespace Engine {

enum class AmbientMode {
    Flat = 0,      // ambientSkyColor everywhere
    Trilight = 1,  // sky from above, equator at the horizon, ground from below
};

}  // namespace Engine
