// The awaiter behind NextFrame, WaitSeconds and WaitRealSeconds (see Waits.h).
#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/WaitKind.h"

namespace Engine {

struct FrameWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Engine
