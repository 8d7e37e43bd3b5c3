// The interface's quads as a frame records them, in draw order, and what of them a flush sends:
// those wholly under an opaque picture recorded later or outside their clip left out, the large
// ones partly hidden cut to what shows, and the rest gathered into runs that share a texture, a
// kind and a clip, one draw each: the draw list a render device takes. Pure geometry: the texture
// of a quad is only the device's handle here, so all of it runs headless. Pixels, y down.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/InterfaceDrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderHandle.h"
#include "engine/render/interface/ImageFill.h"
#include "engine/render/interface/PanelStyle.h"

namespace Engine {

class InterfaceQuads {
public:
    using Kind = InterfaceQuadKind;
    static constexpr int KindCount = 3;
    using Vertex = InterfaceVertex;
    using Range = InterfaceRange;

    // Panels sample nothing: they are recorded under no texture.
    void AddPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill);
    // uvRect is (u0, v0, u1, v1). opaqueArea: where the picture paints every pixel wholly opaque;
    // what was recorded before it and lies there is left out by Gather.
    void AddImage(const PixelRect& rect, TextureHandle texture, glm::vec4 color, ImageFill fill, glm::vec4 uvRect,
                  std::optional<PixelRect> opaqueArea);
    // Corners top-left, top-right, bottom-left, bottom-right; a quad folded flat records nothing.
    void AddImageQuad(const std::array<glm::vec2, 4>& corners, TextureHandle texture, glm::vec4 color,
                      glm::vec4 uvRect);
    // One glyph's box at `origin` of `size`, its texels uvMin..uvMax; `turn` turns it about `pin`.
    void AddGlyph(TextureHandle texture, Kind kind, glm::vec2 origin, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax,
                  glm::vec4 color, const glm::mat2* turn, glm::vec2 pin);

    // Limits what follows to a rectangle; nullopt lifts the limit.
    void SetClip(std::optional<PixelRect> clip);
    // The texture the last quad recorded reads; none before any.
    TextureHandle LastTexture() const { return _quads.empty() ? TextureHandle{} : _quads.back().texture; }
    int QuadCount() const { return static_cast<int>(_quads.size()); }

    // A digest of every quad recorded (places, colours, pictures): equal from one frame to the next
    // when the interface stood still.
    std::uint64_t Digest() const;
    // What shows, into Drawn() and Ranges(); hideCovered false sends every quad as recorded.
    void Gather(bool hideCovered);
    std::span<const Vertex> Drawn() const { return _drawn; }
    std::span<const Range> Ranges() const { return _ranges; }
    // What Gather found, as a device draws it.
    InterfaceDrawList DrawList() const { return {_drawn, _ranges, QuadCount()}; }
    // Quads the last Gather left out whole.
    int Hidden() const { return _hidden; }
    // Forgets what was recorded.
    void Clear();

    // The whole pixels a clip lets through (what a scissor box keeps), y down.
    static void ScissorBox(const PixelRect& clip, glm::vec2& low, glm::vec2& high);

private:
    struct Quad {
        TextureHandle texture;
        Kind kind = Kind::Picture;
        int clip = 0;          // in _clips
        bool upright = false;  // a plain rectangle whose attributes run along x and y: may be cut
        glm::vec2 low{0.0f};   // its bounds, pixels
        glm::vec2 high{0.0f};
    };
    struct Occluder {
        int quad = 0;  // what it hides was recorded before this quad
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
    };

    void AddQuad(TextureHandle texture, const Vertex& topLeft, const Vertex& bottomRight);
    void AddCorners(TextureHandle texture, const std::array<Vertex, 4>& corners, bool upright = false);
    void Emit(const Quad& quad, const Vertex* corners);

    std::vector<Vertex> _vertices;  // four a quad, as recorded
    std::vector<Quad> _quads;
    std::vector<std::optional<PixelRect>> _clips{std::nullopt};  // the first: none
    std::vector<Occluder> _occluders;
    std::vector<glm::vec2> _scissors;  // scratch for Gather
    std::vector<Vertex> _drawn;
    std::vector<Range> _ranges;
    int _lastRangeClip = -1;  // in _clips, the last range's
    int _hidden = 0;
};

}  // namespace Engine
