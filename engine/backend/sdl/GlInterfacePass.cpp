/*
 * Draws a frame's interface quads, pictures, glyphs and rounded panels, with one shader source
 * built three ways. Create compiles the programs and records the vertex layout once. Draw then
 * sends indices and vertices where they have changed, gives the programs the frame size, and walks
 * the ranges in list order, so later ranges lie over earlier ones. Scissor, program and texture
 * are touched only when a range needs another than the one before it. The vertex buffer is
 * mirrored in _uploaded and the index buffer's reach is kept in _indexedQuads, so both must change
 * together with their buffers.
 */
#include "engine/backend/sdl/GlInterfacePass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlTextureStore.h"

namespace Engine::Sdl {

namespace {

// Positions arrive in frame pixels, y down, and GL's clip space has y up, hence the flipped second
// term. In an 800 by 600 frame the point (200, 150) becomes (-0.5, 0.5). The style is flat, taken
// from one vertex of the triangle, so a quad's four corners must carry the same one.
const char* const InterfaceVertexShader = R"(#version 300 es
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aStyle;
layout(location = 4) in vec4 aBorderColor;
uniform vec2 uFrameSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
flat out vec4 vStyle;
out vec4 vBorderColor;
void main() {
    vUv = aPositionUv.zw;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
    vBorderColor = aBorderColor;
    vec2 ndc = vec2(aPositionUv.x / uFrameSize.x * 2.0 - 1.0, 1.0 - aPositionUv.y / uFrameSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// One program per kind of quad (style.z), chosen per batch range, so that a picture or a glyph pays
// for neither the other's sampling nor the panel's shape: on a CPU rasteriser every instruction of
// the fragment shader costs, taken or not. 0: colour picture; 1: glyph coverage in red; 2: rounded
// panel, its shape the distance to a rounded box (negative inside), one pixel of edge softening,
// the border a band inside the edge.
const char* const InterfaceFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
flat in vec4 vStyle;
in vec4 vBorderColor;
uniform sampler2D uTexture;
out vec4 fragColor;
#if KIND == 2
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
#endif
void main() {
#if KIND == 2
    float d = RoundedBox(vShape.xy, vShape.zw, vStyle.x);
    vec4 shape = mix(vBorderColor, vColor, vStyle.y > 0.0 ? clamp(0.5 - (d + vStyle.y), 0.0, 1.0) : 1.0);
    shape.a *= clamp(0.5 - d, 0.0, 1.0);
    fragColor = shape;
#elif KIND == 1
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#else
    fragColor = texture(uTexture, vUv) * vColor;
#endif
}
)";

// The whole pixels a clip lets through (what the scissor box keeps), y down.
void ScissorBox(const PixelRect& clip, glm::vec2& low, glm::vec2& high) {
    // Rounds outwards, so a pixel the clip only partly covers is kept: x 10.4 and width 20.2 give
    // 10 to 31.
    low = glm::vec2(std::floor(clip.x), std::floor(clip.y));
    // The max with low turns a negative width or height into an empty box; glScissor refuses
    // negative sizes.
    high = glm::max(low, glm::vec2(std::ceil(clip.x + clip.width), std::ceil(clip.y + clip.height)));
}

// Two missing clips are the same clip, and the !a test comes first so that neither is read when
// empty. The floats are compared exactly: a tiny difference costs one more scissor call and
// nothing else.
bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

}  // namespace

std::unique_ptr<GlInterfacePass> GlInterfacePass::Create(GlTextureStore& textures, GlProgramCache& programs,
                                                         std::string* error) {
    // Held by the pointer from the start, so the early return below runs the destructor and frees
    // the programs already built.
    std::unique_ptr<GlInterfacePass> pass(new GlInterfacePass(textures));
    for (std::size_t kind = 0; kind < pass->_programs.size(); ++kind) {
        // GLSL wants #version before anything else, so the prefix goes in front of the shared
        // source. The kind's number is also its index in _programs, which Draw relies on.
        const std::string fragment =
            "#version 300 es\n#define KIND " + std::to_string(kind) + "\n" + InterfaceFragmentShader;
        Program& program = pass->_programs[kind];
        program.program = programs.Program("interface", InterfaceVertexShader, fragment, error);
        if (program.program == 0) {
            return nullptr;
        }
        program.frameSize = glGetUniformLocation(program.program, "uFrameSize");
        // glUniform writes to the program in use, so it must be made current first. The panel
        // program has no uTexture; its location is -1, which GL ignores.
        glUseProgram(program.program);
        glUniform1i(glGetUniformLocation(program.program, "uTexture"), 0);
    }
    glGenVertexArrays(1, &pass->_vertexArray);
    glGenBuffers(1, &pass->_vertexBuffer);
    glGenBuffers(1, &pass->_indexBuffer);
    // The vertex array must be bound before the index buffer, because that binding is stored in
    // it. Draw can then bind the vertex array alone and have its indices.
    glBindVertexArray(pass->_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, pass->_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->_indexBuffer);
    constexpr GLsizei stride = sizeof(InterfaceVertex);
    // Five attributes of four floats, back to back: attribute 3 starts at byte 3 * 4 * 4 = 48.
    // InterfaceVertex must keep its fields in the order of the shader's locations.
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(attribute) * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
    return pass;
}

// Needs the GL context current. After a failed Create some names are still 0, which the glDelete
// calls ignore.
GlInterfacePass::~GlInterfacePass() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    for (const Program& program : _programs) {
        if (program.program != 0) {
            glDeleteProgram(program.program);
        }
    }
}

int GlInterfacePass::Draw(const InterfaceDrawList& list, int frameWidth, int frameHeight) {
    // Four vertices to a quad; an incomplete one at the end is dropped, so 10 vertices make 2
    // quads.
    const int quads = static_cast<int>(list.vertices.size() / 4);
    // Leaves before any GL state is changed, and keeps the vertex shader from dividing by a zero
    // frame size.
    if (quads == 0 || list.ranges.empty() || frameWidth <= 0 || frameHeight <= 0) {
        return 0;
    }
    glBindVertexArray(_vertexArray);
    // Growing to at least double keeps a slowly growing interface from rebuilding the indices each
    // frame: from 100 quads, a need of 101 gives 200, a need of 500 gives 500. The upload goes to
    // the index buffer of the vertex array bound just above.
    if (quads > _indexedQuads) {
        // Quads share one index pattern; grow it to the largest frame seen.
        const int capacity = std::max(quads, _indexedQuads * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(capacity) * 6);
        for (std::uint32_t quad = 0; quad < static_cast<std::uint32_t>(capacity); ++quad) {
            const std::uint32_t base = quad * 4;
            // Two triangles sharing the edge between corners 1 and 2, so corner 3 must lie
            // opposite corner 0. Quad 2 gets 8, 9, 10, 10, 9, 11.
            for (std::uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) {
                indices.push_back(base + corner);
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        _indexedQuads = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A still interface sends the same quads frame after frame: they stay where they were sent.
    const std::size_t count = static_cast<std::size_t>(quads) * 4;
    const std::size_t bytes = count * sizeof(InterfaceVertex);
    // The count is compared first, so memcmp never reads past the end of _uploaded.
    if (_uploaded.size() != count || std::memcmp(_uploaded.data(), list.vertices.data(), bytes) != 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), list.vertices.data(), GL_STREAM_DRAW);
        _uploaded.assign(list.vertices.begin(), list.vertices.begin() + static_cast<std::ptrdiff_t>(count));
    }
    // Uniforms belong to a program, so the frame size goes to all three. This leaves the last one
    // in use, which is why kind starts at -1 below.
    for (const Program& program : _programs) {
        glUseProgram(program.program);
        glUniform2f(program.frameSize, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    }
    int kind = -1;
    bool clipSet = false;
    std::optional<PixelRect> clip;
    std::uint32_t bound = ~0u;
    // These settings outlast the call: depth test, depth writes and culling stay off and blending
    // on, so whatever draws next must set its own.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the frame's coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int drawCalls = 0;
    for (const InterfaceRange& range : list.ranges) {
        if (range.quadCount <= 0 || range.firstQuad < 0 || range.firstQuad + range.quadCount > quads) {
            continue;  // a run past the quads given would read beyond the buffer
        }
        // The scissor state on entry is not known, so clipSet forces the first drawn range to set
        // it even when it has no clip.
        if (!clipSet || !SameClip(range.clip, clip)) {
            clipSet = true;
            clip = range.clip;
            if (clip) {
                glm::vec2 low;
                glm::vec2 high;
                ScissorBox(*clip, low, high);
                glEnable(GL_SCISSOR_TEST);
                // GL measures the scissor box from the bottom of the frame: in a frame 600 high,
                // rows 100 to 150 from the top start at 600 - 150 = 450.
                glScissor(static_cast<GLint>(low.x), frameHeight - static_cast<GLint>(high.y),
                          static_cast<GLsizei>(high.x - low.x), static_cast<GLsizei>(high.y - low.y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        // Clamped so that a kind out of range cannot index past the programs.
        const int rangeKind = std::clamp(static_cast<int>(range.kind), 0, static_cast<int>(_programs.size()) - 1);
        if (rangeKind != kind) {
            kind = rangeKind;
            glUseProgram(_programs[static_cast<std::size_t>(kind)].program);
        }
        const std::uint32_t texture = _textures.GlName(range.texture);  // none: the white picture
        if (texture != bound && (range.kind != InterfaceQuadKind::Panel || bound == ~0u)) {
            glBindTexture(GL_TEXTURE_2D, texture);  // panels sample nothing: any picture will do
            bound = texture;
        }
        // With an index buffer bound the last argument is a byte offset: quad 3 starts at 3 * 6 *
        // 4 = 72.
        glDrawElements(
            GL_TRIANGLES, range.quadCount * 6, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(range.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    // A scissor box left on would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace Engine::Sdl
