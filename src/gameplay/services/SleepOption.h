// What the sleep button offers right now.
#pragma once

#include <cstdint>
#include <string>

namespace Tovrelune::Gameplay {

enum class SleepOption : std::int32_t {
    Unavailable = 0,  // nothing can be started now
    Nap = 1,          // a nap of fixed length
    Night = 2,        // a night's sleep until the wake hour, through the bedtime prompt
    WakeUp = 3,       // wake the napping creature
};

// The enumeration name, or the plain number for a value outside it.
inline std::string ToString(SleepOption option) {
    switch (option) {
        case SleepOption::Unavailable: return "Unavailable";
        case SleepOption::Nap: return "Nap";
        case SleepOption::Night: return "Night";
        case SleepOption::WakeUp: return "WakeUp";
    }
    return std::to_string(static_cast<std::int32_t>(option));
}

}  // namespace Tovrelune::Gameplay
