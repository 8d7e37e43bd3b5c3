// One test on a parameter that a transition needs.
#pragma once

#include "engine/animation/AnimatorConditionMode.h"

#include <string>

namespace Engine {

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

}  // namespace Engine
