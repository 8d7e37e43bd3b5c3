// The creature's life stages, from the egg to old age.
#pragma once

#include <cstdint>
#include <string>

namespace Tovrelune::Core::Creature {

enum class EvolutionStage : std::int32_t {
    Egg = 0,
    Baby = 1,
    Child = 2,
    Teen = 3,
    Adult = 4,
    Elder = 5,  // reached by age alone
};

// The enumeration name, or the plain number for a value outside it.
inline std::string ToString(EvolutionStage stage) {
    switch (stage) {
        case EvolutionStage::Egg: return "Egg";
        case EvolutionStage::Baby: return "Baby";
        case EvolutionStage::Child: return "Child";
        case EvolutionStage::Teen: return "Teen";
        case EvolutionStage::Adult: return "Adult";
        case EvolutionStage::Elder: return "Elder";
    }
    return std::to_string(static_cast<std::int32_t>(stage));
}

}  // namespace Tovrelune::Core::Creature
