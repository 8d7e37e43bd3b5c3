// One started routine and what it waits for. Internal to the routine machinery.
#pragma once

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineStatus.h"
#include "engine/routines/WaitKind.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Component;

struct RoutineRun {
    Component* owner = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> leaf;  // the innermost nested routine, the one to resume
    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;
    double deadline = 0.0;
    const std::function<bool()>* predicate = nullptr;
    const RoutineStatus* awaitedRoutine = nullptr;
    const AsyncOperation* operation = nullptr;
    std::shared_ptr<RoutineStatus> status;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace Engine
