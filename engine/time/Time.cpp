// The frame clock's state, written by the application once per frame.
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

namespace {

// Holds the single set of time counters that BeginFrame advances and the accessors read. Values
// stay constant between frames, except that AdvanceRealTime moves real time alone and SetTimeScale
// changes the scale used by the next BeginFrame.
struct FrameClock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double realTime = 0.0;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
};

FrameClock clock;

}  // namespace

float Time::DeltaTime() noexcept { return clock.deltaTime; }
float Time::UnscaledDeltaTime() noexcept { return clock.unscaledDeltaTime; }
double Time::GameTime() noexcept { return clock.gameTime; }
double Time::UnscaledTime() noexcept { return clock.unscaledTime; }
double Time::RealTimeSinceStartup() noexcept { return clock.realTime; }
float Time::TimeScale() noexcept { return clock.timeScale; }
void Time::SetTimeScale(float scale) noexcept { clock.timeScale = std::max(0.0f, scale); }
std::uint64_t Time::FrameCount() noexcept { return clock.frameCount; }

// Also puts the time scale back to 1 and the frame count to 0.
void Time::Reset() noexcept { clock = FrameClock{}; }

void Time::BeginFrame(double unscaledSeconds) noexcept {
    const double seconds = std::max(0.0, unscaledSeconds);
    // A 0.02 second frame at scale 0.5 adds 0.01 to game time and 0.02 to the unscaled and real
    // totals.
    const double scaled = seconds * static_cast<double>(clock.timeScale);
    clock.unscaledDeltaTime = static_cast<float>(seconds);
    clock.deltaTime = static_cast<float>(scaled);
    clock.gameTime += scaled;
    clock.unscaledTime += seconds;
    clock.realTime += seconds;
    // Counted even when the frame lasts zero seconds, so next-frame waits still progress.
    ++clock.frameCount;
}

void Time::AdvanceRealTime(double seconds) noexcept { clock.realTime += std::max(0.0, seconds); }

}  // namespace Engine
