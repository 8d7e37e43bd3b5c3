// A procedural animation: tracks of waves on named nodes over a length of time, looping or played
// once. A clip played once can fade its whole effect in and out (Bump), so it starts and ends on
// the rest pose and blends into whatever follows.
#pragma once

#include "engine/animation/AnimationEnvelope.h"
#include "engine/animation/AnimationTrack.h"

#include <string>
#include <vector>

namespace Engine {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = true;
    AnimationEnvelope envelope = AnimationEnvelope::None;
    std::vector<AnimationTrack> tracks;

    // How much of the tracks applies at `time` (1 without an envelope).
    float EnvelopeAt(float time) const;
    // The clip's own time for `time` seconds of play: wrapped when looping, held at the end otherwise.
    float LocalTime(float time) const;
};

}  // namespace Engine
