// Builds the renderer's GLSL ES 3.00 programs.
#pragma once

#include <cstdint>
#include <string>

namespace Engine::Sdl {

// Compiles and links a program from its two stages; 0 with the driver's log when either fails.
// retrievable: the linked binary is to be read back (GlProgramCache), which the driver is told
// before linking.
std::uint32_t CompileGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                               std::string* error, bool retrievable = false);

// Corners given in clip space: the overdraw count's full-frame quad, the veil, the still layer's
// rectangles.
extern const char* const GlCornerVertexShader;

// The square from (-1, -1) to (1, 1) as a strip of four corners at attribute 0: the frame's whole
// quad in clip space, or a blob shadow's in its own. Needs the GL context to be current.
struct GlQuad {
    GlQuad();
    ~GlQuad();
    GlQuad(const GlQuad&) = delete;
    GlQuad& operator=(const GlQuad&) = delete;
    std::uint32_t vertexArray = 0;
    std::uint32_t vertexBuffer = 0;
};

}  // namespace Engine::Sdl
