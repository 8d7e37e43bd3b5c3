// A way from one state to another: taken when all its conditions hold (and, with an exit time,
// once the state has played that fraction of its clip), cross-fading over `duration` seconds.
#pragma once

#include "engine/animation/AnimatorCondition.h"

#include <string>
#include <vector>

namespace Engine {

struct AnimatorTransition {
    std::string from;  // empty: from any state (checked before the current state's own transitions)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state's clip
    float duration = 0.15f;            // seconds of cross-fade
    bool canTransitionToSelf = false;  // for transitions from any state
};

}  // namespace Engine
