// A picture made of RGBA8 pixels, drawn by code (sky faces, icons, the font atlas) rather than
// loaded from art files. Row 0 is the top of the picture and comes first in memory; texture
// coordinate (0, 0) is the top-left pixel's corner and v grows downwards, so a renderer uploads
// the rows as they are. Every change bumps Revision(), which a renderer compares to know when to
// upload again.
#pragma once

#include "engine/render/Color32.h"
#include "engine/render/TextureFilter.h"
#include "engine/render/TextureWrap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
    // A width × height picture filled with `fill`. Sizes below 1 are raised to 1.
    Texture(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    ~Texture();
    Texture(const Texture&) = default;
    Texture(Texture&&) = default;
    Texture& operator=(const Texture&) = default;
    Texture& operator=(Texture&&) = default;

    // How many pictures have been destroyed since the program began: a renderer's cache looks for
    // pictures to let go of only when this has moved.
    static std::uint64_t Released() noexcept;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    // width × height pixels, row by row from the top.
    const std::vector<Color32>& Pixels() const noexcept { return _pixels; }

    // Out-of-range coordinates are clamped to the edge.
    Color32 GetPixel(int x, int y) const noexcept;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color32 color) noexcept;
    void Fill(Color32 color);
    // Replaces every pixel; throws std::invalid_argument when the count is not width × height.
    void SetPixels(std::vector<Color32> pixels);
    // Writes a block of pixels from `source` (w × h, row by row) at (x, y), clipped to the picture.
    void SetPixelBlock(int x, int y, int w, int h, const Color32* source);
    // Bilinear sample at texture coordinates (u, v) in 0..1 (clamped), as a float colour.
    glm::vec4 Sample(float u, float v) const noexcept;

    TextureFilter Filter() const noexcept { return _filter; }
    void SetFilter(TextureFilter filter) noexcept { _filter = filter; ++_revision; }
    TextureWrap Wrap() const noexcept { return _wrap; }
    void SetWrap(TextureWrap wrap) noexcept { _wrap = wrap; ++_revision; }
    // Whether the renderer should build mipmaps (text drawn smaller than it was rasterised).
    bool Mipmaps() const noexcept { return _mipmaps; }
    void SetMipmaps(bool mipmaps) noexcept { _mipmaps = mipmaps; ++_revision; }

    std::uint64_t Revision() const noexcept { return _revision; }
    // Replaces the whole picture with a new size (the font atlas grows this way).
    void Resize(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<Color32> _pixels;
    TextureFilter _filter = TextureFilter::Linear;
    TextureWrap _wrap = TextureWrap::Clamp;
    bool _mipmaps = false;
    std::uint64_t _revision = 1;
};

}  // namespace Engine
