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

}  // namespace Engine::Sdl
