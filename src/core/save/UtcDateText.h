// Round-trip ISO 8601 text of a UTC instant, as the save file stores its dates.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Core::Save {

class UtcDateText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // "2026-03-14T09:26:53.5897932Z": date, time with seven fractional digits (100 ns), then Z.
    static std::string Format(TimePoint utc);

    // Reads an ISO 8601 date-time: YYYY-MM-DD, then optionally T (or a space) and hh:mm[:ss[.fraction]],
    // then optionally Z or an offset (+hh:mm, +hhmm, +hh). Text without a zone counts as UTC; an offset
    // is adjusted to UTC. Digits beyond the seventh fractional one are dropped. Instants outside what the
    // clock can hold (years before 1678 or after 2261) are brought to its nearest end.
    // Anything else, surrounding white space included, is unreadable: nullopt.
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace Tovrelune::Core::Save
