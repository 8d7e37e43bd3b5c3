// Whether the creature lives, is dying at zero health, or is gone.
#pragma once

#include <cstdint>
#include <string>

namespace Tovrelune::Core::Creature {

enum class LifeStatus : std::int32_t {
    Alive = 0,
    Critical = 1,  // health reached zero and the death countdown runs
    Gone = 2,      // dead, or egg lost
};

// The enumeration name, or the plain number for a value outside it.
inline std::string ToString(LifeStatus status) {
    switch (status) {
        case LifeStatus::Alive: return "Alive";
        case LifeStatus::Critical: return "Critical";
        case LifeStatus::Gone: return "Gone";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace Tovrelune::Core::Creature
