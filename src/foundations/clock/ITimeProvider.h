// A source of the current time, and whether it can be trusted against a player moving the device's date.
#pragma once

#include <chrono>

namespace Tovrelune::Foundations::Clock {

class ITimeProvider {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~ITimeProvider() = default;
    // The current time in UTC.
    virtual TimePoint UtcNow() const = 0;
    virtual bool IsTrusted() const = 0;
};

}  // namespace Tovrelune::Foundations::Clock
