// The GL device's sky: a cube around the camera at infinite distance, its six faces two skies
// mixed, tinted and turned, drawn only where it can show (within the opening it is seen through)
// and only the faces seen there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/backend/sdl/GlFrame.h"
#include "engine/render/BlendedSky.h"

namespace Engine::Sdl {

class GlProgramCache;
class GlTextureStore;

class GlSkyPass {
public:
    // Needs the GL context to be current; the program is built at the first draw.
    GlSkyPass(GlProgramCache& programs, GlTextureStore& textures);
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    // opening: the world box the sky is seen through; none, the whole frame.
    void Draw(GlFrame& frame, const BlendedSky& sky, const std::optional<std::pair<glm::vec3, glm::vec3>>& opening);

private:
    struct Program {
        std::uint32_t program = 0;
        int viewProjection = -1, blend = -1, tint = -1, exposure = -1;
    };
    bool BuildProgram(const GlFrame& frame);

    GlProgramCache& _programs;
    GlTextureStore& _textures;
    Program _program;
    bool _failed = false;  // said once, not tried again
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::array<std::array<glm::vec3, 4>, 6> _corners{};
};

}  // namespace Engine::Sdl
