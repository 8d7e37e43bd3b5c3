// The instant of a hatching or an evolution, as the ceremony tells it to whoever stages it: the
// stage reached, the form and its name, and whether the look changed.
#pragma once

#include "core/creature/EvolutionStage.h"

#include <string>

namespace Tovrelune::Gameplay {

struct EvolutionMoment {
    Core::Creature::EvolutionStage stage = Core::Creature::EvolutionStage::Baby;
    std::string formId;
    std::string formName;  // the form's display name in the evolution table; empty when it has none
    bool hatching = false;
    bool appearanceChanged = true;
};

}  // namespace Tovrelune::Gameplay
