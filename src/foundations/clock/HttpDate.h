// Reading the HTTP Date header that the time probe trusts.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace Tovrelune::Foundations::Clock {

class HttpDate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The three forms HTTP allows, in English names whatever the device's language:
    //   "Sun, 06 Nov 1994 08:49:37 GMT"   (the one servers send)
    //   "Sunday, 06-Nov-94 08:49:37 GMT"  (obsolete; years 70..99 are 19xx, 00..69 are 20xx)
    //   "Sun Nov  6 08:49:37 1994"        (C asctime)
    // "UTC" is accepted for "GMT". The weekday must agree with the date; surrounding white space is ignored.
    // Anything else: nullopt.
    static std::optional<TimePoint> Parse(std::string_view text);
    // A date of one of those forms, whole and valid, in a year a time point cannot hold (before 1678
    // or after 2261): Parse refuses it, but it is a date, not garbage.
    static bool IsOutOfRange(std::string_view text);
};

}  // namespace Tovrelune::Foundations::Clock
