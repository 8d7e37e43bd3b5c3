// What the GL device's passes share while a frame is drawn: the frame's view, light and opaque
// interface, its statistics, and the program in use (switching programs costs, so each pass asks
// for its own through UseProgram and the switch is made only when it differs).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/FrameView.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderFrameStatistics.h"
#include "engine/render/SceneLighting.h"

namespace Engine::Sdl {

struct GlFrame {
    FrameView view;
    SceneLighting lighting;
    std::vector<PixelRect> occluders;
    glm::vec4 clearColor{0.0f};
    RenderFrameStatistics statistics;
    std::uint32_t currentProgram = 0;

    int Width() const { return view.Width(); }
    int Height() const { return view.Height(); }
    void UseProgram(std::uint32_t program);
};

}  // namespace Engine::Sdl
