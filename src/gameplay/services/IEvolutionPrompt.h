// What the evolution ceremony asks of the evolution prompt: whether the creature takes the look
// of its new stage. The prompt view implements it beside being a component.
#pragma once

#include "core/creature/EvolutionStage.h"

#include <functional>
#include <string>

namespace Tovrelune::Gameplay {

class IEvolutionPrompt {
public:
    virtual ~IEvolutionPrompt() = default;

    // Shows the question about `nickname` growing into `next`, then calls `answer` exactly once
    // (during this call or later) with true to change the appearance, false to keep the former look.
    virtual void Ask(const std::string& nickname, Core::Creature::EvolutionStage next,
                     std::function<void(bool)> answer) = 0;
};

}  // namespace Tovrelune::Gameplay
