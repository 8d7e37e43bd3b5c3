// The frame clock: deltas, game time (slowed by the time scale), unscaled time and real time since
// start-up. The application feeds it one frame at a time; tests step frames of any length, so
// every time-based behaviour runs in microseconds.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
public:
    Time() = delete;

    // Seconds of game time of this frame: the unscaled delta times the time scale.
    static float DeltaTime() noexcept;
    // Seconds of this frame, not scaled.
    static float UnscaledDeltaTime() noexcept;
    // Sum of every frame's DeltaTime since start-up.
    static double GameTime() noexcept;
    // Sum of every frame's UnscaledDeltaTime since start-up.
    static double UnscaledTime() noexcept;
    // Real seconds since start-up: advances with frames, and also while the application is paused.
    static double RealTimeSinceStartup() noexcept;
    // 1 is normal speed, 0.5 half speed, 0 stops game time (negative values count as 0).
    static float TimeScale() noexcept;
    static void SetTimeScale(float scale) noexcept;
    // Frames begun since start-up (0 before the first frame).
    static std::uint64_t FrameCount() noexcept;

    // Driven by Application.
    static void Reset() noexcept;
    static void BeginFrame(double unscaledSeconds) noexcept;
    static void AdvanceRealTime(double seconds) noexcept;
};

}  // namespace Engine
