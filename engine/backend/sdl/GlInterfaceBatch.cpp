// Records interface quads and draws them in as few calls as their textures and clips allow.
#include "engine/backend/sdl/GlInterfaceBatch.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/BackendLog.h"
#include "engine/backend/sdl/FontFace.h"
#include "engine/backend/sdl/GlShader.h"
#include "engine/backend/sdl/GlTextureStore.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/ui/Utf8.h"

namespace Engine::Sdl {

namespace {

constexpr float KindImage = 0.0f;
constexpr float KindText = 1.0f;
constexpr float KindPanel = 2.0f;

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

// The part of [0, 1] across a rect that a fill shows.
void FillSpan(ImageFill fill, float& from, float& to) {
    const float amount = std::clamp(std::isfinite(fill.amount) ? fill.amount : 0.0f, 0.0f, 1.0f);
    if (fill.origin == ImageFill::Origin::Right) {
        from = 1.0f - amount;
        to = 1.0f;
    } else {
        from = 0.0f;
        to = amount;
    }
}

int AtlasKey(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256); }

// From this size up text is a title of a few words: baking the whole interface set there would
// take milliseconds and megabytes for a handful of characters.
constexpr int DisplaySize = 48;

}  // namespace

GlInterfaceBatch::GlInterfaceBatch(GlTextureStore& textures, std::unique_ptr<FontFace> font)
    : _textures(textures), _font(std::move(font)) {}

std::unique_ptr<GlInterfaceBatch> GlInterfaceBatch::Create(GlTextureStore& textures, std::unique_ptr<FontFace> font,
                                                           std::string* error) {
    std::unique_ptr<GlInterfaceBatch> batch(new GlInterfaceBatch(textures, std::move(font)));
    for (std::size_t kind = 0; kind < batch->_programs.size(); ++kind) {
        const std::string fragment = "#version 300 es\n#define KIND " + std::to_string(kind) + "\n" + InterfaceFragmentShader;
        Program& program = batch->_programs[kind];
        program.program = CompileGlProgram("interface", InterfaceVertexShader, fragment.c_str(), error);
        if (program.program == 0) {
            return nullptr;
        }
        program.frameSize = glGetUniformLocation(program.program, "uFrameSize");
        glUseProgram(program.program);
        glUniform1i(glGetUniformLocation(program.program, "uTexture"), 0);
    }

    glGenVertexArrays(1, &batch->_vertexArray);
    glGenBuffers(1, &batch->_vertexBuffer);
    glGenBuffers(1, &batch->_indexBuffer);
    glBindVertexArray(batch->_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, batch->_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch->_indexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(attribute) * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
    return batch;
}

GlInterfaceBatch::~GlInterfaceBatch() {
    for (auto& [size, baked] : _atlases) {
        _textures.Release(baked.texture);
    }
    for (const TextureHandle texture : _retired) {
        _textures.Release(texture);
    }
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    for (const Program& program : _programs) {
        if (program.program != 0) {
            glDeleteProgram(program.program);
        }
    }
}

void GlInterfaceBatch::AddCorners(std::uint32_t texture, const std::array<Vertex, 4>& corners) {
    const int kind = static_cast<int>(corners[0].kind + 0.5f);
    if (_ranges.empty() || _ranges.back().texture != texture || _ranges.back().kind != kind) {
        Range range;
        range.texture = texture;
        range.kind = kind;
        range.clip = _clip;
        range.firstQuad = QuadCount();
        _ranges.push_back(range);
    }
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
    ++_ranges.back().quadCount;
}

void GlInterfaceBatch::AddQuad(std::uint32_t texture, const Vertex& topLeft, const Vertex& bottomRight) {
    Vertex topRight = topLeft;
    topRight.x = bottomRight.x;
    topRight.u = bottomRight.u;
    topRight.localX = bottomRight.localX;
    Vertex bottomLeft = topLeft;
    bottomLeft.y = bottomRight.y;
    bottomLeft.v = bottomRight.v;
    bottomLeft.localY = bottomRight.localY;
    AddCorners(texture, {topLeft, topRight, bottomLeft, bottomRight});
}

void GlInterfaceBatch::DrawPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill) {
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    float from = 0.0f;
    float to = 1.0f;
    FillSpan(fill, from, to);
    if (to <= from) {
        return;
    }
    const float halfWidth = rect.width * 0.5f;
    const float halfHeight = rect.height * 0.5f;
    const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    Vertex topLeft{};
    topLeft.x = rect.x + rect.width * from;
    topLeft.y = rect.y;
    topLeft.r = style.fillColor.r;
    topLeft.g = style.fillColor.g;
    topLeft.b = style.fillColor.b;
    topLeft.a = style.fillColor.a;
    // Filled panels keep the shape of the whole panel: the fill cuts it, it does not shrink it.
    topLeft.localX = rect.width * from - halfWidth;
    topLeft.localY = -halfHeight;
    topLeft.halfWidth = halfWidth;
    topLeft.halfHeight = halfHeight;
    topLeft.radius = radius;
    topLeft.border = std::max(style.borderWidth, 0.0f);
    topLeft.kind = KindPanel;
    topLeft.borderR = style.borderColor.r;
    topLeft.borderG = style.borderColor.g;
    topLeft.borderB = style.borderColor.b;
    topLeft.borderA = style.borderColor.a;
    Vertex bottomRight = topLeft;
    bottomRight.x = rect.x + rect.width * to;
    bottomRight.y = rect.y + rect.height;
    bottomRight.localX = rect.width * to - halfWidth;
    bottomRight.localY = halfHeight;
    // Panels sample nothing, so they join whatever batch is open.
    const std::uint32_t texture = _ranges.empty() ? _textures.GlName({}) : _ranges.back().texture;
    AddQuad(texture, topLeft, bottomRight);
}

