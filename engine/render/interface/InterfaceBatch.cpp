// Records the interface's quads over a frame and hands them to the render device at its end.
#include "engine/render/interface/InterfaceBatch.h"

#include "engine/render/IRenderDevice.h"
#include "engine/render/interface/FontFace.h"

namespace Engine {

// Panels, pictures and glyphs all end up in _quads, in call order, while _pictures owns the shared
// texture pages they may read. Flush gathers the quads, passes them to the device and then forgets
// them, so the Draw calls of a frame must come before it. _glyphs is built on _pictures and
// _quads, so both must stay declared before it in the class.
InterfaceBatch::InterfaceBatch(IRenderDevice& device, std::unique_ptr<FontFace> font)
    : _device(device), _pictures(device), _glyphs(device, _pictures, _quads, std::move(font)) {}

// The device must outlive the batch, since destroying _pictures releases its pages through it.
InterfaceBatch::~InterfaceBatch() = default;

void InterfaceBatch::DrawPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill) {
    _quads.AddPanel(rect, style, fill);
}

// Changes uvRect only when plain colour is redirected to a page; a real texture keeps the caller's
// coordinates.
TextureHandle InterfaceBatch::PictureOf(TextureHandle texture, glm::vec4& uvRect) const {
    if (texture) {
        return texture;
    }
    // Plain colour reads the white of the page the last quad drew from, so that it joins its draw.
    const TextureHandle last = _quads.LastTexture();
    std::optional<glm::vec2> white = _pictures.WhiteIn(last);
    const TextureHandle page = white ? last : _pictures.FirstPage();
    if (!white) {
        white = _pictures.WhiteIn(page);
    }
    if (!white) {
        return texture;  // none: the device's white
    }
    // Both corners are the same point, so the whole quad reads the centre of the white block: with
    // the block packed at (0, 0) of a 2056 by 512 page, that is texel (3, 3), or (3/2056, 3/512).
    uvRect = glm::vec4(*white, *white);
    return page;
}

void InterfaceBatch::DrawImage(const PixelRect& rect, TextureHandle texture, glm::vec4 color, ImageFill fill,
                               glm::vec4 uvRect, std::optional<PixelRect> opaqueArea) {
    // Written as a negated test so that a NaN size is turned away too.
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return;
    }
    const TextureHandle picture = PictureOf(texture, uvRect);
    _quads.AddImage(rect, picture, color, fill, uvRect, opaqueArea);
}

void InterfaceBatch::DrawImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                                   glm::vec4 uvRect) {
    const TextureHandle picture = PictureOf(texture, uvRect);
    _quads.AddImageQuad(corners, picture, color, uvRect);
}

float InterfaceBatch::DrawText(std::string_view utf8, glm::vec2 baselineOrigin, float pixelSize, glm::vec4 color) {
    return _glyphs.DrawText(utf8, baselineOrigin, pixelSize, color);
}

void InterfaceBatch::DrawGlyphs(std::span<const PlacedGlyph> glyphs, float pixelSize, float atlasPixelSize,
                                const glm::mat2& turn) {
    _glyphs.DrawGlyphs(glyphs, pixelSize, atlasPixelSize, turn);
}

TextExtent InterfaceBatch::MeasureText(std::string_view utf8, float pixelSize) const {
    return _glyphs.MeasureText(utf8, pixelSize);
}

const GlyphAtlas* InterfaceBatch::AtlasFor(float pixelSize) { return _glyphs.AtlasFor(pixelSize); }

bool InterfaceBatch::HasAtlasFor(float pixelSize) const { return _glyphs.HasAtlasFor(pixelSize); }

void InterfaceBatch::Foresee(float pixelSize, std::span<const char32_t> wanted) { _glyphs.Foresee(pixelSize, wanted); }

void InterfaceBatch::BakeForeseen() { _glyphs.BakeForeseen(); }

void InterfaceBatch::SetClip(std::optional<PixelRect> clip) { _quads.SetClip(clip); }

// Recycle can empty or grow pages, which would spoil the coordinates of recorded quads, so it runs
// only after they are drawn and cleared.
void InterfaceBatch::Forget() {
    _quads.Clear();
    _glyphs.EndFrame();
    _pictures.Recycle();
}

void InterfaceBatch::Flush(int frameWidth, int frameHeight) {
    _lastDrawCalls = 0;
    _lastQuads = 0;
    _lastHidden = 0;
    _lastDigest = _quads.Digest();
    // With a zero frame size nothing is gathered and the counters stay 0, yet the recorded quads
    // are still forgotten below.
    if (_quads.QuadCount() > 0 && frameWidth > 0 && frameHeight > 0) {
        _quads.Gather(_hideCovered);
        _lastHidden = _quads.Hidden();
        // Four entries make a quad: 8 entries count as 2.
        _lastQuads = static_cast<int>(_quads.Drawn().size() / 4);
        if (_lastQuads > 0) {
            _lastDrawCalls = static_cast<int>(_quads.Ranges().size());
        }
    }
    // Called with nothing to draw too: the device lays what goes under the interface then.
    const InterfaceDrawList list = _lastQuads > 0 ? _quads.DrawList() : InterfaceDrawList{{}, {}, _quads.QuadCount()};
    // Must precede Forget, while the pages still hold what the quads read.
    _device.DrawInterface(list, frameWidth, frameHeight);
    Forget();
}

}  // namespace Engine
