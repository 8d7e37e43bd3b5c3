// The GL device's blob shadows: a round soft shadow on the floor under what stands on it, drawn
// over the floor and pulled towards the camera so the floor never wins the depth test.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/backend/sdl/GlFrame.h"
#include "engine/backend/sdl/GlShader.h"

namespace Engine::Sdl {

class GlProgramCache;

class GlShadowPass {
public:
    // Needs the GL context to be current; the program is built at the first draw.
    explicit GlShadowPass(GlProgramCache& programs) : _programs(programs) {}
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    void Draw(GlFrame& frame, glm::vec3 centre, float radius, float opacity);

private:
    struct Program {
        std::uint32_t program = 0;
        int viewProjection = -1, centre = -1, radius = -1, opacity = -1;
    };
    bool BuildProgram();

    GlProgramCache& _programs;
    Program _program;
    bool _failed = false;  // said once, not tried again
    GlQuad _quad;
};

}  // namespace Engine::Sdl