void GlInterfaceBatch::DrawImage(const PixelRect& rect, TextureHandle texture, glm::vec4 color, ImageFill fill,
                                 glm::vec4 uvRect) {
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    float from = 0.0f;
    float to = 1.0f;
    FillSpan(fill, from, to);
    if (to <= from) {
        return;
    }
    Vertex topLeft{};
    topLeft.x = rect.x + rect.width * from;
    topLeft.y = rect.y;
    topLeft.u = uvRect.x + (uvRect.z - uvRect.x) * from;
    topLeft.v = uvRect.y;
    topLeft.r = color.r;
    topLeft.g = color.g;
    topLeft.b = color.b;
    topLeft.a = color.a;
    topLeft.kind = KindImage;
    Vertex bottomRight = topLeft;
    bottomRight.x = rect.x + rect.width * to;
    bottomRight.y = rect.y + rect.height;
    bottomRight.u = uvRect.x + (uvRect.z - uvRect.x) * to;
    bottomRight.v = uvRect.w;
    AddQuad(_textures.GlName(texture), topLeft, bottomRight);
}

void GlInterfaceBatch::DrawImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                                     glm::vec4 uvRect) {
    // A quad folded onto a line or a point covers nothing.
    const glm::vec2 across = corners[1] - corners[0];
    const glm::vec2 down = corners[2] - corners[0];
    if (!(std::abs(across.x * down.y - across.y * down.x) > 1e-6f)) {
        return;
    }
    const glm::vec2 uvs[4] = {{uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}};
    std::array<Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) {
        Vertex& vertex = vertices[i];
        vertex.x = corners[i].x;
        vertex.y = corners[i].y;
        vertex.u = uvs[i].x;
        vertex.v = uvs[i].y;
        vertex.r = color.r;
        vertex.g = color.g;
        vertex.b = color.b;
        vertex.a = color.a;
        vertex.kind = KindImage;
    }
    AddCorners(_textures.GlName(texture), vertices);
}

