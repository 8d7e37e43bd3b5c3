// Records interface quads and draws them in as few calls as their textures and clips allow.
#include "engine/backend/sdl/GlInterfaceBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlTextureStore.h"
#include "engine/render/interface/FontFace.h"

namespace Engine::Sdl {

namespace {

// Turns pixels with y down into clip space with y up: on an 800 x 600 frame, (200, 150) becomes
// (-0.5, 0.5). The five inputs follow the order of Vertex's fields, four floats each, so the two
// must change together. The style is flat because it holds settings of the whole quad, not values
// to interpolate.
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

}  // namespace

GlInterfaceBatch::GlInterfaceBatch(GlTextureStore& textures)
    : _textures(textures), _pictures(std::make_unique<GlInterfaceAtlas>(textures)) {}

// Builds one program per kind of quad, then the vertex array that Flush draws with. When a program
// fails, returning null destroys the half-built batch, and its destructor deletes the programs
// already made.
std::unique_ptr<GlInterfaceBatch> GlInterfaceBatch::Create(GlTextureStore& textures, GlProgramCache& programs,
                                                           std::unique_ptr<FontFace> font, std::string* error) {
    std::unique_ptr<GlInterfaceBatch> batch(new GlInterfaceBatch(textures));
    batch->_glyphs = std::make_unique<InterfaceGlyphs>(textures, *batch->_pictures, batch->_quads, std::move(font));
    for (std::size_t kind = 0; kind < batch->_programs.size(); ++kind) {
        // GLSL wants #version ahead of everything else, so the KIND definition goes between it and
        // the shared source. The number is also the program's index in _programs, by which Flush
        // picks it.
        const std::string fragment = "#version 300 es\n#define KIND " + std::to_string(kind) + "\n" + InterfaceFragmentShader;
        Program& program = batch->_programs[kind];
        program.program = programs.Program("interface", InterfaceVertexShader, fragment, error);
        if (program.program == 0) {
            return nullptr;
        }
        program.frameSize = glGetUniformLocation(program.program, "uFrameSize");
        // glUniform1i writes to the program in use, so it must be bound first. The sampler's unit
        // is then kept by the program and need not be set again. The panel program has no
        // uTexture, and GL ignores the location -1 it gets.
        glUseProgram(program.program);
        glUniform1i(glGetUniformLocation(program.program, "uTexture"), 0);
    }

    glGenVertexArrays(1, &batch->_vertexArray);
    glGenBuffers(1, &batch->_vertexBuffer);
    glGenBuffers(1, &batch->_indexBuffer);
    // The vertex array records the index buffer binding, and the vertex buffer through each
    // attribute pointer. It must therefore be bound before both, and unbound before anything else
    // binds an index buffer.
    glBindVertexArray(batch->_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, batch->_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch->_indexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    // Attribute n starts 16 * n bytes into the vertex, so the style (3) starts at byte 48.
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(attribute) * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
    return batch;
}

GlInterfaceBatch::~GlInterfaceBatch() {
    _glyphs.reset();  // its atlases lie in the pages and textures
    // The names are still 0 when Create stopped at a program; GL ignores deleting 0.
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    for (const Program& program : _programs) {
        if (program.program != 0) {
            glDeleteProgram(program.program);
        }
    }
}

void GlInterfaceBatch::DrawPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill) {
    _quads.AddPanel(rect, style, fill);
}

// Gives the GL texture to draw from. With a texture, uvRect is left alone; without one, it is
// collapsed to a single white point so that all corners read the same spot and only the quad's
// colour shows. If neither the last page nor the first has a white, the store's name for an empty
// handle is used and uvRect stays as given.
std::uint32_t GlInterfaceBatch::PictureName(TextureHandle texture, glm::vec4& uvRect) const {
    if (texture) {
        return _textures.GlName(texture);
    }
    // Plain colour reads the white of the page the last quad drew from, so that it joins its draw.
    const std::uint32_t last = _quads.LastTexture();
    std::optional<glm::vec2> white = _pictures->WhiteIn(last);
    const std::uint32_t page = white ? last : _pictures->FirstPage();
    if (!white) {
        white = _pictures->WhiteIn(page);
    }
    if (!white) {
        return _textures.GlName(texture);
    }
    uvRect = glm::vec4(*white, *white);
    return page;
}

void GlInterfaceBatch::DrawImage(const PixelRect& rect, TextureHandle texture, glm::vec4 color, ImageFill fill,
                                 glm::vec4 uvRect, std::optional<PixelRect> opaqueArea) {
    // Written as a negation so that a NaN size, which fails every comparison, is dropped along
    // with zero and negative ones.
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    // Must come before the quad is recorded, since it may rewrite uvRect.
    const std::uint32_t name = PictureName(texture, uvRect);
    _quads.AddImage(rect, name, color, fill, uvRect, opaqueArea);
}

void GlInterfaceBatch::DrawImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                                     glm::vec4 uvRect) {
    const std::uint32_t name = PictureName(texture, uvRect);
    _quads.AddImageQuad(corners, name, color, uvRect);
}

