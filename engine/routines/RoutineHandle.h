// A caller's handle on a started routine: stop it, ask whether it still runs, or co_await its end.
// Handles are cheap to copy and safe to keep after the routine (or its component) is gone.
#pragma once

#include "engine/routines/RoutineStatus.h"

#include <coroutine>
#include <memory>

namespace Engine {

struct RoutineRun;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) noexcept : _status(std::move(status)) {}

    bool IsRunning() const noexcept { return _status && _status->run != nullptr; }
    // Stops the routine (at its next wait when it is the one running now). Nothing when it has ended.
    void Stop();
    void Reset() noexcept { _status.reset(); }
    const std::shared_ptr<RoutineStatus>& Status() const noexcept { return _status; }

    // co_await handle: waits until that routine ends or is stopped.
    struct Awaiter {
        std::shared_ptr<RoutineStatus> status;
        bool await_ready() const noexcept { return !status || status->run == nullptr; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> waiting) noexcept {
            Suspend(waiting.promise().run, waiting);
        }
        void await_resume() const noexcept {}
        void Suspend(RoutineRun* run, std::coroutine_handle<> waiting) noexcept;
    };
    Awaiter operator co_await() const noexcept { return Awaiter{_status}; }

private:
    std::shared_ptr<RoutineStatus> _status;
};

}  // namespace Engine
