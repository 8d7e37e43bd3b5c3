// The opaque interface laid into the depth buffer before the scene: what lies under it then fails
// the depth test pixel by pixel instead of being shaded and painted over.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/backend/sdl/GlFrame.h"

namespace Engine::Sdl {

class GlOccluderDepth {
public:
    GlOccluderDepth() = default;
    ~GlOccluderDepth();
    GlOccluderDepth(const GlOccluderDepth&) = delete;
    GlOccluderDepth& operator=(const GlOccluderDepth&) = delete;

    // Lays the frame's occluders into its depth (building the program the first time).
    void Lay(GlFrame& frame);

private:
    std::uint32_t _program = 0;  // 0 until first needed
    bool _refused = false;       // the driver would not build it: not tried again
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::vector<glm::vec2> _corners;  // this frame's, clip space
};

}  // namespace Engine::Sdl
