// Packs the interface characters into one coverage texture with stb_truetype.
#include "engine/render/interface/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <stb_truetype.h>

#include "engine/render/interface/FontFace.h"

namespace Engine {

namespace {

// Rasterises a font's characters at one pixel size into a single-channel image and remembers where
// each one landed. Bake keeps the characters the face has, packs them into an image that doubles
// until all fit, cuts the empty rows at the bottom and copies the packer's boxes into the glyph
// map that Find and FindOrFallback read. The interface's own character list is built on first use
// and kept for the rest of the program, so the span handed out stays valid.
std::vector<char32_t> MakeInterfaceCharacters() {
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        characters.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {  // Latin-1: accents, « » · ° and the no-break space
        characters.push_back(c);
    }
    const char32_t extras[] = {
        U'\u0152', U'\u0153', U'\u0178',  // Œ œ Ÿ
        U'\u1D49',                        // ᵉ (1ᵉʳ, 2ᵉ)
        U'\u02B3',                        // ʳ
        U'\u2009', U'\u202F',             // thin and narrow no-break spaces (before ! ? : ;)
        U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D',
        U'\u2022', U'\u2026', U'\u20AC', U'\u2212', U'\u00D7',  // € − ×
        U'\u2190', U'\u2191', U'\u2192', U'\u2193',             // arrows
        U'\u2605', U'\u2606', U'\u2665', U'\u2713',             // ★ ☆ ♥ ✓
        U'\uFFFD',
    };
    for (char32_t c : extras) {
        // Keeps each character single: U+00D7, for one, is already in by the Latin-1 range.
        if (std::find(characters.begin(), characters.end(), c) == characters.end()) {
            characters.push_back(c);
        }
    }
    return characters;
}

// Rounds up to a power of two, from 64: 10 gives 64, 65 gives 128 and 128 stays 128.
int NextPowerOfTwo(int value) {
    int result = 64;
    while (result < value) {
        result *= 2;
    }
    return result;
}

}  // namespace

std::span<const char32_t> GlyphAtlas::InterfaceCharacters() {
    static const std::vector<char32_t> characters = MakeInterfaceCharacters();
    return characters;
}

bool GlyphAtlas::IsInterfaceCharacter(char32_t codepoint) {
    // The two calls return separate spans, but both view the same static vector, so begin and end
    // belong together.
    static const std::unordered_set<char32_t> characters(InterfaceCharacters().begin(), InterfaceCharacters().end());
    return characters.contains(codepoint);
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Bake(const FontFace& face, int pixelSize, std::span<const char32_t> characters,
                                             std::string* error) {
    const auto fail = [error](std::string text) -> std::unique_ptr<GlyphAtlas> {
        if (error != nullptr) {
            *error = std::move(text);
        }
        return nullptr;
    };
    if (pixelSize < 4 || pixelSize > 256) {
        return fail("taille de police hors de 4..256 pixels : " + std::to_string(pixelSize));
    }
    std::vector<int> codepoints;
    codepoints.reserve(characters.size());
    for (char32_t c : characters) {
        // Absent characters would each be packed as the missing-glyph box and then be found by
        // Find, which would defeat the fallback. Duplicates would take room in the atlas for
        // nothing.
        if (face.HasGlyph(c) &&
            std::find(codepoints.begin(), codepoints.end(), static_cast<int>(c)) == codepoints.end()) {
            codepoints.push_back(static_cast<int>(c));
        }
    }
    if (codepoints.empty()) {
        return fail("la police n'a aucun des caractères demandés");
    }

    // Start from the area the glyphs need and grow until everything fits.
    const double cell = pixelSize * 1.25 + 2.0;
    // The side of a square holding one cell per character: at 24 pixels a cell is 32, so 220
    // characters need about 475, rounded up to 512.
    int width =
        NextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(cell * cell * static_cast<double>(codepoints.size())))));
    int height = width;
    std::vector<stbtt_packedchar> packed(codepoints.size());
    std::vector<std::uint8_t> pixels;
    for (;;) {
        // Cleared and resized on each attempt, since a failed one may leave glyphs laid out for
        // the old dimensions.
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        // A stride of 0 means rows follow each other without gaps, and the padding of 1 keeps a
        // blank texel between glyphs so that filtering does not mix neighbours.
        if (stbtt_PackBegin(&context, pixels.data(), width, height, 0, 1, nullptr) == 0) {
            return fail("atlas de glyphes impossible à préparer");
        }
        stbtt_PackSetOversampling(&context, 1, 1);
        stbtt_pack_range range{};
        // STBTT_POINT_SIZE makes the size an em size, as in FontFace::ScaleFor; a plain number
        // would be taken as the height from ascent to descent, and the glyphs would not match the
        // face's metrics.
        range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        // The packer fills this in the order of codepoints, which the loop at the end relies on to
        // pair packed[i] with codepoints[i].
        range.chardata_for_range = packed.data();
        const int fitted = stbtt_PackFontRanges(&context, face.Bytes(), 0, &range, 1);
        stbtt_PackEnd(&context);
        // Zero means at least one glyph found no room, so the whole set is packed again in a
        // larger image.
        if (fitted != 0) {
            break;
        }
        if (width >= 4096 && height >= 4096) {
            return fail("les glyphes ne tiennent pas dans un atlas de 4096 × 4096");
        }
        // Doubles one side at a time, width first: 512 × 512, then 1024 × 512, then 1024 × 1024.
        if (height < width) {
            height *= 2;
        } else {
            width *= 2;
        }
    }

    // The packer fills rows from the top and the first guess is generous: the rows under the lowest
    // glyph (all but one, which keeps the blank the filtering reads below it) are cut, often most
    // of the atlas, so that the texture holds only what is drawn.
    int usedRows = 0;
    for (const stbtt_packedchar& p : packed) {
        // y1 is exclusive, so the largest one is the number of rows in use.
        usedRows = std::max(usedRows, static_cast<int>(p.y1));
    }
    height = std::min(height, usedRows + 1);
    // Rows are stored from the top, so shortening the vector drops the bottom ones and moves
    // nothing. This holds only because the width is unchanged. With glyphs down to row 300 of 512,
    // 301 rows stay.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    pixels.shrink_to_fit();

    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    atlas->_pixelSize = pixelSize;
    atlas->_width = width;
    atlas->_height = height;
    atlas->_coverage = std::move(pixels);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph glyph;
        glyph.atlasMin = {p.x0, p.y0};
        glyph.atlasMax = {p.x1, p.y1};
        glyph.offset = {p.xoff, p.yoff};
        glyph.advance = p.xadvance;
        atlas->_glyphs.emplace(static_cast<char32_t>(codepoints[i]), glyph);
    }
    return atlas;
}

// The pointer stays good as long as the atlas lives: the map is not changed after Bake, and
// ReleaseCoverage frees only the pixels.
const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) const {
    const auto found = _glyphs.find(codepoint);
    return found == _glyphs.end() ? nullptr : &found->second;
}

const GlyphAtlas::Glyph* GlyphAtlas::FindOrFallback(char32_t codepoint) const {
    for (char32_t candidate : {codepoint, U'\uFFFD', U'?'}) {
        if (const Glyph* glyph = Find(candidate)) {
            return glyph;
        }
    }
    return nullptr;
}

}  // namespace Engine
