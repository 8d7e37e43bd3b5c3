// One flat colour over the whole frame, for two ends: the veil laid over the scene while the room
// fades in, and the benchmarks' overdraw count (frames drawn off screen, each pixel's shading
// counted in the stencil and read back).
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/GlFrame.h"
#include "engine/backend/sdl/GlShader.h"

namespace Engine::Sdl {

class GlProgramCache;

class GlFlatPass {
public:
    // Needs the GL context to be current; the program is built at its first use.
    explicit GlFlatPass(GlProgramCache& programs) : _programs(programs) {}
    ~GlFlatPass();
    GlFlatPass(const GlFlatPass&) = delete;
    GlFlatPass& operator=(const GlFlatPass&) = delete;

    // Alpha 0: nothing.
    void DrawVeil(GlFrame& frame, glm::vec4 veil);

    // Whether frames are to be counted, and are: it goes off when the count cannot be made.
    void SetCounting(bool on) { _counting = on; }
    bool Counting() const { return _counting; }
    // The frame buffer counted frames are drawn into, made for this size; false (and counting off)
    // when the driver cannot make it.
    bool PrepareCountTarget(int frameWidth, int frameHeight);
    std::uint32_t CountFramebuffer() const { return _countFramebuffer; }
    // Pixels shaded per pixel of the frame just drawn into the count's frame buffer.
    float CountShadedPixels(int frameWidth, int frameHeight);

private:
    bool BuildProgram();

    GlProgramCache& _programs;
    std::uint32_t _program = 0;
    int _colorLocation = -1;
    bool _failed = false;  // said once, not tried again
    bool _counting = false;
    GlQuad _quad;
    std::uint32_t _countFramebuffer = 0;
    std::array<std::uint32_t, 2> _countRenderbuffers{};  // colour, depth and stencil
    glm::ivec2 _countSize{0};
};

}  // namespace Engine::Sdl
