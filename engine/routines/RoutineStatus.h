// Whether a started routine still runs, shared between its runner and the handles on it.
#pragma once

namespace Engine {

struct RoutineRun;
class RoutineScheduler;

struct RoutineStatus {
    RoutineRun* run = nullptr;  // null once the routine has ended or been stopped
    RoutineScheduler* scheduler = nullptr;
};

}  // namespace Engine
