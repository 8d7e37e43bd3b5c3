// One TrueType font held in memory (DejaVu Sans for the interface): which characters it has, their
// advances, kerning and line metrics at any pixel size. Sizes are em sizes in pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace Engine {

class FontFace {
public:
    struct LineMetrics {
        float ascent = 0.0f;      // pixels above the baseline
        float descent = 0.0f;     // pixels below the baseline (positive)
        float lineHeight = 0.0f;  // baseline to baseline
    };

    // Null with a reason when the file is missing or is not a font.
    static std::unique_ptr<FontFace> Load(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<FontFace> FromBytes(std::vector<unsigned char> bytes, std::string* error = nullptr);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(char32_t codepoint) const;
    float ScaleFor(float pixelSize) const;  // font units to pixels
    LineMetrics Metrics(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;

    const stbtt_fontinfo& Info() const { return *_info; }
    const unsigned char* Bytes() const { return _bytes->data(); }
    // The same over bytes shared with others (the layout's copy of the file).
    static std::unique_ptr<FontFace> FromShared(std::shared_ptr<const std::vector<unsigned char>> bytes,
                                                std::string* error);

private:
    FontFace() = default;

    std::shared_ptr<const std::vector<unsigned char>> _bytes;  // shared with the layout's copy of the file
    std::unique_ptr<stbtt_fontinfo> _info;
};

}  // namespace Engine
