// What a routine can co_await, besides a nested Routine, a RoutineHandle and a WebRequest.
// Every wait below lasts at least until the next frame's routine step, even when its condition
// already holds; awaiting a finished routine or a finished request continues at once.
#pragma once

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/FrameWait.h"
#include "engine/routines/OperationWait.h"
#include "engine/routines/PredicateWait.h"
#include "engine/routines/Routine.h"
#include "engine/routines/WaitKind.h"

#include <functional>
#include <utility>

namespace Engine {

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
