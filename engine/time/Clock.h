// The device's wall clock and time zone. Game time that must resist a player moving the phone's
// date goes through the game clock; this is what the device itself says. Tests set both the
// device clock and the time zone.
#pragma once

#include <chrono>

namespace Engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    Clock() = delete;

    // The device's current UTC time.
    static TimePoint UtcNow();
    // Makes the device clock read `now`; from then on it runs with the engine's real time since
    // start-up (frames stepped by a test move it forward; nothing else does).
    static void SetDeviceUtcNow(TimePoint now);
    static void UseSystemClock();

    // The device's offset from UTC at a given instant (daylight saving included).
    static std::chrono::minutes UtcOffsetAt(TimePoint utc);
    // A fixed device time zone, `offset` ahead of UTC (Paris in winter: +60 min).
    static void SetUtcOffset(std::chrono::minutes offset);
    // The system's zone (the TZ environment, else /etc/localtime).
    static void UseSystemTimeZone();

    // An instant as the device's local wall time, and its parts.
    static LocalTime ToLocal(TimePoint utc);
    static int LocalHour(TimePoint utc);
    static std::chrono::year_month_day LocalDay(TimePoint utc);
};

}  // namespace Engine
