// The awaiter behind WaitUntil (see Waits.h).
#pragma once

#include "engine/routines/Routine.h"

#include <functional>

namespace Engine {

struct PredicateWait {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Engine
