// How a canvas chooses its scale factor.
#pragma once

namespace Engine {

enum class CanvasScaleMode {
    ConstantScale = 0,     // scaleFactor as set
    ScaleWithScreen = 1,   // scale from referenceResolution, matching width or height
};

}  // namespace Engine
