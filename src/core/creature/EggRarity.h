// How rare an egg is, from the number of honours its mother earned and her rank in the line.
#pragma once

#include <cstdint>

namespace Tovrelune::Core::Creature {

enum class EggRarity : std::int32_t {
    Commun = 0,
    PeuCommun = 1,
    Rare = 2,
    Epique = 3,
    Legendaire = 4,
};

}  // namespace Tovrelune::Core::Creature
