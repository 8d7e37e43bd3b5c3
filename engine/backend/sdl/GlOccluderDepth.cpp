#include "engine/backend/sdl/GlOccluderDepth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/backend/sdl/GlShader.h"
#include "engine/platform/BackendLog.h"

namespace Engine::Sdl {

namespace {

// The opaque interface's areas laid into the depth buffer ahead of the scene: at the near plane, so
// nothing of the room passes the depth test there, and with no colour, so nothing is shaded.
const char* const NearCornerVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner, -1.0, 1.0);
}
)";

const char* const DepthOnlyFragmentShader = R"(#version 300 es
void main() {
}
)";

}  // namespace

GlOccluderDepth::~GlOccluderDepth() {
    if (_vertexArray != 0) {
        glDeleteVertexArrays(1, &_vertexArray);
        glDeleteBuffers(1, &_vertexBuffer);
    }
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

// The whole pixels of each opaque interface area, written into depth at the near plane before the
// frame's first 3D draw: the room, the creature, the sky and the shadows behind them then fail the
// depth test pixel by pixel, which per-mesh culling cannot do for a mesh only partly under a card.
// Only whole pixels, rounded inwards: the interface paints each of them fully opaque (UncoveredPieces
// rounds the same way for the still layer), so the picture is the same as with the scene drawn
// under them.
void GlOccluderDepth::Lay(GlFrame& frame) {
    if (frame.occluders.empty() || _refused || frame.Width() <= 0 || frame.Height() <= 0) {
        return;
    }
    if (_program == 0) {
        std::string error;
        _program = CompileGlProgram("profondeur", NearCornerVertexShader, DepthOnlyFragmentShader, &error);
        if (_program == 0) {
            BackendLog(BackendLogLevel::Warning, "[GlRenderer] " + error);
            _refused = true;
            return;
        }
        glGenVertexArrays(1, &_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    _corners.clear();
    const auto width = static_cast<float>(frame.Width());
    const auto height = static_cast<float>(frame.Height());
    const glm::vec2 toClip(2.0f / width, -2.0f / height);
    for (const PixelRect& rect : frame.occluders) {
        const float left = std::clamp(std::ceil(rect.x), 0.0f, width);
        const float top = std::clamp(std::ceil(rect.y), 0.0f, height);
        const float right = std::clamp(std::floor(rect.x + rect.width), 0.0f, width);
        const float bottom = std::clamp(std::floor(rect.y + rect.height), 0.0f, height);
        if (right <= left || bottom <= top) {
            continue;
        }
        const glm::vec2 topLeft = glm::vec2(left, top) * toClip + glm::vec2(-1.0f, 1.0f);
        const glm::vec2 bottomRight = glm::vec2(right, bottom) * toClip + glm::vec2(-1.0f, 1.0f);
        const glm::vec2 topRight(bottomRight.x, topLeft.y);
        const glm::vec2 bottomLeft(topLeft.x, bottomRight.y);
        _corners.insert(_corners.end(), {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
    }
    if (_corners.empty()) {
        return;
    }
    frame.UseProgram(_program);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_corners.size() * sizeof(glm::vec2)), _corners.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    // No colour and an empty shader: the driver fills only depth here, and shades nothing, so the
    // overdraw count leaves it out (its stencil is not stepped). What it rejects is counted nowhere,
    // as it is drawn nowhere.
    glStencilMask(0x00);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_corners.size()));
    glBindVertexArray(0);
    glStencilMask(0xFF);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++frame.statistics.glDraws;
}

}  // namespace Engine::Sdl