GlInterfaceBatch::BakedAtlas* GlInterfaceBatch::BakedFor(float pixelSize, std::span<const char32_t> wanted) {
    if (_font == nullptr || !(pixelSize > 0.0f)) {
        return nullptr;
    }
    const int key = AtlasKey(pixelSize);
    const auto found = _atlases.find(key);
    if (found != _atlases.end()) {
        return found->second.atlas ? &found->second : nullptr;
    }
    BakedAtlas baked;
    std::string error;
    std::span<const char32_t> characters = GlyphAtlas::InterfaceCharacters();
    if (key >= DisplaySize) {
        baked.display = true;
        baked.extra = {U' ', U'\uFFFD', U'?'};  // the space's advance, and what a missing character is drawn as
        for (const char32_t codepoint : wanted) {
            if (codepoint > U' ' && _font->HasGlyph(codepoint) &&
                std::find(baked.extra.begin(), baked.extra.end(), codepoint) == baked.extra.end()) {
                baked.extra.push_back(codepoint);
            }
        }
        characters = baked.extra;
    }
    baked.atlas = GlyphAtlas::Bake(*_font, key, characters, &error);
    if (baked.atlas) {
        baked.texture = _textures.UploadCoverage(baked.atlas->Width(), baked.atlas->Height(), baked.atlas->Coverage(), &error);
        baked.atlas->ReleaseCoverage();  // the GL texture holds it; a re-bake starts from the font
    }
    if (!baked.atlas || !baked.texture) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] Texte de " + std::to_string(key) + " px impossible : " + error);
        baked.atlas.reset();
    }
    auto& stored = _atlases[key] = std::move(baked);  // a failed size is remembered and not retried
    return stored.atlas ? &stored : nullptr;
}

void GlInterfaceBatch::Cover(BakedAtlas& baked, const std::vector<char32_t>& codepoints) {
    bool missing = false;
    for (const char32_t codepoint : codepoints) {
        if (baked.atlas->Find(codepoint) == nullptr && codepoint > U' ' && _font->HasGlyph(codepoint) &&
            std::find(baked.extra.begin(), baked.extra.end(), codepoint) == baked.extra.end()) {
            baked.extra.push_back(codepoint);
            missing = true;
        }
    }
    if (!missing) {
        return;
    }
    std::vector<char32_t> characters;
    if (!baked.display) {
        const std::span<const char32_t> standard = GlyphAtlas::InterfaceCharacters();
        characters.assign(standard.begin(), standard.end());
    }
    characters.insert(characters.end(), baked.extra.begin(), baked.extra.end());
    std::string error;
    std::unique_ptr<GlyphAtlas> atlas = GlyphAtlas::Bake(*_font, baked.atlas->PixelSize(), characters, &error);
    const TextureHandle texture =
        atlas ? _textures.UploadCoverage(atlas->Width(), atlas->Height(), atlas->Coverage(), &error) : TextureHandle{};
    if (!texture) {
        BackendLog(BackendLogLevel::Warning, "[GlRenderer] Caractères ajoutés au texte de " +
                                                 std::to_string(baked.atlas->PixelSize()) + " px impossibles : " + error);
        return;  // the characters stay drawn as the replacement mark
    }
    _retired.push_back(baked.texture);
    atlas->ReleaseCoverage();
    baked.atlas = std::move(atlas);
    baked.texture = texture;
}

const GlyphAtlas* GlInterfaceBatch::AtlasFor(float pixelSize) {
    BakedAtlas* baked = BakedFor(pixelSize);
    return baked != nullptr ? baked->atlas.get() : nullptr;
}

