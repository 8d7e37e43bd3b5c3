// Bakes the interface's glyph atlases and places glyph quads from them.
#include "engine/render/interface/InterfaceGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <thread>

#include <glm/glm.hpp>

#include "engine/platform/BackendLog.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/interface/FontFace.h"
#include "engine/render/interface/GlyphAtlas.h"
#include "engine/render/interface/InterfaceQuads.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

int AtlasKey(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256); }

// Worker threads baking a frame's new text sizes.
constexpr std::size_t MostBakers = 4;

// From this size up text is a title of a few words: baking the whole interface set there would
// take milliseconds and megabytes for a handful of characters.
constexpr int DisplaySize = 48;

}  // namespace

InterfaceGlyphs::InterfaceGlyphs(IRenderDevice& device, InterfaceAtlas& pages, InterfaceQuads& quads,
                                 std::unique_ptr<FontFace> font)
    : _device(device), _pages(pages), _quads(quads), _font(std::move(font)) {}

InterfaceGlyphs::~InterfaceGlyphs() {
    _ahead.Stop();  // the workers read the font
    for (auto& [size, baked] : _atlases) {
        _device.ReleaseTexture(baked.texture);
    }
    for (const TextureHandle texture : _retired) {
        _device.ReleaseTexture(texture);
    }
}

void InterfaceGlyphs::EndFrame() {
    for (const TextureHandle texture : _retired) {
        _device.ReleaseTexture(texture);
    }
    _retired.clear();
    _ahead.Stop();
}

