// Records interface quads and draws them in as few calls as their textures and clips allow.
#include "engine/backend/sdl/GlInterfaceBatch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <cstring>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "engine/backend/sdl/BackendLog.h"
#include "engine/render/interface/FontFace.h"
#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlTextureStore.h"
#include "engine/render/interface/GlyphAtlas.h"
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

// The whole pixels a clip lets through (what the scissor box keeps), y down.
void ScissorBox(const PixelRect& clip, glm::vec2& low, glm::vec2& high) {
    low = glm::vec2(std::floor(clip.x), std::floor(clip.y));
    high = glm::max(low, glm::vec2(std::ceil(clip.x + clip.width), std::ceil(clip.y + clip.height)));
}

// A corner of an upright quad's sub-rectangle: what runs along x (u, the panel's local x) and along
// y taken where the corner lies.
template <typename V>
V Inside(const V& topLeft, const V& bottomRight, float x, float y) {
    V at = topLeft;
    const float across = (x - topLeft.x) / (bottomRight.x - topLeft.x);
    const float down = (y - topLeft.y) / (bottomRight.y - topLeft.y);
    at.x = x;
    at.y = y;
    at.u = topLeft.u + (bottomRight.u - topLeft.u) * across;
    at.localX = topLeft.localX + (bottomRight.localX - topLeft.localX) * across;
    at.v = topLeft.v + (bottomRight.v - topLeft.v) * down;
    at.localY = topLeft.localY + (bottomRight.localY - topLeft.localY) * down;
    return at;
}

// A picture is drawn in pieces around what hides part of it only when that saves this many pixels
// (for less, its pieces' vertices would cost more than they save), in at most so many pieces: as
// many as are followed, so that a panel holding a grid of opaque tiles (the shop's) is not shaded
// under every one of them; four vertices a piece weigh nothing beside the pixels saved.
constexpr float CutWorthy = 4096.0f;
constexpr std::size_t MostDrawnPieces = 64;
constexpr std::size_t MostPieces = 64;  // followed while judging what shows

int AtlasKey(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256); }

// Worker threads baking a frame's new text sizes.
constexpr std::size_t MostBakers = 4;

// From this size up text is a title of a few words: baking the whole interface set there would
// take milliseconds and megabytes for a handful of characters.
constexpr int DisplaySize = 48;

}  // namespace

struct GlInterfaceBatch::Foreseen {
    enum class Stage { Waiting, Baking, Baked, Left };  // Left: for the draw to bake, or taken
    struct Bake {
        int key = 0;
        std::vector<char32_t> characters;
        std::unique_ptr<GlyphAtlas> atlas;
        std::string error;
        Stage stage = Stage::Waiting;
    };
    // What a size's atlas will hold as the frame's runs are drawn, as BakedAtlas's fields say.
    struct Holding {
        int key = 0;
        bool display = false;
        std::vector<char32_t> extra;
    };

    // Bakes waiting atlases, first foreseen first, until none is left.
    void Work(const FontFace& font) {
        for (;;) {
            Bake* bake = nullptr;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                const auto waiting = std::find_if(bakes.begin(), bakes.end(),
                                                  [](const Bake& b) { return b.stage == Stage::Waiting; });
                if (waiting == bakes.end()) {
                    return;
                }
                bake = &*waiting;
                bake->stage = Stage::Baking;
            }
            // stb_truetype only reads the font and writes the atlas it is given.
            Stage done = Stage::Baked;
            try {
                bake->atlas = GlyphAtlas::Bake(font, bake->key, bake->characters, &bake->error);
            } catch (const std::bad_alloc&) {
                bake->atlas.reset();
                done = Stage::Left;  // the draw bakes it and meets the shortage as it would have
            }
            {
                const std::lock_guard<std::mutex> lock(mutex);
                bake->stage = done;
            }
            baked.notify_all();
        }
    }

    // Waiting bakes are left to the draw, and the workers finish what they began.
    void Stop() {
        if (workers.empty() && bakes.empty() && holdings.empty()) {
            return;  // nothing foreseen this frame
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            for (Bake& bake : bakes) {
                if (bake.stage == Stage::Waiting) {
                    bake.stage = Stage::Left;
                }
            }
        }
        workers.clear();
        bakes.clear();
        holdings.clear();
    }

    std::vector<Holding> holdings;  // the main thread's
    std::mutex mutex;
    std::condition_variable baked;
    std::deque<Bake> bakes;  // a deque: a worker's bake stays where it is while others are added
    std::vector<std::jthread> workers;
};

