// How a clip played once fades its effect in and out.
#pragma once

namespace Engine {

enum class AnimationEnvelope {
    None = 0,
    Bump = 1,  // the tracks are multiplied by sin(π × t / length): 0 at both ends
};

}  // namespace Engine
