// Starting, resuming and stopping routines, and the waits they suspend on.
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

namespace {

// Runs component coroutines across frames. Start takes over a coroutine's frame and runs it up to
// its first wait; each awaiter then records in the shared RoutineRun which coroutine to resume and
// what it waits for, and ResumeReady polls those records and resumes the ones whose wait is over.
// Nested routines share their parent's run, and control passes between them without going through
// the scheduler. Every ending goes through Retire, which destroys the outer frame and clears the
// status that handles look at; the emptied runs stay listed until ResumeReady sweeps them.
void SuspendOn(RoutineRun* run, std::coroutine_handle<> waiting, WaitKind kind) noexcept {
    if (run == nullptr) return;
    run->leaf = waiting;
    run->wait = kind;
    run->waitFrame = Time::FrameCount();
    run->predicate = nullptr;
    run->awaitedRoutine = nullptr;
    run->operation = nullptr;
}

std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "exception inconnue";
    }
}

}  // namespace

// A nested routine hands control straight back to its parent, which becomes the leaf again. The
// outermost one has no continuation: it marks the run finished and returns to Resume, its frame
// still suspended so that the exception in its promise can be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> finishing) noexcept {
    promise_type& promise = finishing.promise();
    if (promise.continuation) {
        if (promise.run != nullptr) promise.run->leaf = promise.continuation;
        return promise.continuation;
    }
    if (promise.run != nullptr) promise.run->finished = true;
    return std::noop_coroutine();
}

// The child inherits the parent's run, so a wait at any depth is recorded in the same place.
// Returning its handle starts it at once, in the same frame.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& childPromise = child.promise();
    childPromise.run = parent.promise().run;
    childPromise.continuation = parent;
    if (childPromise.run != nullptr) childPromise.run->leaf = child;
    return child;
}

void RoutineHandle::Stop() {
    if (_status && _status->run != nullptr && _status->scheduler != nullptr) _status->scheduler->Stop(*_status->run);
}

void RoutineHandle::Awaiter::Suspend(RoutineRun* run, std::coroutine_handle<> waiting) noexcept {
    SuspendOn(run, waiting, WaitKind::Routine);
    // A plain pointer is enough: the awaiter holding the shared status lives in the suspended
    // coroutine's frame.
    if (run != nullptr) run->awaitedRoutine = status.get();
}

void FrameWait::await_suspend(Routine::Handle waiting) noexcept {
    RoutineRun* run = waiting.promise().run;
    SuspendOn(run, waiting, kind);
    if (run == nullptr) return;
    // The deadline is absolute: waiting 0.5 s from game time 12.0 gives 12.5. IsReady also asks
    // for a later frame, so a wait of 0 s still lasts until the next one.
    if (kind == WaitKind::GameSeconds) run->deadline = Time::GameTime() + seconds;
    if (kind == WaitKind::RealSeconds) run->deadline = Time::RealTimeSinceStartup() + seconds;
}

void PredicateWait::await_suspend(Routine::Handle waiting) noexcept {
    RoutineRun* run = waiting.promise().run;
    SuspendOn(run, waiting, WaitKind::Predicate);
    // Points into the awaiter, which stays alive in the coroutine's frame for as long as it is
    // suspended.
    if (run != nullptr) run->predicate = &predicate;
}

void OperationWait::await_suspend(Routine::Handle waiting) noexcept {
    RoutineRun* run = waiting.promise().run;
    SuspendOn(run, waiting, WaitKind::Operation);
    if (run != nullptr) run->operation = operation;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& run : _runs) {
        if (!run->finished || run->top) Retire(*run);
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.IsValid()) return {};
    auto run = std::make_unique<RoutineRun>();
    run->owner = &owner;
    // From here the run owns the coroutine frame, and Retire destroys it.
    run->top = routine.Release();
    run->top.promise().run = run.get();
    run->leaf = run->top;
    run->status = std::make_shared<RoutineStatus>(RoutineStatus{run.get(), this});
    RoutineRun& started = *run;
    _runs.push_back(std::move(run));
    RoutineHandle handle(started.status);
    // Runs the routine up to its first wait before returning; if it ends there, the handle already
    // reports it as not running.
    Resume(started);
    return handle;
}

