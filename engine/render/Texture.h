// A picture made of RGBA8 pixels, drawn by code (sky faces, icons, the font atlas) rather than
// loaded from art files. Row 0 is the top of the picture and comes first in memory; texture
// coordinate (0, 0) is the top-left pixel's corner and v grows downwards, so a renderer uploads
// the rows as they are. Every change bumps Revision(), which a renderer compares to know when to
// upload again.
// A picture may instead be made with a painter that draws it the first time anything needs its
// pixels: pictures built with a screen that may never show cost nothing until they do.
#pragma once

#include "engine/render/Color32.h"
#include "engine/render/ResourceId.h"
#include "engine/render/TextureFilter.h"
#include "engine/render/TextureWrap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
    // A width × height picture filled with `fill`. Sizes below 1 are raised to 1.
    Texture(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    // A width × height picture that `painter` draws, once, the first time its pixels are read or
    // written (Pixels, GetPixel, Sample, SetPixel, SetPixelBlock, a copy, hence every upload and
    // opacity check), on the thread that does so: the main thread, which draws. Until then it
    // holds no pixels; its size, name, settings and Revision() are known without painting, and
    // painting leaves Revision() as it was (the picture is the one it always was). The painter
    // draws on a transparent picture of that size, of which only the pixels are kept. Replacing
    // every pixel (Fill, SetPixels, Resize) before then drops the painter unrun. Sizes below 1
    // are raised to 1; a null painter leaves the picture transparent.
    Texture(int width, int height, std::function<void(Texture&)> painter);
    ~Texture();
    // A copy of a picture not painted yet paints it first, so it is still painted only once.
    Texture(const Texture& other);
    Texture(Texture&&) = default;
    Texture& operator=(const Texture& other);
    Texture& operator=(Texture&&) = default;

    // How many pictures have been destroyed since the program began: a renderer's cache looks for
    // pictures to let go of only when this has moved.
    static std::uint64_t Released() noexcept;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    // width × height pixels, row by row from the top.
    const std::vector<Color32>& Pixels() const {
        Paint();
        return _pixels;
    }

    // Out-of-range coordinates are clamped to the edge.
    Color32 GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    // Replaces every pixel; throws std::invalid_argument when the count is not width × height.
    void SetPixels(std::vector<Color32> pixels);
    // Writes a block of pixels from `source` (w × h, row by row) at (x, y), clipped to the picture.
    void SetPixelBlock(int x, int y, int w, int h, const Color32* source);
    // Bilinear sample at texture coordinates (u, v) in 0..1 (clamped), as a float colour.
    glm::vec4 Sample(float u, float v) const;

    TextureFilter Filter() const noexcept { return _filter; }
    void SetFilter(TextureFilter filter) noexcept {
        _filter = filter;
        ++_revision;
    }
    TextureWrap Wrap() const noexcept { return _wrap; }
    void SetWrap(TextureWrap wrap) noexcept {
        _wrap = wrap;
        ++_revision;
    }
    // Whether the renderer should build mipmaps (text drawn smaller than it was rasterised).
    bool Mipmaps() const noexcept { return _mipmaps; }
    void SetMipmaps(bool mipmaps) noexcept {
        _mipmaps = mipmaps;
        ++_revision;
    }

    std::uint64_t Revision() const noexcept { return _revision; }
    // Which picture this is, for the run (see ResourceId): a copy, or one assigned over, is another.
    std::uint64_t Id() const noexcept { return _id.Value(); }
    // Replaces the whole picture with a new size (the font atlas grows this way).
    void Resize(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

private:
    // The picture a painter draws on: its passing is no picture destroyed.
    struct Scratch {};
    Texture(Scratch, int width, int height);

    // Runs the painter, if there still is one, into _pixels.
    void Paint() const {
        if (_painter) PaintNow();
    }
    void PaintNow() const;

    std::string _name;
    int _width;
    int _height;
    // Empty while a painter waits: both are filled (and it let go of) on the first read.
    mutable std::vector<Color32> _pixels;
    mutable std::function<void(Texture&)> _painter;
    TextureFilter _filter = TextureFilter::Linear;
    TextureWrap _wrap = TextureWrap::Clamp;
    bool _mipmaps = false;
    std::uint64_t _revision = 1;
    ResourceId _id;
    bool _counted = true;  // whether its destruction counts in Released()
};

}  // namespace Engine