GlInterfaceBatch::GlInterfaceBatch(GlTextureStore& textures, std::unique_ptr<FontFace> font)
    : _textures(textures), _font(std::move(font)), _pictures(std::make_unique<GlInterfaceAtlas>(textures)) {}

std::unique_ptr<GlInterfaceBatch> GlInterfaceBatch::Create(GlTextureStore& textures, GlProgramCache& programs,
                                                           std::unique_ptr<FontFace> font, std::string* error) {
    std::unique_ptr<GlInterfaceBatch> batch(new GlInterfaceBatch(textures, std::move(font)));
    for (std::size_t kind = 0; kind < batch->_programs.size(); ++kind) {
        const std::string fragment = "#version 300 es\n#define KIND " + std::to_string(kind) + "\n" + InterfaceFragmentShader;
        Program& program = batch->_programs[kind];
        program.program = programs.Program("interface", InterfaceVertexShader, fragment, error);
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
    if (_foreseen != nullptr) {
        _foreseen->Stop();  // the workers read the font
    }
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

void GlInterfaceBatch::AddCorners(std::uint32_t texture, const std::array<Vertex, 4>& corners, bool upright) {
    Quad quad;
    quad.texture = texture;
    quad.kind = static_cast<int>(corners[0].kind + 0.5f);
    quad.clip = static_cast<int>(_clips.size()) - 1;
    quad.upright = upright;
    quad.low = glm::vec2(corners[0].x, corners[0].y);
    quad.high = quad.low;
    for (const Vertex& corner : corners) {
        quad.low = glm::min(quad.low, glm::vec2(corner.x, corner.y));
        quad.high = glm::max(quad.high, glm::vec2(corner.x, corner.y));
    }
    _quads.push_back(quad);
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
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
    AddCorners(texture, {topLeft, topRight, bottomLeft, bottomRight}, true);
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
    AddQuad(0, topLeft, bottomRight);  // panels sample nothing
}

std::uint32_t GlInterfaceBatch::PictureName(TextureHandle texture, glm::vec4& uvRect) const {
    if (texture) {
        return _textures.GlName(texture);
    }
    // Plain colour reads the white of the page the last quad drew from, so that it joins its draw.
    const std::uint32_t last = _quads.empty() ? 0 : _quads.back().texture;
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
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    float from = 0.0f;
    float to = 1.0f;
    FillSpan(fill, from, to);
    if (to <= from) {
        return;
    }
    const std::uint32_t name = PictureName(texture, uvRect);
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
    AddQuad(name, topLeft, bottomRight);
    if (opaqueArea) {
        const Quad& quad = _quads.back();
        Occluder occluder{QuadCount() - 1, glm::max(quad.low, glm::vec2(opaqueArea->x, opaqueArea->y)),
                          glm::min(quad.high, glm::vec2(opaqueArea->x + opaqueArea->width, opaqueArea->y + opaqueArea->height))};
        if (const std::optional<PixelRect>& clip = _clips[static_cast<std::size_t>(quad.clip)]) {
            glm::vec2 low;
            glm::vec2 high;
            ScissorBox(*clip, low, high);
            occluder.low = glm::max(occluder.low, low);
            occluder.high = glm::min(occluder.high, high);
        }
        if (occluder.high.x > occluder.low.x && occluder.high.y > occluder.low.y) {
            _occluders.push_back(occluder);
        }
    }
}

void GlInterfaceBatch::DrawImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                                     glm::vec4 uvRect) {
    // A quad folded onto a line or a point covers nothing.
    const glm::vec2 across = corners[1] - corners[0];
    const glm::vec2 down = corners[2] - corners[0];
    if (!(std::abs(across.x * down.y - across.y * down.x) > 1e-6f)) {
        return;
    }
    const std::uint32_t name = PictureName(texture, uvRect);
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
    AddCorners(name, vertices);
}

GlInterfaceBatch::BakedAtlas* GlInterfaceBatch::BakedFor(float pixelSize, std::span<const char32_t> wanted) {
    if (_font == nullptr || !(pixelSize > 0.0f)) {
        return nullptr;
    }
    const int key = AtlasKey(pixelSize);
    const auto found = _atlases.find(key);
    if (found != _atlases.end()) {
        BakedAtlas& baked = found->second;
        const GlInterfaceAtlas::Block* placed = baked.block ? _pictures->Find(PlacedKey(baked, 0), 0) : nullptr;
        if (placed != nullptr) {
            baked.block = *placed;  // a page that grew holds it under a new GL name and size
        } else if (baked.atlas && (baked.block || baked.roomMade != _pictures->RoomMade())) {
            // Its page was emptied to make room, or it was left on a texture of its own while the
            // pages were full and room has been made since: baked and placed again.
            std::string error;
            if (!Rebake(baked, &error)) {
                BackendLog(BackendLogLevel::Error, "[GlRenderer] Texte de " + std::to_string(key) + " px impossible : " + error);
                baked.atlas.reset();
            }
        }
        return baked.atlas ? &baked : nullptr;
    }
    BakedAtlas baked;
    std::string error;
    FirstCharacters(key, wanted, baked.display, baked.extra);
    const std::span<const char32_t> characters =
        baked.display ? std::span<const char32_t>(baked.extra) : GlyphAtlas::InterfaceCharacters();
    if (!TakeForeseen(key, characters, baked.atlas, error)) {
        baked.atlas = GlyphAtlas::Bake(*_font, key, characters, &error);
    }
    auto& stored = _atlases[key] = std::move(baked);  // a failed size is remembered and not retried
    if (stored.atlas && !Keep(stored, *stored.atlas, &error)) {
        stored.atlas.reset();
    }
    if (!stored.atlas) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] Texte de " + std::to_string(key) + " px impossible : " + error);
    }
    return stored.atlas ? &stored : nullptr;
}

