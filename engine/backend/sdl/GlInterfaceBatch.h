// The interface's 2D drawing, batched per texture and drawn over the scene at the end of the frame:
// rounded panels with borders (signed distance in the fragment shader), images with horizontal fill,
// and coloured text from glyph atlases baked at the exact pixel size asked for. Pixels, y down.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <array>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/BackendHandle.h"
#include "engine/backend/sdl/GlInterfaceAtlas.h"
#include "engine/render/interface/ImageFill.h"
#include "engine/render/interface/PanelStyle.h"
#include "engine/backend/sdl/PixelRect.h"
#include "engine/render/interface/PlacedGlyph.h"
#include "engine/render/interface/TextExtent.h"

namespace Engine::Sdl {

class FontFace;
class GlProgramCache;
class GlTextureStore;
class GlyphAtlas;

class GlInterfaceBatch {
public:
    // Null with a reason when the shader does not build. font may be null: text then draws nothing.
    // The programs come from (and go to) `programs`.
    static std::unique_ptr<GlInterfaceBatch> Create(GlTextureStore& textures, GlProgramCache& programs,
                                                    std::unique_ptr<FontFace> font, std::string* error);
    ~GlInterfaceBatch();
    GlInterfaceBatch(const GlInterfaceBatch&) = delete;
    GlInterfaceBatch& operator=(const GlInterfaceBatch&) = delete;

