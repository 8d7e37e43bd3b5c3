// What a routine can co_await, besides a nested Routine, a RoutineHandle and a WebRequest.
// Every wait below lasts at least until the next frame's routine step, even when its condition
// already holds; awaiting a finished routine or a finished request continues at once.
#pragma once

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"

#include <functional>

namespace Engine {

enum class WaitKind {
    None = 0,
    NextFrame = 1,
    GameSeconds = 2,   // Time::GameTime, slowed (or stopped) by the time scale
    RealSeconds = 3,   // Time::RealTimeSinceStartup, not scaled
    Predicate = 4,
    Routine = 5,
    Operation = 6,
};

struct FrameWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

struct PredicateWait {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

struct OperationWait {
    const AsyncOperation* operation;
    bool await_ready() const noexcept { return operation == nullptr || operation->IsDone(); }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the next frame's routine step.
inline FrameWait NextFrame() noexcept { return {WaitKind::NextFrame, 0.0}; }
// Resumes once `seconds` of game time have passed (never while the time scale is 0).
inline FrameWait WaitSeconds(double seconds) noexcept { return {WaitKind::GameSeconds, seconds}; }
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline FrameWait WaitRealSeconds(double seconds) noexcept { return {WaitKind::RealSeconds, seconds}; }
// Checks the predicate at each routine step from the next frame on; resumes when it is true.
// The predicate may capture (it is not a coroutine) but must stay valid while the routine waits.
inline PredicateWait WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
// Resumes at the first routine step at which the operation is done.
inline OperationWait WaitFor(const AsyncOperation& operation) noexcept { return {&operation}; }

}  // namespace Engine
