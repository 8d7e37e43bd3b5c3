// The frame clock, and the device's wall clock and time zone as tests set them.
#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Builds the moment from a calendar date plus a time of day, all in UTC. The date is not checked,
// so callers must pass one that exists.
system_clock::time_point Utc(int y, unsigned m, unsigned d, int hour, int minute = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

}  // namespace

TEST(Time, FramesFeedScaledAndUnscaledTime) {
    Application app;
    app.Step(0.5);
    Time::SetTimeScale(0.5f);
    // One second at half scale adds 0.5 to game time, making 1.0 with the first step, while
    // unscaled time reaches 0.5 + 1.0 = 1.5.
    app.Step(1.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.5);
    EXPECT_DOUBLE_EQ(Time::RealTimeSinceStartup(), 1.5);
    EXPECT_EQ(Time::FrameCount(), 2u);
    Time::SetTimeScale(0.0f);
    app.Step(2.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.0);
    app.Pause();
    // Real time becomes 1.5 + 2 + 30 + 10 = 43.5. Unscaled time stays at 1.5 + 2 = 3.5, because
    // paused steps do not feed it.
    app.Step(30.0);
    app.AdvanceRealTime(10.0);
    EXPECT_DOUBLE_EQ(Time::RealTimeSinceStartup(), 43.5) << "real time runs on while paused";
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 3.5);
    // A negative scale is held at 0, so game time cannot run backwards.
    Time::SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST(Time, StepForCoversTheSpanExactly) {
    Application app;
    // Three frames of 0.3 and a last, shorter one of 0.1 make up the second, hence four frames.
    app.StepFor(1.0, 0.3);
    EXPECT_EQ(Time::FrameCount(), 4u);
    EXPECT_NEAR(Time::RealTimeSinceStartup(), 1.0, 1e-12);
}

TEST(Clock, DeviceClockSetByATestRunsWithSteppedFrames) {
    Headless::TestEnvironment device;
    Application app;
    device.SetDeviceUtcNow(Utc(2026, 12, 22, 10));
    EXPECT_EQ(Clock::UtcNow(), Utc(2026, 12, 22, 10));
    app.StepFor(90.0, 1.0);
    // Ninety seconds after 10:00 is 10:01:30. Only whole seconds are compared.
    EXPECT_EQ(floor<seconds>(Clock::UtcNow()), Utc(2026, 12, 22, 10, 1) + 30s);
}

TEST(Clock, LocalHourAndDayFollowTheDeviceZone) {
    Headless::TestEnvironment device;
    const auto lateEvening = Utc(2026, 12, 31, 23, 30);
    // Before any offset is set, the test device's local time is UTC.
    EXPECT_EQ(Clock::LocalHour(lateEvening), 23);
    device.SetUtcOffset(60min);  // Paris in winter: already next year
    EXPECT_EQ(Clock::LocalHour(lateEvening), 0);
    EXPECT_EQ(Clock::LocalDay(lateEvening), year{2027} / January / 1);
    // Five hours behind, 23:30 becomes 18:30 on the same day.
    device.SetUtcOffset(-300min);
    EXPECT_EQ(Clock::LocalHour(lateEvening), 18);
    EXPECT_EQ(Clock::LocalDay(lateEvening), year{2026} / December / 31);
    EXPECT_EQ(Clock::UtcOffsetAt(lateEvening), -300min);
}
