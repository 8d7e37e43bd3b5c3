// The interface's 2D drawing, recorded over a frame and handed to the render device at its end as
// one draw list, drawn over the scene: rounded panels with borders, images with horizontal fill,
// and coloured text from glyph atlases baked at the exact pixel size asked for. Its pictures and
// atlases are textures of the device; it calls no GL itself. Pixels, y down.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/PixelRect.h"
#include "engine/render/RenderHandle.h"
#include "engine/render/interface/ImageFill.h"
#include "engine/render/interface/InterfaceAtlas.h"
#include "engine/render/interface/InterfaceGlyphs.h"
#include "engine/render/interface/InterfaceQuads.h"
#include "engine/render/interface/PanelStyle.h"
#include "engine/render/interface/PlacedGlyph.h"
#include "engine/render/interface/TextExtent.h"

namespace Engine {
class IRenderDevice;
}  // namespace Engine

namespace Engine {

class FontFace;
class GlyphAtlas;

class InterfaceBatch {
public:
    // font may be null: text then draws nothing. The device keeps the pictures and atlases, and
    // draws what is recorded at Flush.
    InterfaceBatch(IRenderDevice& device, std::unique_ptr<FontFace> font);
    ~InterfaceBatch();
    InterfaceBatch(const InterfaceBatch&) = delete;
    InterfaceBatch& operator=(const InterfaceBatch&) = delete;

    void DrawPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill = {});
    // No texture draws a plain colour rectangle. uvRect is (u0, v0, u1, v1), (0, 0) the image's top-left.
    // opaqueArea: where the caller knows this picture paints every pixel wholly opaque (its colour,
    // its picture and what filtering reads of it there). What was recorded before it and lies wholly
    // within that area is then not drawn, and a large picture partly under it is cut to what shows.
    void DrawImage(const PixelRect& rect, TextureHandle texture, glm::vec4 color, ImageFill fill = {},
                   glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f}, std::optional<PixelRect> opaqueArea = std::nullopt);
    // A picture on any four corners (a turned or mirrored widget): top-left, top-right, bottom-left,
    // bottom-right in pixels, each taking the matching corner of uvRect.
    void DrawImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                       glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f});
    // One run of text laid out here: lines split at '\n', kerned, the first baseline at baselineOrigin.
    // Returns the pen's x after the last character.
    float DrawText(std::string_view utf8, glm::vec2 baselineOrigin, float pixelSize, glm::vec4 color);
    // Characters placed by the engine's own text layout, all of one size. atlasPixelSize > 0 draws
    // them from the atlas of that size, scaled: a label growing or shrinking for a moment (a panel
    // scaling in) then bakes no atlas for each size it passes through. `turn` (pixel space, y down)
    // turns each character about its pen: the characters of a turned label follow its baseline.
    void DrawGlyphs(std::span<const PlacedGlyph> glyphs, float pixelSize, float atlasPixelSize = 0.0f,
                    const glm::mat2& turn = glm::mat2(1.0f));
    // What DrawText would cover.
    TextExtent MeasureText(std::string_view utf8, float pixelSize) const;

    // Limits what follows to a rectangle (scroll frames); nullopt lifts the limit.
    void SetClip(std::optional<PixelRect> clip);

    // The shared pages the interface's pictures and glyphs are packed into.
    InterfaceAtlas& Pictures() { return _pictures; }

    bool HasFont() const { return _glyphs.Font() != nullptr; }
    const FontFace* Font() const { return _glyphs.Font(); }
    // The atlas used for a pixel size, baked on first use; null without a font. At a display size
    // (48 px and up) it holds only the characters drawn at that size so far.
    const GlyphAtlas* AtlasFor(float pixelSize);
    // Whether a pixel size was met before: its atlas is baked, or it failed and is not tried again.
    bool HasAtlasFor(float pixelSize) const;
    // The runs of glyphs a frame is about to draw, told in draw order before any is drawn, each
    // with its size and characters as DrawGlyphs will get them: the bakes they will make the draw
    // do (a new size's atlas, and its atlas again for each run that adds characters) are foreseen.
    void Foresee(float pixelSize, std::span<const char32_t> wanted);
    // Starts the foreseen bakes side by side on worker threads (the CPU part only; a lone bake is
    // left to the draw) and returns: the frame goes on drawing meanwhile. When the draw needs a
    // bake it takes the one foreseen with exactly its characters (waiting for it, or baking it
    // there if no worker has begun it) and places it as it would have placed its own: the shared
    // pages and the picture are those of baking one by one, and a failure is logged then. Bakes
    // the frame does not take are dropped at the flush, where the workers end.
    void BakeForeseen();
    // Whether BakeForeseen bakes at all (on unless a test compares with baking one by one).
    void SetBakingAhead(bool ahead) { _glyphs.SetBakingAhead(ahead); }
    // Bakes the draw found foreseen (a size's first, or again with more characters), since the
    // batch was made: done by a worker, or by the draw itself when no worker had begun it.
    int ForeseenBakes() const { return _glyphs.ForeseenBakes(); }

    // Hands everything recorded since the last flush to the device as the frame's interface
    // (IRenderDevice::DrawInterface, called even when nothing was), then forgets it. The renderer
    // calls it once a frame.
    void Flush(int frameWidth, int frameHeight);
    int QuadCount() const { return _quads.QuadCount(); }
    int LastFlushDrawCalls() const { return _lastDrawCalls; }
    // The quads the last flush sent (the pieces of cut ones counted), and how many of those recorded
    // it left out whole, under opaque ones recorded after them or outside their clip.
    int LastFlushQuads() const { return _lastQuads; }
    int LastFlushHiddenQuads() const { return _lastHidden; }
    // Whether what lies under an opaque area is left out (on unless a test compares).
    void SetHidingCovered(bool hide) { _hideCovered = hide; }
    // A digest of everything the last flush drew (places, colours, pictures): equal from one frame
    // to the next when the interface stood still.
    std::uint64_t LastFlushDigest() const { return _lastDigest; }

private:
    // What a picture is drawn from; plain colour (no texture) reads the white of a shared page, its
    // coordinates set there.
    TextureHandle PictureOf(TextureHandle texture, glm::vec4& uvRect) const;
    // Forgets what was recorded, once drawn.
    void Forget();

    IRenderDevice& _device;
    InterfaceAtlas _pictures;
    InterfaceQuads _quads;
    InterfaceGlyphs _glyphs;  // lies in _pictures
    int _lastDrawCalls = 0;
    int _lastQuads = 0;
    int _lastHidden = 0;
    bool _hideCovered = true;
    std::uint64_t _lastDigest = 0;
};

}  // namespace Engine
