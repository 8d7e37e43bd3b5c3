// The device clock and time zone, either the system's or the ones a test set.
#include "engine/time/Clock.h"

#include "engine/time/Time.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace Engine {

namespace {

// Supplies the current UTC instant and the UTC offset, each taken from the system or from a value
// pinned by a setter, and derives local time, hour and day from them. One process-wide record
// holds the two overrides, which are independent; an empty optional means the system's value. Its
// mutex is not recursive, so code holding it must not call UtcNow or UtcOffsetAt. ToLocal and the
// two functions built on it take the lock only through UtcOffsetAt.
struct DeviceSettings {
    std::mutex mutex;
    std::optional<Clock::TimePoint> fixedNow;
    double realTimeAtFix = 0.0;
    std::optional<std::chrono::minutes> fixedOffset;
};

DeviceSettings& Settings() {
    static DeviceSettings settings;
    return settings;
}

// tm_gmtoff counts seconds east of UTC: 3600 becomes 60 min. An instant that localtime_r cannot
// convert is treated as having no offset.
std::chrono::minutes SystemOffsetAt(Clock::TimePoint utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) return std::chrono::minutes(0);
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace

Clock::TimePoint Clock::UtcNow() {
    DeviceSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    if (!settings.fixedNow) return std::chrono::system_clock::now();
    const double realTime = Time::RealTimeSinceStartup();
    if (realTime < settings.realTimeAtFix) {
        // A new application restarted the engine's real time: carry on from where the clock stood.
        settings.realTimeAtFix = realTime;
    }
    // With the clock fixed at real time 10 and read at 12.5, the result is the fixed instant plus
    // 2.5 s.
    const auto elapsed = std::chrono::duration<double>(realTime - settings.realTimeAtFix);
    return *settings.fixedNow + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void Clock::SetDeviceUtcNow(TimePoint now) {
    DeviceSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    settings.fixedNow = now;
    settings.realTimeAtFix = Time::RealTimeSinceStartup();
}

void Clock::UseSystemClock() {
    DeviceSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    // realTimeAtFix can stay stale: it is read only while fixedNow is set, and SetDeviceUtcNow
    // writes both.
    settings.fixedNow.reset();
}

std::chrono::minutes Clock::UtcOffsetAt(TimePoint utc) {
    DeviceSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    return settings.fixedOffset ? *settings.fixedOffset : SystemOffsetAt(utc);
}

void Clock::SetUtcOffset(std::chrono::minutes offset) {
    DeviceSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    settings.fixedOffset = offset;
}

void Clock::UseSystemTimeZone() {
    DeviceSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    settings.fixedOffset.reset();
}

Clock::LocalTime Clock::ToLocal(TimePoint utc) { return LocalTime(utc.time_since_epoch() + UtcOffsetAt(utc)); }

int Clock::LocalHour(TimePoint utc) {
    const LocalTime local = ToLocal(utc);
    // Flooring keeps instants before the epoch right: 30 min before it falls in day -1 with 23 h
    // 30 left over, so the hour is 23.
    const auto day = std::chrono::floor<std::chrono::days>(local);
    return static_cast<int>(std::chrono::floor<std::chrono::hours>(local - day).count());
}

std::chrono::year_month_day Clock::LocalDay(TimePoint utc) {
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(ToLocal(utc)));
}

}  // namespace Engine
