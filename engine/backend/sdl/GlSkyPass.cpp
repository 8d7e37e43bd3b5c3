/*
 * Draws a cube of six textured faces around the camera, each blending two textures. The
 * constructor uploads the cube once and keeps its corners on the CPU as well. A draw first narrows
 * the screen area to the opening, if one is given, then uses those corners to skip faces that
 * cannot show there. Face order ties everything together: the same index picks the corners, the
 * four vertices in the buffer and both textures.
 */
#include "engine/backend/sdl/GlSkyPass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlTextureStore.h"
#include "engine/platform/BackendLog.h"
#include "engine/render/ShowsWithin.h"

namespace Engine::Sdl {

namespace {

// The sky cube around the camera, pushed to the far plane (z = w) so anything drawn hides it.
const char* const SkyVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    vec4 clip = uViewProjection * vec4(aPosition, 1.0);
    gl_Position = clip.xyww;
}
)";

// Tint is doubled so that the neutral grey (0.5) leaves the faces as painted.
const char* const SkyFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uFirst;
uniform sampler2D uSecond;
uniform float uBlend;
uniform vec4 uTint;
uniform float uExposure;
out vec4 fragColor;
void main() {
    vec3 sky = mix(texture(uFirst, vUv).rgb, texture(uSecond, vUv).rgb, uBlend);
    fragColor = vec4(sky * uTint.rgb * 2.0 * uExposure, 1.0);
}
)";

// Five packed floats, 20 bytes; the attribute pointers in the constructor rely on this layout.
struct SkyVertex {
    float x, y, z, u, v;
};

// Four corners per face in strip order (top-left, top-right, bottom-left, bottom-right), each face
// seen from inside.
std::vector<SkyVertex> SkyCube() {
    std::vector<SkyVertex> vertices;
    for (const SkyFaceAxes& face : BlendedSkyFaces) {
        for (const glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
            // Maps uv from 0..1 to -1..1 along the face's axes. v grows downwards, so (0, 0) gives
            // look - right + up, the top-left corner, and (1, 1) gives look + right - up, the
            // bottom-right.
            const glm::vec3 p = face.look + face.right * (uv.x * 2.0f - 1.0f) + face.up * (1.0f - uv.y * 2.0f);
            vertices.push_back({p.x, p.y, p.z, uv.x, uv.y});
        }
    }
    return vertices;
}

}  // namespace

GlSkyPass::GlSkyPass(GlProgramCache& programs, GlTextureStore& textures) : _programs(programs), _textures(textures) {
    const std::vector<SkyVertex> sky = SkyCube();
    // Four vertices to a face: vertex 6 is corner 2 of face 1.
    for (std::size_t i = 0; i < sky.size(); ++i) {
        _corners[i / 4][i % 4] = {sky[i].x, sky[i].y, sky[i].z};
    }
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky.size() * sizeof(SkyVertex)), sky.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

// Only the cube and the program are owned here; the face textures stay with the texture store. The
// GL context must still be current.
GlSkyPass::~GlSkyPass() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    if (_program.program != 0) {
        glDeleteProgram(_program.program);
    }
}

bool GlSkyPass::BuildProgram(const GlFrame& frame) {
    if (_program.program != 0 || _failed) {
        return _program.program != 0;
    }
    std::string error;
    _program.program = _programs.Program("ciel", SkyVertexShader, SkyFragmentShader, &error);
    if (_program.program == 0) {
        _failed = true;  // said once, not every frame
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
        return false;
    }
    const auto location = [this](const char* name) { return glGetUniformLocation(_program.program, name); };
    _program.viewProjection = location("uViewProjection");
    _program.blend = location("uBlend");
    _program.tint = location("uTint");
    _program.exposure = location("uExposure");
    // Sampler units are kept by the program, so setting them once is enough; Draw binds the first
    // texture to unit 0 and the second to unit 1. The program is bound directly here, so the one
    // the frame has on record is bound again afterwards to keep the two in step.
    glUseProgram(_program.program);
    glUniform1i(location("uFirst"), 0);
    glUniform1i(location("uSecond"), 1);
    glUseProgram(frame.currentProgram);
    return true;
}

