// What a suspended routine waits for.
#pragma once

namespace Engine {

enum class WaitKind {
    None = 0,
    NextFrame = 1,
    GameSeconds = 2,  // Time::GameTime, slowed (or stopped) by the time scale
    RealSeconds = 3,  // Time::RealTimeSinceStartup, not scaled
    Predicate = 4,
    Routine = 5,
    Operation = 6,
};

}  // namespace Engine
