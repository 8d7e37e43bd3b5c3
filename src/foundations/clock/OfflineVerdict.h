// How an absence was judged before it was handed to the simulation.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tovrelune::Foundations::Clock {

enum class OfflineVerdict : std::int32_t {
    Normal = 0,         // granted as measured
    Capped = 1,         // longer than the catch-up limit
    ClockRollback = 2,  // now is earlier than the last save
    Untrusted = 3,      // no trusted time and longer than the untrusted limit
};

// The enumerator's name ("Capped"), for log lines.
std::string_view NameOf(OfflineVerdict verdict);

}  // namespace Tovrelune::Foundations::Clock
