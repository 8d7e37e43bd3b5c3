// The interface's pass of the GL device: draws a frame's interface draw list over the scene, one
// program per kind of quad, one draw per run of quads. Quads share one index pattern, grown to the
// largest frame seen, and a list the same as the last frame's is not sent again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/InterfaceDrawList.h"

namespace Engine::Sdl {

class GlProgramCache;
class GlTextureStore;

class GlInterfacePass {
public:
    // Null with a reason when a program does not build. Needs the GL context to be current.
    static std::unique_ptr<GlInterfacePass> Create(GlTextureStore& textures, GlProgramCache& programs,
                                                   std::string* error);
    ~GlInterfacePass();
    GlInterfacePass(const GlInterfacePass&) = delete;
    GlInterfacePass& operator=(const GlInterfacePass&) = delete;

    // Draws the list into the frame; returns the draw calls made.
    int Draw(const InterfaceDrawList& list, int frameWidth, int frameHeight);

private:
    explicit GlInterfacePass(GlTextureStore& textures) : _textures(textures) {}

    struct Program {
        std::uint32_t program = 0;
        int frameSize = -1;
    };
    GlTextureStore& _textures;
    std::array<Program, 3> _programs;  // by InterfaceQuadKind
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::uint32_t _indexBuffer = 0;
    int _indexedQuads = 0;
    std::vector<InterfaceVertex> _uploaded;  // what the vertex buffer holds
};

}  // namespace Engine::Sdl
