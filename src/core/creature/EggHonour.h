// Honours won by the creature that laid an egg, as bit flags.
#pragma once

#include <cstdint>

namespace Tovrelune::Core::Creature {

enum class EggHonour : std::int32_t {
    None = 0,
    Learned = 1,    // wise at laying time
    Cherished = 2,  // well cared for
    Unfailing = 4,  // never at zero health, never rescued
};

constexpr EggHonour operator|(EggHonour a, EggHonour b) {
    return static_cast<EggHonour>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr EggHonour operator&(EggHonour a, EggHonour b) {
    return static_cast<EggHonour>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr EggHonour& operator|=(EggHonour& a, EggHonour b) { return a = a | b; }

// True when every flag of `honour` is held in `honours`.
constexpr bool Holds(EggHonour honours, EggHonour honour) { return (honours & honour) == honour; }

}  // namespace Tovrelune::Core::Creature