void GlInterfaceBatch::FirstCharacters(int key, std::span<const char32_t> wanted, bool& display,
                                       std::vector<char32_t>& extra) const {
    display = key >= DisplaySize;
    extra.clear();
    if (!display) {
        return;
    }
    extra = {U' ', U'\uFFFD', U'?'};  // the space's advance, and what a missing character is drawn as
    for (const char32_t codepoint : wanted) {
        if (codepoint > U' ' && _font->HasGlyph(codepoint) && std::find(extra.begin(), extra.end(), codepoint) == extra.end()) {
            extra.push_back(codepoint);
        }
    }
}

bool GlInterfaceBatch::HasAtlasFor(float pixelSize) const {
    return _font != nullptr && pixelSize > 0.0f && _atlases.contains(AtlasKey(pixelSize));
}

bool GlInterfaceBatch::Adds(char32_t codepoint, const GlyphAtlas* atlas, bool display,
                            const std::vector<char32_t>& extra) const {
    if (codepoint <= U' ' || std::find(extra.begin(), extra.end(), codepoint) != extra.end()) {
        return false;
    }
    const bool baked = atlas != nullptr ? atlas->Find(codepoint) != nullptr
                                        : !display && GlyphAtlas::IsInterfaceCharacter(codepoint);
    return !baked && _font->HasGlyph(codepoint);
}