// Text goes through _glyphs, which Create gave the same _quads and shared pages as the pictures.
float GlInterfaceBatch::DrawText(std::string_view utf8, glm::vec2 baselineOrigin, float pixelSize, glm::vec4 color) {
    return _glyphs->DrawText(utf8, baselineOrigin, pixelSize, color);
}

void GlInterfaceBatch::DrawGlyphs(std::span<const PlacedGlyph> glyphs, float pixelSize, float atlasPixelSize,
                                  const glm::mat2& turn) {
    _glyphs->DrawGlyphs(glyphs, pixelSize, atlasPixelSize, turn);
}

TextExtent GlInterfaceBatch::MeasureText(std::string_view utf8, float pixelSize) const {
    return _glyphs->MeasureText(utf8, pixelSize);
}

const GlyphAtlas* GlInterfaceBatch::AtlasFor(float pixelSize) { return _glyphs->AtlasFor(pixelSize); }

bool GlInterfaceBatch::HasAtlasFor(float pixelSize) const { return _glyphs->HasAtlasFor(pixelSize); }

void GlInterfaceBatch::Foresee(float pixelSize, std::span<const char32_t> wanted) { _glyphs->Foresee(pixelSize, wanted); }

void GlInterfaceBatch::BakeForeseen() { _glyphs->BakeForeseen(); }

void GlInterfaceBatch::SetClip(std::optional<PixelRect> clip) { _quads.SetClip(clip); }

// Ends the recording. Each way out of Flush calls it, so an empty or wholly hidden frame also gets
// its end-of-frame steps and no quad carries over into the next one.
void GlInterfaceBatch::Forget() {
    _quads.Clear();
    _glyphs->EndFrame();
    _pictures->Recycle();
}

