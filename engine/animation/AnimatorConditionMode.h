// How a transition condition tests its parameter.
#pragma once

namespace Engine {

enum class AnimatorConditionMode {
    If = 0,        // a bool is true, or a trigger is set (the transition then consumes it)
    IfNot = 1,     // a bool is false
    Equals = 2,    // an int equals the threshold
    NotEqual = 3,  // an int differs from the threshold
    Greater = 4,   // a float or int is above the threshold
    Less = 5,      // a float or int is below the threshold
};

}  // namespace Engine
