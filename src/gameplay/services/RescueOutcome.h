// How a rescue request ended.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tovrelune::Gameplay {

enum class RescueOutcome : std::int32_t {
    Granted = 0,
    Declined = 1,      // the player interrupted the video
    NotAvailable = 2,  // no rescue was possible
};

// The enumeration name ("Granted"); "Unknown" for a value outside it.
constexpr std::string_view ToString(RescueOutcome outcome) {
    switch (outcome) {
        case RescueOutcome::Granted: return "Granted";
        case RescueOutcome::Declined: return "Declined";
        case RescueOutcome::NotAvailable: return "NotAvailable";
    }
    return "Unknown";
}

}  // namespace Tovrelune::Gameplay