void GlInterfaceBatch::Flush(int frameWidth, int frameHeight) {
    _lastDrawCalls = 0;
    _lastQuads = 0;
    _lastHidden = 0;
    // Taken from the recorded quads before any early return, so it is also refreshed for a frame
    // that draws nothing.
    _lastDigest = _quads.Digest();
    if (_quads.QuadCount() == 0 || frameWidth <= 0 || frameHeight <= 0) {
        Forget();
        return;
    }
    // Works out the vertices and ranges to draw; the hidden count, Drawn() and Ranges() are read
    // only after it.
    _quads.Gather(_hideCovered);
    _lastHidden = _quads.Hidden();
    const int quads = static_cast<int>(_quads.Drawn().size() / 4);
    _lastQuads = quads;
    // Quads may have been recorded and yet none be left to draw, when all are covered or clipped
    // away.
    if (quads == 0) {
        Forget();
        return;
    }
    // Bound before the index upload, because the index buffer is reached through the vertex
    // array's own binding.
    glBindVertexArray(_vertexArray);
    if (quads > _indexedQuads) {
        // Quads share one index pattern; grow it to the largest frame seen.
        const int capacity = std::max(quads, _indexedQuads * 2);
        // At least doubling keeps a slowly growing interface from rebuilding this each frame: with
        // 100 quads indexed and 130 needed, 200 are written.
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(capacity) * 6);
        for (std::uint32_t quad = 0; quad < static_cast<std::uint32_t>(capacity); ++quad) {
            const std::uint32_t base = quad * 4;
            // Corners come as top-left, top-right, bottom-left, bottom-right, so these are two
            // triangles sharing the diagonal from 1 to 2. Quad 2 starts at vertex 8 and gives 8,
            // 9, 10, 10, 9, 11.
            for (std::uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) {
                indices.push_back(base + corner);
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        _indexedQuads = capacity;
    }
    // The vertex array does not keep this binding, so it is made again before an upload.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A still interface sends the same quads frame after frame: they stay where they were sent.
    const std::size_t bytes = _quads.Drawn().size() * sizeof(Vertex);
    const std::span<const Vertex> drawn = _quads.Drawn();
    if (_uploaded.size() != drawn.size() || std::memcmp(_uploaded.data(), drawn.data(), bytes) != 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), drawn.data(), GL_STREAM_DRAW);
        // The sent vertices pass into _uploaded for the next flush to compare with. Nothing below
        // reads Drawn() again; the draws need only the ranges.
        _quads.SwapDrawn(_uploaded);
    }

    // Uniforms belong to each program, so the frame size is set on all of them. The last one stays
    // in use, which is why the loop below starts with no kind chosen.
    for (const Program& program : _programs) {
        glUseProgram(program.program);
        glUniform2f(program.frameSize, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    }
    // None of these three matches a real range, so the first one sets its own clip, program and
    // texture.
    int kind = -1;
    int clip = -1;
    std::uint32_t bound = ~0u;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage: 0.5 over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const InterfaceQuads::Range& range : _quads.Ranges()) {
        if (range.clip != clip) {
            clip = range.clip;
            if (const std::optional<PixelRect>& box = _quads.Clip(clip)) {
                glm::vec2 low;
                glm::vec2 high;
                InterfaceQuads::ScissorBox(*box, low, high);
                glEnable(GL_SCISSOR_TEST);
                // GL measures the scissor box from the bottom of the frame. In a frame 600 high, a
                // clip from y 100 to 150 starts at 600 - 150 = 450 and is 50 high.
                glScissor(static_cast<GLint>(low.x), frameHeight - static_cast<GLint>(high.y),
                          static_cast<GLsizei>(high.x - low.x), static_cast<GLsizei>(high.y - low.y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (range.kind != kind) {
            // The clamp keeps the index inside _programs whatever kind the range carries.
            kind = std::clamp(range.kind, 0, static_cast<int>(_programs.size()) - 1);
            glUseProgram(_programs[static_cast<std::size_t>(kind)].program);
        }
        const std::uint32_t texture = range.texture != 0 ? range.texture : _textures.GlName({});
        // A panel leaves the bound texture in place, so a picture, a panel and the same picture
        // again bind it once. Only a panel that comes before any picture binds one.
        if (texture != bound && (range.kind != InterfaceQuads::Panel || bound == ~0u)) {
            glBindTexture(GL_TEXTURE_2D, texture);  // panels sample nothing: any picture will do
            bound = texture;
        }
        // The offset is in bytes into the index buffer: a range starting at quad 10 begins at 10 *
        // 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, range.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(range.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++_lastDrawCalls;
    }
    // Only the scissor test and the vertex array are put back. Depth testing, depth writes and
    // culling stay off and blending stays on, so whatever draws next must set its own state.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    Forget();
}

}  // namespace Engine::Sdl
