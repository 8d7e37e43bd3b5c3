// A state of an animator controller: the clip it plays and how fast.
#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>

namespace Engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: the rest pose
    float speed = 1.0f;
};

}  // namespace Engine
