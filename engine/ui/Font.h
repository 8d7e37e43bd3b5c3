// A TrueType font: metrics for layout at any size, and a glyph atlas texture for drawing. The same
// metrics serve the headless layout and the real renderer, so what tests measure is what is drawn.
// Sizes are em sizes in canvas units (a 24 font has a 24-unit em square).
//
// Glyphs are rasterised once, at RasterSize pixels per em, into one atlas (white, coverage in
// alpha, mipmapped): a graphic scales the quads to its own size. The common Latin, French and
// typographic characters are packed when the font loads; any other is packed the first time it
// is asked for. A character the font lacks is drawn as '?'.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/FontGlyph.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Font {
public:
    static constexpr float RasterSize = 64.0f;

    // Null with `error` set when the file cannot be read or is not a font.
    static std::shared_ptr<Font> LoadFile(const std::string& path, std::string& error);
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> data, std::string name, std::string& error);

    // The game's font (DejaVu Sans), loaded once from DefaultFontBytes(). Null, with one error
    // logged, when there is none: texts then measure and draw nothing.
    static std::shared_ptr<Font> Default();
    static void SetDefaultFontPath(std::string path);
    // The game's font file, shared with whoever holds it (the renderer draws with the same bytes):
    // the file at the path set by SetDefaultFontPath; else DefaultFontFile of the asset source
    // (the build copies it there; on a phone it is in the package); else, off Android, the system's
    // copy. Null when none can be read. `from` says where it came from.
    static std::shared_ptr<const std::vector<unsigned char>> DefaultFontBytes(std::string* from = nullptr);
    static constexpr const char* DefaultFontFile = "fonts/DejaVuSans.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const noexcept { return _name; }

    // Vertical metrics at `size`: ascent above the baseline and descent below it (both positive),
    // and the distance between two baselines.
    float Ascent(float size) const noexcept;
    float Descent(float size) const noexcept;
    float LineHeight(float size) const noexcept;
    // Horizontal advance of a character, and the kerning adjustment between two (usually <= 0).
    float Advance(char32_t codePoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    bool HasGlyph(char32_t codePoint) const;
    // The character drawn for `codePoint`: itself when the font has it, '?' otherwise; control
    // characters other than tab come out as nothing to draw (0).
    char32_t Resolve(char32_t codePoint) const;

    // The atlas entry for a character, packing it on first use.
    const FontGlyph& Glyph(char32_t codePoint);
    // The atlas picture, brought up to date with the glyphs packed since the last call. Its size
    // can grow when many new characters are packed; Generation() changes then, and every atlas
    // rectangle must be read again.
    const std::shared_ptr<Texture>& Atlas() const;
    std::uint64_t Generation() const noexcept { return _generation; }
    // Texture coordinates of a glyph in the current atlas: u0, v0, u1, v1.
    glm::vec4 AtlasUv(const FontGlyph& glyph) const noexcept;

private:
    Font();
    static std::shared_ptr<Font> FromBytes(std::shared_ptr<const std::vector<unsigned char>> data, std::string name,
                                           std::string& error);
    bool Initialise(std::string& error);
    int GlyphIndex(char32_t codePoint) const;
    bool PackMissing(const std::vector<char32_t>& codePoints);
    void Repack(int width, int height);
    void CopyCoverageToAtlas() const;

    struct Detail;
    std::unique_ptr<Detail> _detail;
    std::string _name;
    std::shared_ptr<const std::vector<unsigned char>> _data;  // shared with the renderer's copy of the file
    std::shared_ptr<Texture> _atlas;
    mutable bool _atlasBehind = true;  // glyphs were packed since the picture was last filled
    std::uint64_t _generation = 1;
    mutable std::unordered_map<char32_t, int> _glyphIndices;
    std::unordered_map<char32_t, FontGlyph> _glyphs;
};

}  // namespace Engine
