// Builds the renderer's GLSL ES 3.00 programs.
#pragma once

#include <cstdint>
#include <string>

namespace Engine::Sdl {

// Compiles and links a program from its two stages; 0 with the driver's log when either fails.
std::uint32_t CompileGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                               std::string* error);

}  // namespace Engine::Sdl
