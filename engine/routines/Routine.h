// A routine: a member coroutine of a component that spans frames (`co_await` a wait, a web
// request or another routine). Write routines as member functions taking parameters by value,
// never as capturing lambdas, and start them with Component::StartRoutine:
//
//     Engine::Routine Blink(float seconds);                 // in the component
//     StartRoutine(Blink(0.2f));                             // in Start, OnEnable, ...
//     co_await Engine::WaitSeconds(seconds);                 // inside Blink
//     co_await OtherStep();                                  // runs a nested routine to its end
//
// A routine does nothing until started. Awaiting a nested Routine runs it at once, in the same
// frame, and continues when it ends; an exception escaping the nested routine comes out of the
// co_await. Destroying a routine (stopping it) destroys its nested routines and their locals, so a
// web request held in a local is released on every path.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

struct RoutineRun;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRun* run = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> finishing) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) noexcept : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    // Hands the coroutine over to its runner (the scheduler).
    Handle Release() noexcept { return std::exchange(_handle, {}); }

    // co_await on a nested routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{_handle}; }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{_handle}; }

private:
    void Reset() noexcept {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

}  // namespace Engine
