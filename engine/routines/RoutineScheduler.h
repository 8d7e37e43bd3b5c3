// Runs a scene's routines: starts them, resumes each once per frame when its wait is over, and
// stops them on request or with their component. Owned by the Scene.
#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineRun.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it now up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineRun& run);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over (routines started during this pass wait for the next).
    void ResumeReady();
    std::size_t RunningCount() const noexcept;

private:
    bool IsReady(RoutineRun& run, std::uint64_t frame);
    void Resume(RoutineRun& run);
    void Retire(RoutineRun& run) noexcept;

    std::vector<std::unique_ptr<RoutineRun>> _runs;
    bool _resuming = false;
};

}  // namespace Engine
