// The interface's glyph atlases, one a text size, and the glyph quads drawn from them: each size is
// baked on first use (with the interface characters, or at a display size only the characters it
// draws), grown when a run draws characters it lacks, kept in the interface's shared pages (or a
// texture of its own when they are full) and baked again when its page was emptied to make room.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandle.h"
#include "engine/render/interface/InterfaceAtlas.h"
#include "engine/render/interface/GlyphBakesAhead.h"
#include "engine/render/interface/PlacedGlyph.h"
#include "engine/render/interface/TextExtent.h"

namespace Engine {
class IRenderDevice;
}  // namespace Engine

namespace Engine {

class FontFace;
class GlyphAtlas;
class InterfaceQuads;

class InterfaceGlyphs {
public:
    // font may be null: text then draws nothing.
    InterfaceGlyphs(IRenderDevice& device, InterfaceAtlas& pages, InterfaceQuads& quads,
                    std::unique_ptr<FontFace> font);
    ~InterfaceGlyphs();
    InterfaceGlyphs(const InterfaceGlyphs&) = delete;
    InterfaceGlyphs& operator=(const InterfaceGlyphs&) = delete;

    // See InterfaceBatch, which hands these on.
    float DrawText(std::string_view utf8, glm::vec2 baselineOrigin, float pixelSize, glm::vec4 color);
    void DrawGlyphs(std::span<const PlacedGlyph> glyphs, float pixelSize, float atlasPixelSize, const glm::mat2& turn);
    TextExtent MeasureText(std::string_view utf8, float pixelSize) const;
    const FontFace* Font() const { return _font.get(); }
    const GlyphAtlas* AtlasFor(float pixelSize);
    bool HasAtlasFor(float pixelSize) const;
    void Foresee(float pixelSize, std::span<const char32_t> wanted);
    void BakeForeseen();
    void SetBakingAhead(bool ahead) { _bakingAhead = ahead; }
    int ForeseenBakes() const { return _foreseenBakes; }
    // Once the frame's quads are drawn: the atlases replaced during it go, and bakes it did not take.
    void EndFrame();

private:
    struct BakedAtlas {
        std::unique_ptr<GlyphAtlas> atlas;
        std::optional<InterfaceAtlas::Block> block;  // where it lies in the shared pages,
        TextureHandle texture;                       // or its own texture when they had no room
        int generation = 0;                          // bakes so far
        int roomMade = 0;                            // the pages' RoomMade() when it was last kept
        std::vector<char32_t> extra;                 // characters beyond the interface set, baked in when first drawn
        bool display = false;                        // a display size: only `extra` is baked (see BakedFor)
    };

    // What an atlas holding `extra` bakes: the interface set (unless a display size) then `extra`,
    // in that order, the same for a rebake and a bake foreseen for it, which are matched by it.
    static std::vector<char32_t> CharactersOf(bool display, const std::vector<char32_t>& extra);
    // What a size's first bake holds: the interface characters, or at a display size the wanted
    // ones (and what spaces and missing characters need), into `display` and `extra`.
    void FirstCharacters(int key, std::span<const char32_t> wanted, bool& display, std::vector<char32_t>& extra) const;
    // Whether drawing `codepoint` makes Cover bake it into an atlas holding what `display` and
    // `extra` say (and, once baked, what `atlas` holds).
    bool Adds(char32_t codepoint, const GlyphAtlas* atlas, bool display, const std::vector<char32_t>& extra) const;
    // The bake done ahead of a size's atlas with exactly `characters`; false when there is none
    // to take: the atlas is then baked here.
    bool TakeForeseen(int key, std::span<const char32_t> characters, std::unique_ptr<GlyphAtlas>& atlas,
                      std::string& error);
    // The atlas of a size, baked on first use with the interface characters; a display size
    // (titles) is baked with the characters of `wanted` only, and grows as others are drawn.
    BakedAtlas* BakedFor(float pixelSize, std::span<const char32_t> wanted = {});
    // Bakes into the atlas the characters of `codepoints` that the font has and the atlas lacks
    // (icons drawn with symbols, say). The old atlas texture lives until EndFrame, since quads of
    // this frame may still use it.
    void Cover(BakedAtlas& baked, const std::vector<char32_t>& codepoints);
    // Puts a bake of `baked` in the shared pages (or a texture of its own) in place of the last one;
    // false with a reason when neither takes it.
    bool Keep(BakedAtlas& baked, GlyphAtlas& atlas, std::string* error);
    // Bakes the atlas again with the characters it holds and keeps it (Keep).
    bool Rebake(BakedAtlas& baked, std::string* error);
    // The key its last bake lies under in the shared pages (ahead 0), or the next one's (ahead 1).
    static const void* PlacedKey(const BakedAtlas& baked, int ahead);
    void PlaceGlyph(const BakedAtlas& baked, char32_t codepoint, glm::vec2 pen, float scale, glm::vec4 color,
                    const glm::mat2* turn = nullptr);

    IRenderDevice& _device;
    InterfaceAtlas& _pages;
    InterfaceQuads& _quads;
    std::unique_ptr<FontFace> _font;
    std::map<int, BakedAtlas> _atlases;
    std::vector<TextureHandle> _retired;  // replaced atlases, released at EndFrame
    std::vector<char32_t> _wanted;        // scratch for Cover
    GlyphBakesAhead _ahead;               // this frame's, until EndFrame; reads _font
    bool _bakingAhead = true;
    int _foreseenBakes = 0;
};

}  // namespace Engine
