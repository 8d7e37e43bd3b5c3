#include "engine/backend/sdl/GlStillLayer.h"

#include <algorithm>
#include <string>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlShader.h"
#include "engine/platform/BackendLog.h"

namespace Engine::Sdl {

namespace {

// The still layer laid into the frame, each pixel taking the layer's colour and depth, so the copy
// is shaded by the rasteriser's threads like any draw: rectangles around the opaque interface, which
// is painted over the rest.
const char* const LayerFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uColour;
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    fragColor = texelFetch(uColour, at, 0);
    gl_FragDepth = texelFetch(uDepth, at, 0).r;
}
)";

// Within a quarter of a level of 255: the room is not drawn again for a light that has moved less
// than can show (the sun creeps through the day every frame).
bool CloseEnough(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-3f))); }

bool SameLight(const SceneLighting& a, const SceneLighting& b) {
    return CloseEnough(a.lightColor * a.lightIntensity, b.lightColor * b.lightIntensity) &&
           CloseEnough(glm::normalize(a.lightDirection), glm::normalize(b.lightDirection)) &&
           CloseEnough(a.ambientSky, b.ambientSky) && CloseEnough(a.ambientEquator, b.ambientEquator) &&
           CloseEnough(a.ambientGround, b.ambientGround) && a.highlightKnee == b.highlightKnee;
}

bool SameLook(const SurfaceLook& a, const SurfaceLook& b) {
    return a.color == b.color && a.texture == b.texture && a.gloss == b.gloss && a.emission == b.emission &&
           a.glow == b.glow && a.twoSided == b.twoSided;
}

}  // namespace

GlStillLayer::~GlStillLayer() {
    ReleaseTarget();
    if (_layerVertexArray != 0) {
        glDeleteVertexArrays(1, &_layerVertexArray);
        glDeleteBuffers(1, &_layerVertexBuffer);
    }
    if (_layerProgram != 0) {
        glDeleteProgram(_layerProgram);
    }
}

void GlStillLayer::SetOn(bool on) {
    _on = on && !_refused;
    if (!_on) {
        ReleaseTarget();
    }
}

bool GlStillLayer::Fits(const GlFrame& frame) const {
    return _valid && _size == glm::ivec2(frame.Width(), frame.Height()) &&
           _drawnViewProjection == frame.view.ViewProjection() && _drawnClearColor == frame.clearColor &&
           SameLight(_drawnLighting, frame.lighting);
}

bool GlStillLayer::Matches(const GlFrame& frame, const std::vector<QueuedMesh>& still) const {
    if (!Fits(frame) || _draws.size() != still.size()) {
        return false;
    }
    for (std::size_t i = 0; i < still.size(); ++i) {
        const StillDraw& drawn = _draws[i];
        const QueuedMesh& wanted = still[i];
        if (drawn.mesh != wanted.id || !SameLook(drawn.look, wanted.look) || drawn.distance != wanted.distance) {
            return false;
        }
    }
    return true;
}

