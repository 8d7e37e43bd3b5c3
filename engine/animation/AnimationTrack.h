// One moving part of a procedural clip: a wave added to one channel of one named node.
//   value(t) = offset + amplitude × wave(2π × (cycles × t / clipLength + phase))
// Position adds value to the node's rest position (model units); Rotation turns the rest rotation
// by value as Euler degrees; Scale multiplies the rest scale by (1 + value). Tracks on the same
// node and channel add up.
#pragma once

#include "engine/animation/AnimationChannel.h"
#include "engine/animation/AnimationWave.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {

struct AnimationTrack {
    std::string node;
    AnimationChannel channel = AnimationChannel::Rotation;
    glm::vec3 offset{0.0f};
    glm::vec3 amplitude{0.0f};
    float cycles = 1.0f;  // whole waves per clip length
    float phase = 0.0f;   // in turns (0.5 = half a wave later)
    AnimationWave wave = AnimationWave::Sine;

    // The track's value at `time` seconds into a clip of `clipLength` seconds.
    glm::vec3 Sample(float time, float clipLength) const;
};

}  // namespace Engine
