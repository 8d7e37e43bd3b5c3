// Pixel storage for code-drawn pictures.
#include "engine/render/Texture.h"

#include <atomic>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Atomic, so textures destroyed on different threads lose no count; relaxed order is enough
// because no other data is read on the strength of it.
std::atomic<std::uint64_t> released{0};
}  // namespace

Texture::~Texture() {
    if (_counted) released.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Texture::Released() noexcept { return released.load(std::memory_order_relaxed); }

Texture::Texture(int width, int height, Color32 fill)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill) {}

Texture::Texture(int width, int height, std::function<void(Texture&)> painter)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _painter(std::move(painter)) {
    // With a painter, _pixels stays empty until the first Paint(). Without one, Paint() does
    // nothing, so the pixels must exist now or GetPixel would index an empty vector.
    if (!_painter)
        _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Color32(0, 0, 0, 0));
}

Texture::Texture(Scratch, int width, int height) : Texture(width, height) { _counted = false; }

// Reading through Pixels() runs a waiting painter in the source, so the copy gets finished pixels
// and no painter. _id is left out on purpose and starts fresh, and _counted keeps its default of
// true.
Texture::Texture(const Texture& other)
    : _name(other._name),
      _width(other._width),
      _height(other._height),
      _pixels(other.Pixels()),
      _filter(other._filter),
      _wrap(other._wrap),
      _mipmaps(other._mipmaps),
      _revision(other._revision) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    // Comes first because it may run the other texture's painter: if that throws, this texture is
    // still unchanged.
    _pixels = other.Pixels();
    _painter = nullptr;
    _name = other._name;
    _width = other._width;
    _height = other._height;
    _filter = other._filter;
    _wrap = other._wrap;
    _mipmaps = other._mipmaps;
    _revision = other._revision;
    _id = ResourceId();  // another picture now, though its revision may read as the old one's
    return *this;
}

// The painter draws on a separate canvas that has no painter of its own, so its SetPixel calls
// cannot start painting again, and they raise the canvas's revision, not this one's. It must not
// resize the canvas: only the pixels are taken, and they are indexed with this texture's width.
void Texture::PaintNow() const {
    Texture canvas(Scratch{}, _width, _height);
    _painter(canvas);
    // Let go of the painter (and what it holds) only once it has drawn: one that throws is asked again.
    _pixels = std::move(canvas._pixels);
    _painter = nullptr;
}

Color32 Texture::GetPixel(int x, int y) const {
    Paint();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    // Tested before Paint(), so an ignored write neither runs the painter nor raises the revision.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    Paint();
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
    ++_revision;
}

void Texture::Fill(Color32 color) {
    // A painter left in place would draw over the fill at the next read.
    _painter = nullptr;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), color);
    ++_revision;
}

void Texture::SetPixels(std::vector<Color32> pixels) {
    // Checked before anything changes, so a throw leaves the pixels, painter and revision as they
    // were.
    if (pixels.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {
        throw std::invalid_argument("Texture::SetPixels: " + std::to_string(pixels.size()) + " pixels for a " +
                                    std::to_string(_width) + "x" + std::to_string(_height) + " picture");
    }
    _painter = nullptr;
    _pixels = std::move(pixels);
    ++_revision;
}

void Texture::SetPixelBlock(int x, int y, int w, int h, const Color32* source) {
    if (source == nullptr) return;
    Paint();
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= _height) continue;
        for (int column = 0; column < w; ++column) {
            // The source index below uses the unclipped row and column, so clipping does not shift
            // the block: with x = -2, columns 0 and 1 are skipped and column 2 lands on pixel 0.
            const int tx = x + column;
            if (tx < 0 || tx >= _width) continue;
            _pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(tx)] =
                source[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(column)];
        }
    }
    ++_revision;
}

glm::vec4 Texture::Sample(float u, float v) const {
    Paint();
    // Pixel centres sit at half coordinates, hence the 0.5. In a picture 4 wide, u = 0.5 gives x =
    // 1.5, an even blend of pixels 1 and 2. At u = 0, x is -0.5 and x0 is -1, which GetPixel
    // clamps to the edge; a plain cast instead of floor would give 0 and a negative weight.
    const float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(_width) - 0.5f;
    const float y = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(_height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const glm::vec4 top = GetPixel(x0, y0).ToColor() * (1.0f - fx) + GetPixel(x0 + 1, y0).ToColor() * fx;
    const glm::vec4 bottom = GetPixel(x0, y0 + 1).ToColor() * (1.0f - fx) + GetPixel(x0 + 1, y0 + 1).ToColor() * fx;
    return top * (1.0f - fy) + bottom * fy;
}

void Texture::Resize(int width, int height, Color32 fill) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _painter = nullptr;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill);
    ++_revision;
}

}  // namespace Engine