bool GlStillLayer::PrepareTarget(GlFrame& frame) {
    if (_framebuffer != 0 && _size == glm::ivec2(frame.Width(), frame.Height())) {
        return true;
    }
    if (_layerProgram == 0) {
        std::string error;
        _layerProgram = _programs.Program("calque", GlCornerVertexShader, LayerFragmentShader, &error);
        if (_layerProgram == 0) {
            BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
            return false;
        }
        glUseProgram(_layerProgram);
        glUniform1i(glGetUniformLocation(_layerProgram, "uColour"), 2);
        glUniform1i(glGetUniformLocation(_layerProgram, "uDepth"), 3);
        glUseProgram(frame.currentProgram);
        glGenVertexArrays(1, &_layerVertexArray);
        glGenBuffers(1, &_layerVertexBuffer);
        glBindVertexArray(_layerVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _layerVertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (_framebuffer == 0) {
        glGenFramebuffers(1, &_framebuffer);
        glGenTextures(2, _textures.data());
    }
    const auto prepare = [&frame](std::uint32_t texture, GLenum format, GLenum layout, GLenum type) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), frame.Width(), frame.Height(), 0, layout, type,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    glActiveTexture(GL_TEXTURE2);
    prepare(_textures[0], GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    glActiveTexture(GL_TEXTURE3);
    prepare(_textures[1], GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures[0], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _textures[1], 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _size = glm::ivec2(frame.Width(), frame.Height());
    _valid = false;
    return complete;
}

void GlStillLayer::ReleaseTarget() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(2, _textures.data());
        _framebuffer = 0;
        _textures = {};
    }
    _valid = false;
    _size = glm::ivec2(0);
}

// Draws the still meshes into their layer when what they show has changed, then copies the layer's
// colour and depth into the frame, so that what moves is drawn over and behind the room as if it had
// been drawn with it. False when the frame must draw them itself.
bool GlStillLayer::Draw(GlFrame& frame, std::vector<QueuedMesh>& still, bool laidAhead,
                        const std::function<void(const QueuedMesh&)>& drawMesh) {
    if (frame.Width() <= 0 || frame.Height() <= 0) {
        return false;
    }
    std::sort(still.begin(), still.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    const bool reuse = Matches(frame, still);
    frame.statistics.stillLayerReused = reuse;
    if (reuse && laidAhead) {
        return true;  // already in the frame
    }
    if (!reuse) {
        if (!PrepareTarget(frame)) {
            BackendLog(BackendLogLevel::Warning,
                       "[GlRenderer] Calque fixe indisponible : la pièce est dessinée à chaque image");
            _refused = true;
            SetOn(false);
            return false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _draws.clear();
        for (const QueuedMesh& draw : still) {
            drawMesh(draw);
            _draws.push_back({draw.id, draw.look, draw.distance});
        }
        _drawnViewProjection = frame.view.ViewProjection();
        _drawnClearColor = frame.clearColor;
        _drawnLighting = frame.lighting;
        _valid = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    Lay(frame);
    return true;
}

// Copies the layer's colour and depth into the frame, around the opaque interface.
void GlStillLayer::Lay(GlFrame& frame) {
    frame.UseProgram(_layerProgram);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, _textures[0]);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, _textures[1]);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(_layerVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, LayPieces(frame));
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);
    ++frame.statistics.glDraws;
}

// Sends the rectangles of the frame the opaque interface leaves uncovered, as triangles, when they
// differ from the last frame's, and returns how many vertices they take. Under the interface the
// frame keeps whatever it held: the interface paints every pixel there.
int GlStillLayer::LayPieces(GlFrame& frame) {
    const std::vector<glm::ivec4>& pieces = _uncovered.Of({frame.Width(), frame.Height()}, frame.occluders);
    if (pieces != _laidPieces) {
        _laidPieces = pieces;
        _layerCorners.clear();
        const glm::vec2 toClip(2.0f / static_cast<float>(frame.Width()), -2.0f / static_cast<float>(frame.Height()));
        for (const glm::ivec4& piece : pieces) {
            const glm::vec2 topLeft = glm::vec2(piece.x, piece.y) * toClip + glm::vec2(-1.0f, 1.0f);
            const glm::vec2 bottomRight = glm::vec2(piece.z, piece.w) * toClip + glm::vec2(-1.0f, 1.0f);
            const glm::vec2 topRight(bottomRight.x, topLeft.y);
            const glm::vec2 bottomLeft(topLeft.x, bottomRight.y);
            _layerCorners.insert(_layerCorners.end(),
                                 {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
        }
        glBindBuffer(GL_ARRAY_BUFFER, _layerVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_layerCorners.size() * sizeof(glm::vec2)),
                     _layerCorners.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    frame.statistics.stillLayerPixels = 0;
    for (const glm::ivec4& piece : pieces) {
        frame.statistics.stillLayerPixels += (piece.z - piece.x) * (piece.w - piece.y);
    }
    return static_cast<int>(_layerCorners.size());
}

}  // namespace Engine::Sdl
