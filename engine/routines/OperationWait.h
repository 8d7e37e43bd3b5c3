// The awaiter behind WaitFor and co_await on a web request (see Waits.h).
#pragma once

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"

namespace Engine {

struct OperationWait {
    const AsyncOperation* operation;
    bool await_ready() const noexcept { return operation == nullptr || operation->IsDone(); }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Engine
