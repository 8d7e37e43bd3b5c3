/*
 * Draws one soft round shadow per call, as a flat square on the floor whose fragment shader fades
 * it into a disc. The first draw builds the program and looks up its uniforms; later draws reuse
 * them, and after a failed build each draw returns at once. Depth writes and polygon offset are
 * put back after a draw, while blending stays on and culling off.
 */
#include "engine/backend/sdl/GlShadowPass.h"

#include <algorithm>
#include <string>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/platform/BackendLog.h"

namespace Engine::Sdl {

namespace {

// With centre (2, 0, 3) and radius 0.5, corner (1, -1) lands at (2.5, 0, 2.5). vLocal has length 1
// at the radius, so the square's corners beyond it come out fully transparent.
const char* const ShadowVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uRadius;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    gl_Position = uViewProjection * vec4(uCentre + vec3(aCorner.x, 0.0, aCorner.y) * uRadius, 1.0);
}
)";

// Falls smoothly from the centre to nothing at the rim: (1 - r²)².
const char* const ShadowFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
    float falloff = clamp(1.0 - dot(vLocal, vLocal), 0.0, 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, uOpacity * falloff * falloff);
}
)";

}  // namespace

GlShadowPass::~GlShadowPass() {
    if (_program.program != 0) {
        glDeleteProgram(_program.program);
    }
}

bool GlShadowPass::BuildProgram() {
    if (_program.program != 0 || _failed) {
        return _program.program != 0;
    }
    std::string error;
    _program.program = _programs.Program("ombre", ShadowVertexShader, ShadowFragmentShader, &error);
    if (_program.program == 0) {
        _failed = true;
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
        return false;
    }
    const auto location = [this](const char* name) { return glGetUniformLocation(_program.program, name); };
    _program.viewProjection = location("uViewProjection");
    _program.centre = location("uCentre");
    _program.radius = location("uRadius");
    _program.opacity = location("uOpacity");
    return true;
}

void GlShadowPass::Draw(GlFrame& frame, glm::vec3 centre, float radius, float opacity) {
    if (!BuildProgram()) {
        return;
    }
    frame.UseProgram(_program.program);
    glUniformMatrix4fv(_program.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.view.ViewProjection()));
    glUniform3fv(_program.centre, 1, glm::value_ptr(centre));
    glUniform1f(_program.radius, radius);
    // Above 1 the middle would saturate into a flat black disc instead of fading from the centre.
    glUniform1f(_program.opacity, std::min(opacity, 1.0f));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Black is blended in, so the floor is only scaled: opacity 0.4 turns 0.5 into 0.3 at the
    // centre. The frame's own alpha is kept.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // Pulled towards the camera so the floor it lies on never wins the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    glBindVertexArray(_quad.vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++frame.statistics.glDraws;
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Clearing depth obeys this mask too, so leaving it off would keep the next clear from
    // working.
    glDepthMask(GL_TRUE);
}

}  // namespace Engine::Sdl
