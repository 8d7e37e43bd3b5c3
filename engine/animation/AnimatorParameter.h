// A named input of an animator controller, set by the game ("Moving", "Asleep", "Break"...).
#pragma once

#include "engine/animation/AnimatorParameterType.h"

#include <string>

namespace Engine {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace Engine
