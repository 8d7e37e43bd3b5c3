// How a canvas chooses its scale factor.
#pragma once

namespace Engine {

enum class CanvasScaleMode {
    ConstantScale = 0,    // scaleFactor as set
    ScaleWithScreen = 1,  // scale from referenceResolution, matching width or height
    // The reference, turned to the screen's orientation (its short side against the screen's short
    // side), fits the screen whole: the smaller of the two ratios. The canvas then reaches beyond
    // the reference along one side only, so a layout for it fits any shape, portrait or landscape.
    FitScreen = 2,
};

}  // namespace Engine
