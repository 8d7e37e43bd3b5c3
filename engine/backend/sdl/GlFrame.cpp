/*
 * Skips the GL call when currentProgram already matches; a bare glUseProgram elsewhere leaves that
 * record stale.
 */
#include "engine/backend/sdl/GlFrame.h"

#include <GLES3/gl3.h>

namespace Engine::Sdl {

void GlFrame::UseProgram(std::uint32_t program) {
    if (currentProgram != program) {
        glUseProgram(program);
        currentProgram = program;
    }
}

}  // namespace Engine::Sdl