void GlInterfaceBatch::Foresee(float pixelSize, std::span<const char32_t> wanted) {
    if (_font == nullptr || !(pixelSize > 0.0f) || wanted.empty()) {
        return;
    }
    const int key = AtlasKey(pixelSize);
    Foreseen::Holding* holding = nullptr;
    if (_foreseen != nullptr) {
        for (Foreseen::Holding& held : _foreseen->holdings) {
            if (held.key == key) {
                holding = &held;
            }
        }
    }
    const auto bake = [this, key](const Foreseen::Holding& held) {
        std::vector<char32_t> characters = CharactersOf(held.display, held.extra);
        const std::lock_guard<std::mutex> lock(_foreseen->mutex);
        Foreseen::Bake& added = _foreseen->bakes.emplace_back();
        added.key = key;
        added.characters = std::move(characters);
    };
    if (holding == nullptr) {
        const auto found = _atlases.find(key);
        if (found != _atlases.end()) {
            // A size drawn before: foreseen only when the run adds characters (Cover), which among
            // the interface set's Latin ones only a display size does; most runs stop here.
            const BakedAtlas& baked = found->second;
            if (!baked.atlas) {
                return;  // failed before, not tried again
            }
            const bool adds = std::any_of(wanted.begin(), wanted.end(), [&](char32_t codepoint) {
                return (baked.display || !GlyphAtlas::IsInterfaceCharacter(codepoint)) &&
                       Adds(codepoint, baked.atlas.get(), baked.display, baked.extra);
            });
            if (!adds) {
                return;
            }
        }
        if (_foreseen == nullptr) {
            _foreseen = std::make_unique<Foreseen>();
        }
        holding = &_foreseen->holdings.emplace_back();
        holding->key = key;
        if (found != _atlases.end()) {
            holding->display = found->second.display;
            holding->extra = found->second.extra;
        } else {
            FirstCharacters(key, wanted, holding->display, holding->extra);
            bake(*holding);  // BakedFor's
        }
    }
    // What Cover then adds (none for a new display size, baked with what its first run draws).
    bool adds = false;
    for (const char32_t codepoint : wanted) {
        if (Adds(codepoint, nullptr, holding->display, holding->extra)) {
            holding->extra.push_back(codepoint);
            adds = true;
        }
    }
    if (adds) {
        bake(*holding);
    }
}