void RoutineScheduler::Stop(RoutineRun& run) {
    // Already retired. This also ends the recursion when a local's destructor stops the very
    // routine being destroyed.
    if (run.finished && !run.top) return;
    if (run.running) {
        run.stopRequested = true;  // the routine is on the stack: retire it once it suspends
        return;
    }
    Retire(run);
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Index loop: stopping a routine runs destructors that may start or stop others.
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        RoutineRun& run = *_runs[i];
        if (run.owner == &owner && run.top) Stop(run);
    }
}

void RoutineScheduler::ResumeReady() {
    if (_resuming) return;
    _resuming = true;
    const std::uint64_t frame = Time::FrameCount();
    // Counted beforehand: routines started during the pass are appended and have already run to
    // their first wait. Growth of the vector leaves `run` valid, since each run is allocated on
    // its own.
    const std::size_t count = _runs.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRun& run = *_runs[i];
        if (!run.top || run.finished || run.running) continue;
        if (run.owner->IsPendingDestroy()) continue;  // stopped for good at the end of the frame
        if (IsReady(run, frame)) Resume(run);
    }
    // Swept after the loop, because erasing within it would shift the indices still to visit.
    std::erase_if(_runs, [](const std::unique_ptr<RoutineRun>& run) { return !run->top; });
    _resuming = false;
}

std::size_t RoutineScheduler::RunningCount() const noexcept {
    return static_cast<std::size_t>(std::count_if(
        _runs.begin(), _runs.end(), [](const std::unique_ptr<RoutineRun>& run) { return run->top && !run->finished; }));
}

bool RoutineScheduler::IsReady(RoutineRun& run, std::uint64_t frame) {
    switch (run.wait) {
        case WaitKind::None:
        // A routine that suspended in frame 10 is not ready in frame 10, but is in frame 11.
        case WaitKind::NextFrame: return frame > run.waitFrame;
        case WaitKind::GameSeconds: return frame > run.waitFrame && Time::GameTime() >= run.deadline;
        case WaitKind::RealSeconds: return frame > run.waitFrame && Time::RealTimeSinceStartup() >= run.deadline;
        case WaitKind::Predicate:
            if (frame <= run.waitFrame || run.predicate == nullptr) return false;
            try {
                return (*run.predicate)();
            } catch (const std::exception& exception) {
                Log::Error("[Engine] Exception dans la condition d une routine de \"" + run.owner->ObjectName() +
                           "\" : " + exception.what());
            } catch (...) {
                Log::Error("[Engine] Exception dans la condition d une routine de \"" + run.owner->ObjectName() + "\"");
            }
            // A condition that throws ends its routine; false keeps ResumeReady from resuming the
            // destroyed frame.
            Retire(run);
            return false;
        // Retire clears the status's run, so an end and a stop both release the waiter. No later
        // frame is required here, unlike for the timed waits.
        case WaitKind::Routine: return run.awaitedRoutine == nullptr || run.awaitedRoutine->run == nullptr;
        case WaitKind::Operation: return run.operation == nullptr || run.operation->IsDone();
    }
    return false;
}

void RoutineScheduler::Resume(RoutineRun& run) {
    // While this is set, Stop only leaves a request, as destroying a coroutine that is executing
    // would be undefined behaviour.
    run.running = true;
    run.wait = WaitKind::None;
    run.leaf.resume();
    run.running = false;
    if (run.finished) {
        // Read before Retire, which destroys the promise holding the exception. Only what escaped
        // the outermost routine arrives here; a nested one's is rethrown in its parent.
        if (run.top.promise().exception) {
            Log::Error("[Engine] Exception dans une routine de \"" + run.owner->ObjectName() +
                       "\" : " + DescribeException(run.top.promise().exception));
        }
        Retire(run);
    } else if (run.stopRequested) {
        Retire(run);
    }
}

// The state is settled before the frame is destroyed: locals' destructors may call back into the
// scheduler, and must find the run finished, its status cleared and its top empty, so that nothing
// is destroyed twice.
void RoutineScheduler::Retire(RoutineRun& run) noexcept {
    run.finished = true;
    if (run.status) run.status->run = nullptr;
    if (run.top) {
        // Destroying the outer frame destroys the nested routines it awaits, and their locals.
        Routine::Handle top = std::exchange(run.top, {});
        top.destroy();
    }
    run.leaf = {};
}

}  // namespace Engine
