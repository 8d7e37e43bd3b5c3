// The GL device's lit meshes: one sun, three-colour ambient, an optional highlight, texture, colour
// per vertex and jointed parts, each a variant of one program built the first time a draw needs it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <glm/vec4.hpp>

#include "engine/backend/sdl/GlFrame.h"
#include "engine/backend/sdl/GlMeshes.h"

namespace Engine::Sdl {

class GlProgramCache;
class GlTextureStore;

class GlLitPass {
public:
    // jointedParts: the most parts of a jointed draw, as the driver's uniforms hold.
    GlLitPass(GlProgramCache& programs, GlTextureStore& textures, std::size_t jointedParts)
        : _programs(programs), _textures(textures), _jointedParts(jointedParts) {}
    ~GlLitPass();
    GlLitPass(const GlLitPass&) = delete;
    GlLitPass& operator=(const GlLitPass&) = delete;

    // The camera or the light changed: each program takes them again before its next draw.
    void MarkStale();
    // `palettes`: the frame's jointed palettes, which a jointed draw's entries index.
    void Draw(GlFrame& frame, const QueuedMesh& draw, std::span<const glm::vec4> palettes);

private:
    struct LitProgram {
        std::uint32_t program = 0;
        int model = -1, viewProjection = -1, normalMatrix = -1, color = -1, gloss = -1, emission = -1, glow = -1;
        int toLight = -1, lightColor = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1, camera = -1,
            knee = -1;
        int places = -1, finishes = -1;
        bool frameUniformsStale = true;
        bool failed = false;  // the driver refused it once: not tried again
    };
    // The variants, by their bits.
    static constexpr std::size_t LitTextured = 1, LitGlossy = 2, LitFlat = 4, LitPainted = 8, LitJointed = 16;

    bool Build(GlFrame& frame, std::size_t variant, std::string* error = nullptr);
    void ApplyFrameUniforms(const GlFrame& frame, LitProgram& lit);

    GlProgramCache& _programs;
    GlTextureStore& _textures;
    std::size_t _jointedParts = 1;
    // By variant: LitTextured, LitGlossy, LitPainted; LitFlat alone, a faceted plain surface lit per
    // vertex; LitJointed with LitTextured, LitGlossy or both.
    std::array<LitProgram, 32> _lit;
};

}  // namespace Engine::Sdl
