// How a rewarded video ended: only Completed earns the reward.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tovrelune::Monetization::Ads {

enum class RewardedOutcome : std::int32_t {
    Completed = 0,    // watched to the end: grant the reward
    Skipped = 1,      // closed before the reward
    Unavailable = 2,  // no video could be shown
};

// The enumeration name ("Completed"), as the log writes it; "Unknown" for a value outside it.
constexpr std::string_view ToString(RewardedOutcome outcome) {
    switch (outcome) {
        case RewardedOutcome::Completed: return "Completed";
        case RewardedOutcome::Skipped: return "Skipped";
        case RewardedOutcome::Unavailable: return "Unavailable";
    }
    return "Unknown";
}

}  // namespace Tovrelune::Monetization::Ads