void GlSkyPass::Draw(GlFrame& frame, const BlendedSky& sky,
                     const std::optional<std::pair<glm::vec3, glm::vec3>>& opening) {
    const int frameWidth = frame.Width();
    const int frameHeight = frame.Height();
    // Where the sky may show, in normalised device coordinates: the frame, or the window's outline.
    glm::vec4 region(-1.0f, -1.0f, 1.0f, 1.0f);
    // An empty frame is left out because the sizes are divided by below.
    if (opening && frameWidth > 0 && frameHeight > 0) {
        // None when the opening reaches behind the camera: all of the frame may show the sky then.
        if (const std::optional<FrameView::PixelBox> box = frame.view.Projected(opening->first, opening->second)) {
            // A pixel of margin all round: the outline is the box's, the window's edges are inside it.
            const int left = std::clamp(static_cast<int>(std::floor(box->left)) - 1, 0, frameWidth);
            // Rounded outwards before the margin is added: a right edge at 300.2 becomes 302.
            const int right = std::clamp(static_cast<int>(std::ceil(box->right)) + 1, 0, frameWidth);
            const int top = std::clamp(static_cast<int>(std::floor(box->top)) - 1, 0, frameHeight);
            const int bottom = std::clamp(static_cast<int>(std::ceil(box->bottom)) + 1, 0, frameHeight);
            // An opening wholly to one side clamps to an empty span: a right edge at -20.5 gives
            // 0, the same as left. Returning here comes before the scissor is switched on, so
            // there is nothing to undo.
            if (right <= left || bottom <= top) {
                return;  // out of the frame
            }
            glEnable(GL_SCISSOR_TEST);
            // GL measures the scissor from the bottom of the frame, the box from the top. In a
            // frame 720 high, top 100 and bottom 300 give y = 420 and a height of 200.
            glScissor(left, frameHeight - bottom, right - left, bottom - top);
            const auto width = static_cast<float>(frameWidth);
            const auto height = static_cast<float>(frameHeight);
            // The same rectangle as left, bottom, right, top in -1..1, with y flipped: in that
            // frame, bottom 300 becomes about 0.17 and top 100 about 0.72.
            region = {static_cast<float>(left) / width * 2.0f - 1.0f, 1.0f - static_cast<float>(bottom) / height * 2.0f,
                      static_cast<float>(right) / width * 2.0f - 1.0f, 1.0f - static_cast<float>(top) / height * 2.0f};
        }
    }
    if (!BuildProgram(frame)) {
        // The scissor may be on already; left on, it would clip later draws and clears.
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    frame.UseProgram(_program.program);
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(sky.rotationDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    // Cutting the view down to its 3x3 part drops the camera's translation, so the cube stays
    // centred on the eye and walking never brings the sky closer. The sky's own turn about the
    // vertical axis applies first.
    const glm::mat4 viewProjection = frame.view.Projection() * glm::mat4(glm::mat3(frame.view.View())) * turn;
    glUniformMatrix4fv(_program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Outside 0..1 the shader's mix would extrapolate beyond the two textures.
    glUniform1f(_program.blend, std::clamp(sky.blend, 0.0f, 1.0f));
    glUniform4fv(_program.tint, 1, glm::value_ptr(sky.tint));
    glUniform1f(_program.exposure, std::max(sky.exposure, 0.0f));
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The sky lies at the far plane, so the depth function in force must accept equal depth for it
    // to show where depth was cleared to 1.
    glDepthMask(GL_FALSE);
    glBindVertexArray(_vertexArray);
    // The test uses the same matrix as the shader, turn included, so it judges the faces where
    // they will be drawn.
    for (int face = 0; face < 6; ++face) {
        // Seen through the window, a face or two of the six.
        if (!ShowsWithin(viewProjection, _corners[static_cast<std::size_t>(face)], region)) {
            continue;
        }
        ++frame.statistics.skyFaces;
        ++frame.statistics.glDraws;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _textures.GlName(sky.first[static_cast<std::size_t>(face)]));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _textures.GlName(sky.second[static_cast<std::size_t>(face)]));
        glDrawArrays(GL_TRIANGLE_STRIP, face * 4, 4);
    }
    // Unit 1 is active after a drawn face; a later texture bind that does not choose its unit
    // would land there.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Engine::Sdl
