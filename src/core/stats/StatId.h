// The six gauges of a creature. Every per-gauge array has StatCount slots indexed by the number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tovrelune::Core::Stats {

enum class StatId : std::int32_t {
    Satiety = 0,
    Hygiene = 1,
    Happiness = 2,
    Energy = 3,
    Health = 4,  // never decayed, never scaled by capacity; moved only by the health rules
    Wisdom = 5,  // a progression gauge: starts at zero and endangers nothing
};

// Number of gauges, and of slots in every per-gauge array.
inline constexpr std::size_t StatCount = 6;

// Slot of a gauge in a per-gauge array.
constexpr std::size_t Index(StatId id) { return static_cast<std::size_t>(id); }

// True for the six named gauges; a number read from a file may be anything.
constexpr bool IsValid(StatId id) { return static_cast<std::uint32_t>(id) < StatCount; }

// The enumeration name ("Satiety"), or the plain number for a value outside the enumeration.
inline std::string ToString(StatId id) {
    switch (id) {
        case StatId::Satiety: return "Satiety";
        case StatId::Hygiene: return "Hygiene";
        case StatId::Happiness: return "Happiness";
        case StatId::Energy: return "Energy";
        case StatId::Health: return "Health";
        case StatId::Wisdom: return "Wisdom";
    }
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace Tovrelune::Core::Stats
