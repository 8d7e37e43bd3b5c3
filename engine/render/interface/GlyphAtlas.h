// The interface characters of one font baked at one pixel size into a single-channel coverage atlas
// (stb_truetype's packer). Pure CPU: the renderer uploads the pixels as a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

class FontFace;

class GlyphAtlas {
public:
    struct Glyph {
        glm::ivec2 atlasMin{0, 0};     // texels, top-left of the glyph's box in the atlas
        glm::ivec2 atlasMax{0, 0};     // texels, exclusive
        glm::vec2 offset{0.0f, 0.0f};  // pixels from the pen (on the baseline) to the box's top-left
        float advance = 0.0f;          // pixels to the next pen position, before kerning
    };

    // Every character the game's texts use: ASCII, Latin-1, French ligatures and typography
    // (« » — – · • … ’ espaces fines, œ Œ ᵉ −), a few symbols, and U+FFFD for anything else.
    static std::span<const char32_t> InterfaceCharacters();
    static bool IsInterfaceCharacter(char32_t codepoint);

    // Bakes the characters the font has (others are left out). Null with a reason when the size is
    // out of 4..256 pixels or nothing could be packed.
    static std::unique_ptr<GlyphAtlas> Bake(const FontFace& face, int pixelSize, std::span<const char32_t> characters,
                                            std::string* error = nullptr);

    int PixelSize() const { return _pixelSize; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Coverage() const { return _coverage; }  // Width() * Height(), top row first
    // Lets the pixels go once they are uploaded (the glyphs' places stay): Coverage() is then empty.
    void ReleaseCoverage() { std::vector<std::uint8_t>().swap(_coverage); }

    // The glyph of a character; null when it was not baked.
    const Glyph* Find(char32_t codepoint) const;
    // The glyph drawn for a character: its own, else U+FFFD's, else '?'; null only for an empty atlas.
    const Glyph* FindOrFallback(char32_t codepoint) const;

private:
    GlyphAtlas() = default;

    int _pixelSize = 0;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _coverage;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace Engine