void GlInterfaceBatch::PlaceGlyph(const BakedAtlas& baked, char32_t codepoint, glm::vec2 pen, float scale,
                                  glm::vec4 color, const glm::mat2* turn) {
    const GlyphAtlas::Glyph* glyph = baked.atlas->FindOrFallback(codepoint);
    if (glyph == nullptr || glyph->atlasMax.x <= glyph->atlasMin.x || glyph->atlasMax.y <= glyph->atlasMin.y) {
        return;  // spaces
    }
    // Pens land on whole pixels so glyphs baked at the drawn size map texel for texel.
    const glm::vec2 origin = glm::vec2(std::round(pen.x), std::round(pen.y)) + glyph->offset * scale;
    const glm::vec2 size = glm::vec2(glyph->atlasMax - glyph->atlasMin) * scale;
    const glm::vec2 atlasSize(static_cast<float>(baked.atlas->Width()), static_cast<float>(baked.atlas->Height()));
    Vertex topLeft{};
    topLeft.x = origin.x;
    topLeft.y = origin.y;
    topLeft.u = static_cast<float>(glyph->atlasMin.x) / atlasSize.x;
    topLeft.v = static_cast<float>(glyph->atlasMin.y) / atlasSize.y;
    topLeft.r = color.r;
    topLeft.g = color.g;
    topLeft.b = color.b;
    topLeft.a = color.a;
    topLeft.kind = KindText;
    Vertex bottomRight = topLeft;
    bottomRight.x = origin.x + size.x;
    bottomRight.y = origin.y + size.y;
    bottomRight.u = static_cast<float>(glyph->atlasMax.x) / atlasSize.x;
    bottomRight.v = static_cast<float>(glyph->atlasMax.y) / atlasSize.y;
    if (turn == nullptr) {
        AddQuad(_textures.GlName(baked.texture), topLeft, bottomRight);
        return;
    }
    // The glyph's box turned about its pen.
    const glm::vec2 pin(std::round(pen.x), std::round(pen.y));
    const glm::vec2 low = origin - pin;
    const glm::vec2 high = low + size;
    Vertex topRight = topLeft;
    topRight.u = bottomRight.u;
    Vertex bottomLeft = topLeft;
    bottomLeft.v = bottomRight.v;
    std::array<Vertex, 4> corners{topLeft, topRight, bottomLeft, bottomRight};
    const glm::vec2 offsets[4] = {low, {high.x, low.y}, {low.x, high.y}, high};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 placed = pin + *turn * offsets[i];
        corners[i].x = placed.x;
        corners[i].y = placed.y;
    }
    AddCorners(_textures.GlName(baked.texture), corners);
}

float GlInterfaceBatch::DrawText(std::string_view utf8, glm::vec2 baselineOrigin, float pixelSize, glm::vec4 color) {
    _wanted.clear();
    for (std::size_t offset = 0; offset < utf8.size();) {
        _wanted.push_back(Utf8::Next(utf8, offset));
    }
    BakedAtlas* baked = BakedFor(pixelSize, _wanted);
    if (baked == nullptr) {
        return baselineOrigin.x;
    }
    Cover(*baked, _wanted);
    const float scale = pixelSize / static_cast<float>(baked->atlas->PixelSize());
    const float lineHeight = _font->Metrics(pixelSize).lineHeight;
    glm::vec2 pen = baselineOrigin;
    char32_t previous = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t codepoint = Utf8::Next(utf8, offset);
        if (codepoint == U'\n') {
            pen = {baselineOrigin.x, pen.y + lineHeight};
            previous = 0;
            continue;
        }
        if (previous != 0) {
            pen.x += _font->Kerning(previous, codepoint, pixelSize);
        }
        PlaceGlyph(*baked, codepoint, pen, scale, color);
        const GlyphAtlas::Glyph* glyph = baked->atlas->FindOrFallback(codepoint);
        pen.x += glyph != nullptr ? glyph->advance * scale : 0.0f;
        previous = codepoint;
    }
    return pen.x;
}

void GlInterfaceBatch::DrawGlyphs(std::span<const PlacedGlyph> glyphs, float pixelSize, float atlasPixelSize,
                                  const glm::mat2& turn) {
    _wanted.clear();
    for (const PlacedGlyph& placed : glyphs) {
        _wanted.push_back(placed.codepoint);
    }
    BakedAtlas* baked = BakedFor(atlasPixelSize > 0.0f ? atlasPixelSize : pixelSize, _wanted);
    if (baked == nullptr) {
        return;
    }
    Cover(*baked, _wanted);
    const float scale = pixelSize / static_cast<float>(baked->atlas->PixelSize());
    const bool upright = turn == glm::mat2(1.0f);
    for (const PlacedGlyph& placed : glyphs) {
        PlaceGlyph(*baked, placed.codepoint, placed.pen, scale, placed.color, upright ? nullptr : &turn);
    }
}