void GlInterfaceBatch::BakeForeseen() {
    if (_foreseen == nullptr || !_foreseen->workers.empty()) {
        return;
    }
    const std::size_t count = _foreseen->bakes.size();
    if (!_bakingAhead || count < 2) {
        _foreseen->bakes.clear();  // a lone bake costs no thread: the draw does it
        _foreseen->holdings.clear();
        return;
    }
    // The main thread goes on with the frame, and bakes a size itself if the draw meets it first.
    // A few workers are enough for a screen's atlases (a millisecond or two each), and each thread
    // more costs the main thread a fraction of a millisecond to start at the first frame.
    const unsigned hardware = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({count, hardware - 1, MostBakers});
    _foreseen->workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        try {
            _foreseen->workers.emplace_back([foreseen = _foreseen.get(), font = _font.get()] { foreseen->Work(*font); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the draw bakes what none of them takes
        }
    }
}

bool GlInterfaceBatch::TakeForeseen(int key, std::span<const char32_t> characters, std::unique_ptr<GlyphAtlas>& atlas,
                                    std::string& error) {
    if (_foreseen == nullptr) {
        return false;
    }
    std::unique_lock<std::mutex> lock(_foreseen->mutex);
    std::deque<Foreseen::Bake>& bakes = _foreseen->bakes;
    const auto found = std::find_if(bakes.begin(), bakes.end(), [&](const Foreseen::Bake& bake) {
        return bake.key == key && bake.stage != Foreseen::Stage::Left &&
               std::equal(bake.characters.begin(), bake.characters.end(), characters.begin(), characters.end());
    });
    if (found == bakes.end()) {
        return false;
    }
    ++_foreseenBakes;
    _foreseen->baked.wait(lock, [&found] { return found->stage != Foreseen::Stage::Baking; });
    const bool baked = found->stage == Foreseen::Stage::Baked;
    if (baked) {
        atlas = std::move(found->atlas);
        error = std::move(found->error);
    }
    found->stage = Foreseen::Stage::Left;  // taken, or for the caller to bake
    found->atlas.reset();
    return baked;
}

bool GlInterfaceBatch::Keep(BakedAtlas& baked, GlyphAtlas& atlas, std::string* error) {
    const void* key = PlacedKey(baked, 1);
    const GlInterfaceAtlas::Block* block =
        _pictures->Place(key, 0, atlas.Width(), atlas.Height(), atlas.Coverage(), GlInterfaceAtlas::Format::Coverage);
    TextureHandle texture;
    if (block == nullptr) {
        texture = _textures.UploadCoverage(atlas.Width(), atlas.Height(), atlas.Coverage(), error);
        if (!texture) {
            return false;
        }
    }
    if (baked.block) {
        _pictures->Release(PlacedKey(baked, 0));
    }
    if (baked.texture) {
        _retired.push_back(baked.texture);
    }
    ++baked.generation;
    baked.roomMade = _pictures->RoomMade();
    baked.block = block != nullptr ? std::optional<GlInterfaceAtlas::Block>(*block) : std::nullopt;
    baked.texture = texture;
    atlas.ReleaseCoverage();  // the GL texture holds it; a re-bake starts from the font
    return true;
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
    std::string error;
    if (!Rebake(baked, &error)) {
        BackendLog(BackendLogLevel::Warning, "[GlRenderer] Caractères ajoutés au texte de " +
                                                 std::to_string(baked.atlas->PixelSize()) + " px impossibles : " + error);
        // the characters stay drawn as the replacement mark
    }
}

std::vector<char32_t> GlInterfaceBatch::CharactersOf(bool display, const std::vector<char32_t>& extra) {
    std::vector<char32_t> characters;
    if (!display) {
        const std::span<const char32_t> standard = GlyphAtlas::InterfaceCharacters();
        characters.assign(standard.begin(), standard.end());
    }
    characters.insert(characters.end(), extra.begin(), extra.end());
    return characters;
}

bool GlInterfaceBatch::Rebake(BakedAtlas& baked, std::string* error) {
    const std::vector<char32_t> characters = CharactersOf(baked.display, baked.extra);
    std::unique_ptr<GlyphAtlas> atlas;
    std::string foreseenError;
    if (TakeForeseen(baked.atlas->PixelSize(), characters, atlas, foreseenError)) {
        if (error != nullptr) {
            *error = std::move(foreseenError);
        }
    } else {
        atlas = GlyphAtlas::Bake(*_font, baked.atlas->PixelSize(), characters, error);
    }
    if (!atlas || !Keep(baked, *atlas, error)) {
        return false;
    }
    baked.atlas = std::move(atlas);
    return true;
}

const void* GlInterfaceBatch::PlacedKey(const BakedAtlas& baked, int ahead) {
    // Two keys by turns, so that a new bake never lands where quads of this frame read the old one.
    return reinterpret_cast<const char*>(&baked) + ((baked.generation + ahead + 1) & 1);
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
    // In a shared page the glyph is white of its coverage's alpha, drawn as any picture.
    const glm::vec2 uvMin = baked.block ? baked.block->MapTexel(glm::vec2(glyph->atlasMin)) : glm::vec2(glyph->atlasMin) / atlasSize;
    const glm::vec2 uvMax = baked.block ? baked.block->MapTexel(glm::vec2(glyph->atlasMax)) : glm::vec2(glyph->atlasMax) / atlasSize;
    const std::uint32_t texture = baked.block ? baked.block->glName : _textures.GlName(baked.texture);
    Vertex topLeft{};
    topLeft.x = origin.x;
    topLeft.y = origin.y;
    topLeft.u = uvMin.x;
    topLeft.v = uvMin.y;
    topLeft.r = color.r;
    topLeft.g = color.g;
    topLeft.b = color.b;
    topLeft.a = color.a;
    topLeft.kind = baked.block ? KindImage : KindText;
    Vertex bottomRight = topLeft;
    bottomRight.x = origin.x + size.x;
    bottomRight.y = origin.y + size.y;
    bottomRight.u = uvMax.x;
    bottomRight.v = uvMax.y;
    if (turn == nullptr) {
        AddQuad(texture, topLeft, bottomRight);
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
    AddCorners(texture, corners);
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
    const std::optional<PixelRect>& current = _clips.back();
    const bool same = current.has_value() == clip.has_value() &&
                      (!clip || (current->x == clip->x && current->y == clip->y && current->width == clip->width &&
                                 current->height == clip->height));
    if (!same) {
        _clips.push_back(clip);
    }
}

void GlInterfaceBatch::Emit(const Quad& quad, const Vertex* corners) {
    if (_ranges.empty() || _ranges.back().texture != quad.texture || _ranges.back().kind != quad.kind ||
        _ranges.back().clip != quad.clip) {
        _ranges.push_back(Range{quad.texture, quad.kind, quad.clip, static_cast<int>(_drawn.size() / 4), 0});
    }
    _drawn.insert(_drawn.end(), corners, corners + 4);
    ++_ranges.back().quadCount;
}

void GlInterfaceBatch::GatherShown() {
    _drawn.clear();
    _ranges.clear();
    _lastHidden = 0;
    std::vector<glm::vec2>& scissors = _scissors;  // low and high of each clip's box
    scissors.clear();
    for (const std::optional<PixelRect>& clip : _clips) {
        glm::vec2 low(-1e30f);
        glm::vec2 high(1e30f);
        if (clip) {
            ScissorBox(*clip, low, high);
        }
        scissors.push_back(low);
        scissors.push_back(high);
    }
    struct Piece {
        glm::vec2 low, high;
    };
    std::array<Piece, MostPieces> pieces{};
    std::size_t above = 0;  // the first occluder recorded after the quad
    for (std::size_t index = 0; index < _quads.size(); ++index) {
        const Quad& quad = _quads[index];
        const Vertex* corners = &_vertices[index * 4];
        while (above < _occluders.size() && _occluders[above].quad <= static_cast<int>(index)) {
            ++above;
        }
        if (!_hideCovered || above == _occluders.size()) {
            Emit(quad, corners);
            continue;
        }
        // What shows of it: its part inside its clip, less every opaque area recorded after it. The
        // areas are exact (a pixel whose centre lies in one is painted by it), and so are the cuts.
        std::size_t count = 1;
        pieces[0] = {glm::max(quad.low, scissors[static_cast<std::size_t>(quad.clip) * 2]),
                     glm::min(quad.high, scissors[static_cast<std::size_t>(quad.clip) * 2 + 1])};
        if (!(pieces[0].high.x > pieces[0].low.x && pieces[0].high.y > pieces[0].low.y)) {
            count = 0;
        }
        for (std::size_t o = above; o < _occluders.size() && count > 0; ++o) {
            const Occluder& occluder = _occluders[o];
            for (std::size_t p = 0; p < count;) {
                const Piece piece = pieces[p];
                const glm::vec2 overlapLow = glm::max(piece.low, occluder.low);
                const glm::vec2 overlapHigh = glm::min(piece.high, occluder.high);
                if (!(overlapHigh.x > overlapLow.x && overlapHigh.y > overlapLow.y)) {
                    ++p;
                    continue;
                }
                Piece remains[4];
                std::size_t left = 0;
                if (piece.low.y < overlapLow.y) remains[left++] = {piece.low, {piece.high.x, overlapLow.y}};
                if (overlapHigh.y < piece.high.y) remains[left++] = {{piece.low.x, overlapHigh.y}, piece.high};
                if (piece.low.x < overlapLow.x) remains[left++] = {{piece.low.x, overlapLow.y}, {overlapLow.x, overlapHigh.y}};
                if (overlapHigh.x < piece.high.x) remains[left++] = {{overlapHigh.x, overlapLow.y}, {piece.high.x, overlapHigh.y}};
                if (count - 1 + left > pieces.size()) {
                    ++p;  // enough pieces: what is left of this one shows, as far as is known
                    continue;
                }
                pieces[p] = pieces[count - 1];
                --count;
                for (std::size_t r = 0; r < left; ++r) {
                    pieces[count++] = remains[r];
                }
            }
        }
        if (count == 0) {
            ++_lastHidden;  // outside its clip, or under what is drawn after it
            continue;
        }
        const glm::vec2 size = quad.high - quad.low;
        float shown = 0.0f;
        for (std::size_t p = 0; p < count; ++p) {
            shown += (pieces[p].high.x - pieces[p].low.x) * (pieces[p].high.y - pieces[p].low.y);
        }
        if (!quad.upright || quad.kind != static_cast<int>(KindImage) || size.x * size.y - shown < CutWorthy ||
            count > MostDrawnPieces) {
            Emit(quad, corners);
            continue;
        }
        const Vertex& topLeft = corners[0];
        const Vertex& bottomRight = corners[3];
        for (std::size_t p = 0; p < count; ++p) {
            const Piece& piece = pieces[p];
            const Vertex cut[4] = {Inside(topLeft, bottomRight, piece.low.x, piece.low.y),
                                   Inside(topLeft, bottomRight, piece.high.x, piece.low.y),
                                   Inside(topLeft, bottomRight, piece.low.x, piece.high.y),
                                   Inside(topLeft, bottomRight, piece.high.x, piece.high.y)};
            Emit(quad, cut);
        }
    }
}

void GlInterfaceBatch::Flush(int frameWidth, int frameHeight) {
    _lastDrawCalls = 0;
    _lastQuads = 0;
    _lastHidden = 0;
    // FNV-1a, eight bytes a step, over the vertices and the pictures of the quads.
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
    std::uint32_t picture = 0;
    for (const Quad& quad : _quads) {
        if (quad.texture != picture) {
            picture = quad.texture;
            mix(&picture, sizeof(picture));
        }
    }
    _lastDigest = digest;
    const auto forget = [this] {
        _vertices.clear();
        _quads.clear();
        _clips.resize(1);
        _occluders.clear();
        for (const TextureHandle texture : _retired) {
            _textures.Release(texture);
        }
        _retired.clear();
        _pictures->Recycle();
        if (_foreseen != nullptr) {
            _foreseen->Stop();
        }
    };
    if (_quads.empty() || frameWidth <= 0 || frameHeight <= 0) {
        forget();
        return;
    }
    GatherShown();
    const int quads = static_cast<int>(_drawn.size() / 4);
    _lastQuads = quads;
    if (quads == 0) {
        forget();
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
    const std::size_t bytes = _drawn.size() * sizeof(Vertex);
    if (_uploaded.size() != _drawn.size() || std::memcmp(_uploaded.data(), _drawn.data(), bytes) != 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _drawn.data(), GL_STREAM_DRAW);
        _uploaded.swap(_drawn);
    }

    for (const Program& program : _programs) {
        glUseProgram(program.program);
        glUniform2f(program.frameSize, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    }
    int kind = -1;
    int clip = -1;
    std::uint32_t bound = ~0u;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Range& range : _ranges) {
        if (range.clip != clip) {
            clip = range.clip;
            if (const std::optional<PixelRect>& box = _clips[static_cast<std::size_t>(clip)]) {
                glm::vec2 low;
                glm::vec2 high;
                ScissorBox(*box, low, high);
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(low.x), frameHeight - static_cast<GLint>(high.y),
                          static_cast<GLsizei>(high.x - low.x), static_cast<GLsizei>(high.y - low.y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (range.kind != kind) {
            kind = std::clamp(range.kind, 0, static_cast<int>(_programs.size()) - 1);
            glUseProgram(_programs[static_cast<std::size_t>(kind)].program);
        }
        const std::uint32_t texture = range.texture != 0 ? range.texture : _textures.GlName({});
        if (texture != bound && (range.kind != static_cast<int>(KindPanel) || bound == ~0u)) {
            glBindTexture(GL_TEXTURE_2D, texture);  // panels sample nothing: any picture will do
            bound = texture;
        }
        glDrawElements(GL_TRIANGLES, range.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(range.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++_lastDrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    forget();
}

}  // namespace Engine::Sdl
