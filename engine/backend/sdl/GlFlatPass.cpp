/*
 * Draws a full-frame quad in one uniform colour, with a program that both uses share and that is
 * fetched at the first need. A counted frame starts with PrepareCountTarget, is then drawn into
 * CountFramebuffer() while the stencil tallies each pixel's shading, and ends with
 * CountShadedPixels, which reads that same target back. DrawVeil stands apart from that sequence
 * and blends over whichever frame buffer is bound.
 */
#include "engine/backend/sdl/GlFlatPass.h"

#include <algorithm>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlShader.h"
#include "engine/platform/BackendLog.h"

namespace Engine::Sdl {

namespace {

// The overdraw count's read-out: a full-frame quad of one flat colour.

const char* const CountFragmentShader = R"(#version 300 es
precision highp float;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

}  // namespace

GlFlatPass::~GlFlatPass() {
    // The renderbuffers are generated together with the frame buffer, so this one test covers all
    // three names.
    if (_countFramebuffer != 0) {
        glDeleteFramebuffers(1, &_countFramebuffer);
        glDeleteRenderbuffers(2, _countRenderbuffers.data());
    }
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

bool GlFlatPass::BuildProgram() {
    if (_program != 0) {
        return true;
    }
    // A failure is remembered, so the veil and the count give up at once on later frames instead
    // of compiling again.
    if (_failed) {
        return false;
    }
    std::string error;
    _program = _programs.Program("aplat", GlCornerVertexShader, CountFragmentShader, &error);
    if (_program == 0) {
        _failed = true;  // said once, not every frame
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
        return false;
    }
    _colorLocation = glGetUniformLocation(_program, "uColor");
    return true;
}

bool GlFlatPass::PrepareCountTarget(int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) {
        return false;
    }
    if (!BuildProgram()) {
        _counting = false;
        return false;
    }
    // Same size as last time: the storage is reused and the frame buffer binding is left as it
    // was.
    if (_countFramebuffer != 0 && _countSize == glm::ivec2(frameWidth, frameHeight)) {
        return true;
    }
    // The names are made once; a change of size only gives them new storage below.
    if (_countFramebuffer == 0) {
        glGenFramebuffers(1, &_countFramebuffer);
        glGenRenderbuffers(2, _countRenderbuffers.data());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _countRenderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frameWidth, frameHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, _countRenderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frameWidth, frameHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _countFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _countRenderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _countRenderbuffers[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _countSize = glm::ivec2(frameWidth, frameHeight);
    if (!complete) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] Comptage des pixels indisponible");
        _counting = false;
    }
    return complete;
}

// Turns each pixel's stencil count into its red channel, one bit per pass (a quad that passes
// where that bit is set adds its weight), then reads the frame back and adds it up.
float GlFlatPass::CountShadedPixels(int frameWidth, int frameHeight) {
    // Expects the count's frame buffer bound and the stencil test still enabled from the counted
    // frame, since neither is set here. Scissoring must be off before the clear, or pixels outside
    // the box would keep the scene's colours and spoil the sum.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // The stencil holds the result being read, so nothing drawn from here on may change it.
    glStencilMask(0x00);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(_program);
    glBindVertexArray(_quad.vertexArray);
    // Additive blending rebuilds the count in red. A pixel shaded 5 times (binary 101) passes for
    // bits 0 and 2 and gets 1/255 + 4/255, which reads back as the byte 5. Eight bits cover counts
    // from 0 to 255.
    for (int bit = 0; bit < 8; ++bit) {
        const GLuint mask = 1u << bit;
        glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
        glUniform4f(_colorLocation, static_cast<float>(mask) / 255.0f, 0.0f, 0.0f, 0.0f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glDisable(GL_BLEND);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    double shaded = 0.0;
    // Only red carries the count, hence the step of four bytes. For two pixels shaded 3 times and
    // once, the sum is 4 and the result 4 / 2 = 2.0.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        shaded += pixels[i];
    }
    return static_cast<float>(shaded / (static_cast<double>(frameWidth) * static_cast<double>(frameHeight)));
}

void GlFlatPass::DrawVeil(GlFrame& frame, glm::vec4 veil) {
    // Alpha is tested first, so the program is not built until a veil really shows.
    if (veil.a <= 0.0f || !BuildProgram()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Goes through the frame so that its record of the program in use stays right for the next
    // pass.
    frame.UseProgram(_program);
    // Alpha is capped at 1: a larger one would make the scene's weight, one minus alpha, negative.
    // At 0.25 the scene keeps 75 % of its colour.
    glUniform4f(_colorLocation, veil.r, veil.g, veil.b, std::min(veil.a, 1.0f));
    glBindVertexArray(_quad.vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++frame.statistics.glDraws;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace Engine::Sdl