TextExtent GlInterfaceBatch::MeasureText(std::string_view utf8, float pixelSize) const {
    TextExtent extent;
    if (_font == nullptr || !(pixelSize > 0.0f)) {
        return extent;
    }
    const FontFace::LineMetrics metrics = _font->Metrics(pixelSize);
    extent.ascent = metrics.ascent;
    extent.descent = metrics.descent;
    extent.lineHeight = metrics.lineHeight;
    extent.lines = 1;
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t codepoint = Utf8::Next(utf8, offset);
        if (codepoint == U'\n') {
            extent.width = std::max(extent.width, width);
            width = 0.0f;
            previous = 0;
            ++extent.lines;
            continue;
        }
        if (previous != 0) {
            width += _font->Kerning(previous, codepoint, pixelSize);
        }
        // The same character DrawText shows: the atlas holds only the interface characters.
        const bool baked = GlyphAtlas::IsInterfaceCharacter(codepoint) && _font->HasGlyph(codepoint);
        const char32_t shown = baked ? codepoint : U'\uFFFD';
        width += _font->Advance(shown, pixelSize);
        previous = codepoint;
    }
    extent.width = std::max(extent.width, width);
    return extent;
}

void GlInterfaceBatch::SetClip(std::optional<PixelRect> clip) {
    _clip = clip;
    if (!_ranges.empty() && _ranges.back().quadCount > 0) {
        // A new range starts with the next quad, under the new clip.
        Range range;
        range.texture = _ranges.back().texture;
        range.kind = _ranges.back().kind;
        range.clip = _clip;
        range.firstQuad = QuadCount();
        _ranges.push_back(range);
    } else if (!_ranges.empty()) {
        _ranges.back().clip = _clip;
    }
}

void GlInterfaceBatch::Flush(int frameWidth, int frameHeight) {
    _lastDrawCalls = 0;
    // FNV-1a, eight bytes a step, over the vertices and the pictures of the ranges.
    std::uint64_t digest = 14695981039346656037ull;
    const auto mix = [&digest](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            digest = (digest ^ word) * 1099511628211ull;
        }
        for (; i < size; ++i) {
            digest = (digest ^ bytes[i]) * 1099511628211ull;
        }
    };
    mix(_vertices.data(), _vertices.size() * sizeof(Vertex));
    for (const Range& range : _ranges) {
        mix(&range.texture, sizeof(range.texture));
    }
    _lastDigest = digest;
    const int quads = QuadCount();
    const auto releaseRetired = [this] {
        for (const TextureHandle texture : _retired) {
            _textures.Release(texture);
        }
        _retired.clear();
    };
    if (quads == 0 || frameWidth <= 0 || frameHeight <= 0) {
        _vertices.clear();
        _ranges.clear();
        releaseRetired();
        return;
    }
    glBindVertexArray(_vertexArray);
    if (quads > _indexedQuads) {
        // Quads share one index pattern; grow it to the largest frame seen.
        const int capacity = std::max(quads, _indexedQuads * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(capacity) * 6);
        for (std::uint32_t quad = 0; quad < static_cast<std::uint32_t>(capacity); ++quad) {
            const std::uint32_t base = quad * 4;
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
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    if (_uploaded.size() != _vertices.size() || std::memcmp(_uploaded.data(), _vertices.data(), bytes) != 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _vertices.data(), GL_STREAM_DRAW);
        _uploaded.swap(_vertices);
    }

    for (const Program& program : _programs) {
        glUseProgram(program.program);
        glUniform2f(program.frameSize, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    }
    int kind = -1;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Range& range : _ranges) {
        if (range.quadCount == 0) {
            continue;
        }
        if (range.clip) {
            const PixelRect& clip = *range.clip;
            const int x = static_cast<int>(std::floor(clip.x));
            const int top = static_cast<int>(std::floor(clip.y));
            const int right = static_cast<int>(std::ceil(clip.x + clip.width));
            const int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, frameHeight - bottom, std::max(right - x, 0), std::max(bottom - top, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (range.kind != kind) {
            kind = std::clamp(range.kind, 0, static_cast<int>(_programs.size()) - 1);
            glUseProgram(_programs[static_cast<std::size_t>(kind)].program);
        }
        glBindTexture(GL_TEXTURE_2D, range.texture);
        glDrawElements(GL_TRIANGLES, range.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(range.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++_lastDrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    _vertices.clear();
    _ranges.clear();
    releaseRetired();
}

}  // namespace Engine::Sdl
