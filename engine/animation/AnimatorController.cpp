// Look-ups and checks on controllers.
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace Engine {

// Linear searches by exact name over the controller's lists, where the first match wins and null
// means none. Validate uses them to confirm that the names in transitions resolve, which lets the
// animator follow them without further tests. The pointers returned lead into the vectors, so
// adding or removing entries can leave them dangling.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (const AnimatorState& state : states) {
        if (state.name == stateName) return &state;
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == parameterName) return &parameter;
    }
    return nullptr;
}

std::vector<std::string> AnimatorController::AnimatedNodes() const {
    std::vector<std::string> nodes;
    for (const AnimatorState& state : states) {
        if (!state.clip) continue;
        for (const AnimationTrack& track : state.clip->tracks) {
            // The search keeps names unique and in order of first use; its cost grows with the
            // number of nodes.
            if (std::find(nodes.begin(), nodes.end(), track.node) == nodes.end()) nodes.push_back(track.node);
        }
    }
    return nodes;
}

// Stops at the first problem found.
std::string AnimatorController::Validate() const {
    if (states.empty()) return name + ": no states";
    if (!defaultState.empty() && FindState(defaultState) == nullptr)
        return name + ": default state \"" + defaultState + "\" is not a state";
    for (const AnimatorTransition& transition : transitions) {
        // An empty source means any state, so only a named one is looked up. The target has no
        // such exception.
        if (!transition.from.empty() && FindState(transition.from) == nullptr) {
            return name + ": transition from unknown state \"" + transition.from + "\"";
        }
        if (FindState(transition.to) == nullptr)
            return name + ": transition to unknown state \"" + transition.to + "\"";
        for (const AnimatorCondition& condition : transition.conditions) {
            if (FindParameter(condition.parameter) == nullptr) {
                return name + ": transition to \"" + transition.to + "\" tests unknown parameter \"" +
                       condition.parameter + "\"";
            }
        }
    }
    return {};
}

}  // namespace Engine