InterfaceGlyphs::BakedAtlas* InterfaceGlyphs::BakedFor(float pixelSize, std::span<const char32_t> wanted) {
    if (_font == nullptr || !(pixelSize > 0.0f)) {
        return nullptr;
    }
    const int key = AtlasKey(pixelSize);
    const auto found = _atlases.find(key);
    if (found != _atlases.end()) {
        BakedAtlas& baked = found->second;
        const InterfaceAtlas::Block* placed = baked.block ? _pages.Find(PlacedKey(baked, 0), 0) : nullptr;
        if (placed != nullptr) {
            baked.block = *placed;  // a page that grew holds it under a new GL name and size
        } else if (baked.atlas && (baked.block || baked.roomMade != _pages.RoomMade())) {
            // Its page was emptied to make room, or it was left on a texture of its own while the
            // pages were full and room has been made since: baked and placed again.
            std::string error;
            if (!Rebake(baked, &error)) {
                BackendLog(BackendLogLevel::Error,
                           "[GlRenderer] Texte de " + std::to_string(key) + " px impossible : " + error);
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
        BackendLog(BackendLogLevel::Error,
                   "[GlRenderer] Texte de " + std::to_string(key) + " px impossible : " + error);
    }
    return stored.atlas ? &stored : nullptr;
}

void InterfaceGlyphs::FirstCharacters(int key, std::span<const char32_t> wanted, bool& display,
                                      std::vector<char32_t>& extra) const {
    display = key >= DisplaySize;
    extra.clear();
    if (!display) {
        return;
    }
    extra = {U' ', U'\uFFFD', U'?'};  // the space's advance, and what a missing character is drawn as
    for (const char32_t codepoint : wanted) {
        if (codepoint > U' ' && _font->HasGlyph(codepoint) &&
            std::find(extra.begin(), extra.end(), codepoint) == extra.end()) {
            extra.push_back(codepoint);
        }
    }
}

bool InterfaceGlyphs::HasAtlasFor(float pixelSize) const {
    return _font != nullptr && pixelSize > 0.0f && _atlases.contains(AtlasKey(pixelSize));
}

bool InterfaceGlyphs::Adds(char32_t codepoint, const GlyphAtlas* atlas, bool display,
                           const std::vector<char32_t>& extra) const {
    if (codepoint <= U' ' || std::find(extra.begin(), extra.end(), codepoint) != extra.end()) {
        return false;
    }
    const bool baked =
        atlas != nullptr ? atlas->Find(codepoint) != nullptr : !display && GlyphAtlas::IsInterfaceCharacter(codepoint);
    return !baked && _font->HasGlyph(codepoint);
}

void InterfaceGlyphs::Foresee(float pixelSize, std::span<const char32_t> wanted) {
    if (_font == nullptr || !(pixelSize > 0.0f) || wanted.empty()) {
        return;
    }
    const int key = AtlasKey(pixelSize);
    GlyphBakesAhead::Holding* holding = nullptr;
    for (GlyphBakesAhead::Holding& held : _ahead.Holdings()) {
        if (held.key == key) {
            holding = &held;
        }
    }
    const auto bake = [this, key](const GlyphBakesAhead::Holding& held) {
        _ahead.Add(key, CharactersOf(held.display, held.extra));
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
        holding = &_ahead.Holdings().emplace_back();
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

void InterfaceGlyphs::BakeForeseen() {
    // The main thread goes on with the frame, and bakes a size itself if the draw meets it first.
    // A few workers are enough for a screen's atlases (a millisecond or two each), and each thread
    // more costs the main thread a fraction of a millisecond to start at the first frame.
    // Runs every frame: the processors are counted (a read of the system's files on a phone) only
    // when there are bakes to share.
    if (_font == nullptr) {
        return;
    }
    std::size_t workers = 0;
    if (_bakingAhead && _ahead.WouldStart()) {
        const unsigned hardware = std::max(2u, std::thread::hardware_concurrency());
        workers = std::min<std::size_t>(hardware - 1, MostBakers);
    }
    _ahead.Start(*_font, workers);
}

bool InterfaceGlyphs::TakeForeseen(int key, std::span<const char32_t> characters, std::unique_ptr<GlyphAtlas>& atlas,
                                   std::string& error) {
    const GlyphBakesAhead::Taken taken = _ahead.Take(key, characters, atlas, error);
    if (taken != GlyphBakesAhead::Taken::None) {
        ++_foreseenBakes;
    }
    return taken == GlyphBakesAhead::Taken::Baked;
}

bool InterfaceGlyphs::Keep(BakedAtlas& baked, GlyphAtlas& atlas, std::string* error) {
    const void* key = PlacedKey(baked, 1);
    const InterfaceAtlas::Block* block =
        _pages.Place(key, 0, atlas.Width(), atlas.Height(), atlas.Coverage(), InterfaceAtlas::Format::Coverage);
    TextureHandle texture;
    if (block == nullptr) {
        texture = _device.UploadCoverage(atlas.Width(), atlas.Height(), atlas.Coverage(), error);
        if (!texture) {
            return false;
        }
    }
    if (baked.block) {
        _pages.Release(PlacedKey(baked, 0));
    }
    if (baked.texture) {
        _retired.push_back(baked.texture);
    }
    ++baked.generation;
    baked.roomMade = _pages.RoomMade();
    baked.block = block != nullptr ? std::optional<InterfaceAtlas::Block>(*block) : std::nullopt;
    baked.texture = texture;
    atlas.ReleaseCoverage();  // the GL texture holds it; a re-bake starts from the font
    return true;
}

void InterfaceGlyphs::Cover(BakedAtlas& baked, const std::vector<char32_t>& codepoints) {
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
                                                 std::to_string(baked.atlas->PixelSize()) +
                                                 " px impossibles : " + error);
        // the characters stay drawn as the replacement mark
    }
}

std::vector<char32_t> InterfaceGlyphs::CharactersOf(bool display, const std::vector<char32_t>& extra) {
    std::vector<char32_t> characters;
    if (!display) {
        const std::span<const char32_t> standard = GlyphAtlas::InterfaceCharacters();
        characters.assign(standard.begin(), standard.end());
    }
    characters.insert(characters.end(), extra.begin(), extra.end());
    return characters;
}

bool InterfaceGlyphs::Rebake(BakedAtlas& baked, std::string* error) {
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

const void* InterfaceGlyphs::PlacedKey(const BakedAtlas& baked, int ahead) {
    // Two keys by turns, so that a new bake never lands where quads of this frame read the old one.
    return reinterpret_cast<const char*>(&baked) + ((baked.generation + ahead + 1) & 1);
}

const GlyphAtlas* InterfaceGlyphs::AtlasFor(float pixelSize) {
    BakedAtlas* baked = BakedFor(pixelSize);
    return baked != nullptr ? baked->atlas.get() : nullptr;
}

void InterfaceGlyphs::PlaceGlyph(const BakedAtlas& baked, char32_t codepoint, glm::vec2 pen, float scale,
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
    const glm::vec2 uvMin =
        baked.block ? baked.block->MapTexel(glm::vec2(glyph->atlasMin)) : glm::vec2(glyph->atlasMin) / atlasSize;
    const glm::vec2 uvMax =
        baked.block ? baked.block->MapTexel(glm::vec2(glyph->atlasMax)) : glm::vec2(glyph->atlasMax) / atlasSize;
    const TextureHandle texture = baked.block ? baked.block->page : baked.texture;
    const glm::vec2 pin(std::round(pen.x), std::round(pen.y));
    _quads.AddGlyph(texture, baked.block ? InterfaceQuadKind::Picture : InterfaceQuadKind::Glyphs, origin, size, uvMin,
                    uvMax, color, turn, pin);
}

float InterfaceGlyphs::DrawText(std::string_view utf8, glm::vec2 baselineOrigin, float pixelSize, glm::vec4 color) {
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

void InterfaceGlyphs::DrawGlyphs(std::span<const PlacedGlyph> glyphs, float pixelSize, float atlasPixelSize,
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

TextExtent InterfaceGlyphs::MeasureText(std::string_view utf8, float pixelSize) const {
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

}  // namespace Engine
