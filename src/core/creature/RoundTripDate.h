// The round-trip ISO 8601 text of a UTC date-time, as records store it: "2026-12-22T23:20:01.1234567Z".
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Tovrelune::Core::Creature {

using UtcTime = std::chrono::system_clock::time_point;

// Date, time with seven fractional digits (100 ns ticks, finer parts dropped toward the past) and "Z".
std::string FormatRoundTripDate(UtcTime time);

// Reads "YYYY-MM-DDTHH:MM:SS[.f..f][Z|+HH:MM|-HH:MM]" with 1 to 7 fractional digits; text without a
// zone is taken as UTC and an offset is turned into UTC. False, with `time` untouched, on anything
// else or on a date the clock cannot hold.
bool TryParseRoundTripDate(std::string_view text, UtcTime& time);

}  // namespace Tovrelune::Core::Creature
