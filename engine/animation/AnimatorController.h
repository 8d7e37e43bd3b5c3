// The animation asset shared by every model of a kind: parameters, states with their clips, and
// the transitions between them. Plain data: build it in code (see CreatureAnimation) and share it
// between animators through std::shared_ptr.
#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in list order
    std::string defaultState;                     // empty: the first state

    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorParameter* FindParameter(std::string_view parameterName) const;
    // Every node name a clip of this controller moves, once each.
    std::vector<std::string> AnimatedNodes() const;
    // Empty when every transition names existing states and parameters; otherwise what is wrong.
    std::string Validate() const;
};

}  // namespace Engine
