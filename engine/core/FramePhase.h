// The hooks of a frame where engine systems (input, animation, drawing) plug in.
#pragma once

namespace Engine {

enum class FramePhase {
    Input = 0,      // before Start and Update: gather touches and presses
    Animation = 1,  // after Update and routines, before LateUpdate: evaluate animators
    Draw = 2,       // after LateUpdate: render the frame
};

}  // namespace Engine