    void DrawPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill = {});
    // No texture draws a plain colour rectangle. uvRect is (u0, v0, u1, v1), (0, 0) the image's top-left.
    // opaqueArea: where the caller knows this picture paints every pixel wholly opaque (its colour,
    // its picture and what filtering reads of it there). What was recorded before it and lies wholly
    // within that area is then not drawn, and a large picture partly under it is cut to what shows.
    void DrawImage(const PixelRect& rect, TextureHandle texture, glm::vec4 color, ImageFill fill = {},
                   glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f}, std::optional<PixelRect> opaqueArea = std::nullopt);
    // A picture on any four corners (a turned or mirrored widget): top-left, top-right, bottom-left,
    // bottom-right in pixels, each taking the matching corner of uvRect.
    void DrawImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                       glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f});
    // One run of text laid out here: lines split at '\n', kerned, the first baseline at baselineOrigin.
    // Returns the pen's x after the last character.
    float DrawText(std::string_view utf8, glm::vec2 baselineOrigin, float pixelSize, glm::vec4 color);
    // Characters placed by the engine's own text layout, all of one size. atlasPixelSize > 0 draws
    // them from the atlas of that size, scaled: a label growing or shrinking for a moment (a panel
    // scaling in) then bakes no atlas for each size it passes through. `turn` (pixel space, y down)
    // turns each character about its pen: the characters of a turned label follow its baseline.
    void DrawGlyphs(std::span<const PlacedGlyph> glyphs, float pixelSize, float atlasPixelSize = 0.0f,
                    const glm::mat2& turn = glm::mat2(1.0f));
    // What DrawText would cover.
    TextExtent MeasureText(std::string_view utf8, float pixelSize) const;

    // Limits what follows to a rectangle (scroll frames); nullopt lifts the limit.
    void SetClip(std::optional<PixelRect> clip);

    // The shared pages the interface's pictures and glyphs are packed into.
    GlInterfaceAtlas& Pictures() { return *_pictures; }

    bool HasFont() const { return _font != nullptr; }
    const FontFace* Font() const { return _font.get(); }
    // The atlas used for a pixel size, baked on first use; null without a font. At a display size
    // (48 px and up) it holds only the characters drawn at that size so far.
    const GlyphAtlas* AtlasFor(float pixelSize);
    // Whether a pixel size was met before: its atlas is baked, or it failed and is not tried again.
    bool HasAtlasFor(float pixelSize) const;
    // The runs of glyphs a frame is about to draw, told in draw order before any is drawn, each
    // with its size and characters as DrawGlyphs will get them: the bakes they will make the draw
    // do (a new size's atlas, and its atlas again for each run that adds characters) are foreseen.
    void Foresee(float pixelSize, std::span<const char32_t> wanted);
    // Starts the foreseen bakes side by side on worker threads (the CPU part only; a lone bake is
    // left to the draw) and returns: the frame goes on drawing meanwhile. When the draw needs a
    // bake it takes the one foreseen with exactly its characters (waiting for it, or baking it
    // there if no worker has begun it) and places it as it would have placed its own: the shared
    // pages and the picture are those of baking one by one, and a failure is logged then. Bakes
    // the frame does not take are dropped at the flush, where the workers end.
    void BakeForeseen();
    // Whether BakeForeseen bakes at all (on unless a test compares with baking one by one).
    void SetBakingAhead(bool ahead) { _bakingAhead = ahead; }
    // Bakes the draw found foreseen (a size's first, or again with more characters), since the
    // batch was made: done by a worker, or by the draw itself when no worker had begun it.
    int ForeseenBakes() const { return _foreseenBakes; }

    // Draws everything recorded since the last flush, then forgets it. The renderer calls it.
    void Flush(int frameWidth, int frameHeight);
    int QuadCount() const { return static_cast<int>(_quads.size()); }
    int LastFlushDrawCalls() const { return _lastDrawCalls; }
    // The quads the last flush sent (the pieces of cut ones counted), and how many of those recorded
    // it left out whole, under opaque ones recorded after them or outside their clip.
    int LastFlushQuads() const { return _lastQuads; }
    int LastFlushHiddenQuads() const { return _lastHidden; }
    // Whether what lies under an opaque area is left out (on unless a test compares).
    void SetHidingCovered(bool hide) { _hideCovered = hide; }
    // A digest of everything the last flush drew (places, colours, pictures): equal from one frame
    // to the next when the interface stood still.
    std::uint64_t LastFlushDigest() const { return _lastDigest; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY, halfWidth, halfHeight;
        float radius, border, kind, unused;
        float borderR, borderG, borderB, borderA;
    };
    struct Quad {
        std::uint32_t texture = 0;
        int kind = 0;      // picture, glyphs or panel (one program each)
        int clip = 0;      // in _clips
        bool upright = false;  // a plain rectangle whose attributes run along x and y: may be cut
        glm::vec2 low{0.0f};   // its bounds, pixels
        glm::vec2 high{0.0f};
    };
    struct Occluder {
        int quad = 0;  // what it hides was recorded before this quad
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
    };
    struct Range {
        std::uint32_t texture = 0;
        int kind = 0;
        int clip = 0;
        int firstQuad = 0;
        int quadCount = 0;
    };
    struct BakedAtlas {
        std::unique_ptr<GlyphAtlas> atlas;
        std::optional<GlInterfaceAtlas::Block> block;  // where it lies in the shared pages,
        TextureHandle texture;                         // or its own texture when they had no room
        int generation = 0;  // bakes so far
        int roomMade = 0;    // the pages' RoomMade() when it was last kept
        std::vector<char32_t> extra;  // characters beyond the interface set, baked in when first drawn
        bool display = false;         // a display size: only `extra` is baked (see BakedFor)
    };

    struct Foreseen;  // the bakes asked for ahead, and their workers

    // What an atlas holding `extra` bakes: the interface set (unless a display size) then `extra`,
    // in that order, the same for a rebake and a bake foreseen for it, which are matched by it.
    static std::vector<char32_t> CharactersOf(bool display, const std::vector<char32_t>& extra);

    GlInterfaceBatch(GlTextureStore& textures, std::unique_ptr<FontFace> font);
    // What a size's first bake holds: the interface characters, or at a display size the wanted
    // ones (and what spaces and missing characters need), into `display` and `extra`.
    void FirstCharacters(int key, std::span<const char32_t> wanted, bool& display, std::vector<char32_t>& extra) const;
    // Whether drawing `codepoint` makes Cover bake it into an atlas holding what `display` and
    // `extra` say (and, once baked, what `atlas` holds).
    bool Adds(char32_t codepoint, const GlyphAtlas* atlas, bool display, const std::vector<char32_t>& extra) const;
    // The bake done ahead of a size's atlas with exactly `characters` (waited for if a worker is at
    // it): its result and error into `atlas` and `error`. False when none was foreseen, none has
    // begun, or a worker could not finish it: the atlas is then baked here.
    bool TakeForeseen(int key, std::span<const char32_t> characters, std::unique_ptr<GlyphAtlas>& atlas,
                      std::string& error);
    // The atlas of a size, baked on first use with the interface characters; a display size
    // (titles) is baked with the characters of `wanted` only, and grows as others are drawn.
    BakedAtlas* BakedFor(float pixelSize, std::span<const char32_t> wanted = {});
    // Bakes into the atlas the characters of `codepoints` that the font has and the atlas lacks
    // (icons drawn with symbols, say). The old atlas texture lives until the next flush, since
    // quads of this frame may still use it.
    void Cover(BakedAtlas& baked, const std::vector<char32_t>& codepoints);
    // Puts a bake of `baked` in the shared pages (or a texture of its own) in place of the last one;
    // false with a reason when neither takes it.
    bool Keep(BakedAtlas& baked, GlyphAtlas& atlas, std::string* error);
    // Bakes the atlas again with the characters it holds and keeps it (Keep).
    bool Rebake(BakedAtlas& baked, std::string* error);
    // The key its last bake lies under in the shared pages (ahead 0), or the next one's (ahead 1).
    static const void* PlacedKey(const BakedAtlas& baked, int ahead);
    // The GL name a picture is drawn from; plain colour (no texture) reads the white of a shared page,
    // its coordinates set there.
    std::uint32_t PictureName(TextureHandle texture, glm::vec4& uvRect) const;
    void AddQuad(std::uint32_t texture, const Vertex& topLeft, const Vertex& bottomRight);
    // Four vertices in AddQuad's order: top-left, top-right, bottom-left, bottom-right.
    void AddCorners(std::uint32_t texture, const std::array<Vertex, 4>& corners, bool upright = false);
    // The recorded quads that show, into _drawn and _ranges: those wholly under a later occluder or
    // outside their clip left out, the large ones partly under one cut to what shows.
    void GatherShown();
    void Emit(const Quad& quad, const Vertex* corners);
    void PlaceGlyph(const BakedAtlas& baked, char32_t codepoint, glm::vec2 pen, float scale, glm::vec4 color,
                    const glm::mat2* turn = nullptr);

    GlTextureStore& _textures;
    std::unique_ptr<FontFace> _font;
    std::unique_ptr<GlInterfaceAtlas> _pictures;
    std::map<int, BakedAtlas> _atlases;
    std::vector<Vertex> _vertices;  // four a quad, as recorded
    std::vector<Quad> _quads;
    std::vector<std::optional<PixelRect>> _clips{std::nullopt};  // the first: none
    std::vector<Occluder> _occluders;
    std::vector<glm::vec2> _scissors;  // scratch for GatherShown
    std::vector<Vertex> _drawn;     // what this flush sends
    std::vector<Vertex> _uploaded;  // what the vertex buffer holds
    std::vector<Range> _ranges;
    std::vector<TextureHandle> _retired;  // replaced atlases, released after the next flush
    std::vector<char32_t> _wanted;        // scratch for Cover
    std::unique_ptr<Foreseen> _foreseen;  // this frame's, until its flush
    bool _bakingAhead = true;
    int _foreseenBakes = 0;
    struct Program {
        std::uint32_t program = 0;
        int frameSize = -1;
    };
    std::array<Program, 3> _programs;  // by kind of quad
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::uint32_t _indexBuffer = 0;
    int _indexedQuads = 0;
    int _lastDrawCalls = 0;
    int _lastQuads = 0;
    int _lastHidden = 0;
    bool _hideCovered = true;
    std::uint64_t _lastDigest = 0;
};

}  // namespace Engine::Sdl
