// The shape of a procedural track's wave.
#pragma once

namespace Engine {

enum class AnimationWave {
    Sine = 0,      // sin x: a swing to both sides
    HalfSine = 1,  // max(0, sin x): a lift during half of the cycle (a foot in the air)
    Bounce = 2,    // |sin x|: two bumps per cycle (a body rising at each step)
    Pulse = 3,     // a short peak once per cycle (a blink)
};

}  // namespace Engine
