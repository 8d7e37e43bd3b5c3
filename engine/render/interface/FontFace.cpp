// Font loading and metrics through stb_truetype.
#include "engine/render/interface/FontFace.h"

#include "engine/ui/FontFileCache.h"

#include <stb_truetype.h>

namespace Engine {

// Keeps a font file's bytes together with stb_truetype's parsed view of them, and answers
// questions of measure by scaling font units to pixels. Load and FromBytes both end in FromShared,
// which either returns a face ready for use or null. The parsed view points into the bytes instead
// of copying them, so one face owns both. Each pixel measure goes through ScaleFor, so all agree
// on what a size means.
std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string* error) {
    FontFileCache::Bytes bytes = FontFileCache::Read(path);
    if (bytes == nullptr) {
        if (error != nullptr) {
            *error = "police introuvable : " + path;
        }
        return nullptr;
    }
    return FromShared(std::move(bytes), error);
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> bytes, std::string* error) {
    return FromShared(std::make_shared<const std::vector<unsigned char>>(std::move(bytes)), error);
}

std::unique_ptr<FontFace> FontFace::FromShared(std::shared_ptr<const std::vector<unsigned char>> bytes,
                                               std::string* error) {
    std::unique_ptr<FontFace> face(new FontFace());
    face->_bytes = std::move(bytes);
    face->_info = std::make_unique<stbtt_fontinfo>();
    const std::vector<unsigned char>& data = *face->_bytes;
    // stb_truetype is given no length, so data too short for its header is turned away before the
    // call; -1 then takes the failure path below. Index 0 picks the first font of a collection.
    const int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || stbtt_InitFont(face->_info.get(), data.data(), offset) == 0) {
        if (error != nullptr) {
            *error = "ce fichier n'est pas une police TrueType lisible";
        }
        return nullptr;
    }
    return face;
}

// Defined here because deleting stbtt_fontinfo needs the complete type, which the header only
// declares.
FontFace::~FontFace() = default;

bool FontFace::HasGlyph(char32_t codepoint) const {
    // Glyph index 0 is the font's missing-glyph box, so it means the character is absent.
    return stbtt_FindGlyphIndex(_info.get(), static_cast<int>(codepoint)) != 0;
}

float FontFace::ScaleFor(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(_info.get(), pixelSize); }

FontFace::LineMetrics FontFace::Metrics(float pixelSize) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(_info.get(), &ascent, &descent, &lineGap);
    const float scale = ScaleFor(pixelSize);
    // stb_truetype gives the descent as negative, hence the sign change. Ascent 1900, descent -500
    // and no gap at scale 0.01 give 19, 5 and 24.
    return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale,
            static_cast<float>(ascent - descent + lineGap) * scale};
}

float FontFace::Advance(char32_t codepoint, float pixelSize) const {
    int advance = 0;
    int bearing = 0;
    // A character the font lacks gets the advance of the missing-glyph box, not 0.
    stbtt_GetCodepointHMetrics(_info.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * ScaleFor(pixelSize);
}

float FontFace::Kerning(char32_t left, char32_t right, float pixelSize) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(_info.get(), static_cast<int>(left), static_cast<int>(right))) *
           ScaleFor(pixelSize);
}

}  // namespace Engine
