// The interface's quads as a frame records them, in draw order, and what of them a flush sends:
// those wholly under an opaque picture recorded later or outside their clip left out, the large
// ones partly hidden cut to what shows, and the rest gathered into runs that share a texture, a
// kind and a clip, one draw each. Pure geometry: the texture of a quad is only a number here (the
// device's name for it), so all of it runs headless. Pixels, y down.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/PixelRect.h"
#include "engine/render/interface/ImageFill.h"
#include "engine/render/interface/PanelStyle.h"

namespace Engine::Sdl {

class InterfaceQuads {
public:
    // What a quad's fragments do, one program each: sample a colour picture, sample glyph coverage
    // in red, or shape a rounded panel.
    enum Kind : int { Picture = 0, Glyphs = 1, Panel = 2 };
    static constexpr int KindCount = 3;

    // The vertex the interface programs read: five vec4 attributes.
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float localX, localY, halfWidth, halfHeight;
        float radius, border, kind, unused;
        float borderR, borderG, borderB, borderA;
    };
    // A run of quads sent by one draw.
    struct Range {
        std::uint32_t texture = 0;
        int kind = 0;
        int clip = 0;  // see Clip
        int firstQuad = 0;
        int quadCount = 0;
    };

    // Panels sample nothing: they are recorded under texture 0.
    void AddPanel(const PixelRect& rect, const PanelStyle& style, ImageFill fill);
    // uvRect is (u0, v0, u1, v1). opaqueArea: where the picture paints every pixel wholly opaque;
    // what was recorded before it and lies there is left out by Gather.
    void AddImage(const PixelRect& rect, std::uint32_t texture, glm::vec4 color, ImageFill fill, glm::vec4 uvRect,
                  std::optional<PixelRect> opaqueArea);
    // Corners top-left, top-right, bottom-left, bottom-right; a quad folded flat records nothing.
    void AddImageQuad(const std::array<glm::vec2, 4>& corners, std::uint32_t texture, glm::vec4 color, glm::vec4 uvRect);
    // One glyph's box at `origin` of `size`, its texels uvMin..uvMax; `turn` turns it about `pin`.
    void AddGlyph(std::uint32_t texture, Kind kind, glm::vec2 origin, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax,
                  glm::vec4 color, const glm::mat2* turn, glm::vec2 pin);

    // Limits what follows to a rectangle; nullopt lifts the limit.
    void SetClip(std::optional<PixelRect> clip);
    // The texture the last quad recorded reads; 0 before any.
    std::uint32_t LastTexture() const { return _quads.empty() ? 0 : _quads.back().texture; }
    int QuadCount() const { return static_cast<int>(_quads.size()); }

    // A digest of every quad recorded (places, colours, pictures): equal from one frame to the next
    // when the interface stood still.
    std::uint64_t Digest() const;
    // What shows, into Drawn() and Ranges(); hideCovered false sends every quad as recorded.
    void Gather(bool hideCovered);
    std::span<const Vertex> Drawn() const { return _drawn; }
    // Hands the drawn vertices over (swapped with `into`), so a device keeping what it sent pays no copy.
    void SwapDrawn(std::vector<Vertex>& into) { _drawn.swap(into); }
    std::span<const Range> Ranges() const { return _ranges; }
    // Quads the last Gather left out whole.
    int Hidden() const { return _hidden; }
    const std::optional<PixelRect>& Clip(int index) const { return _clips[static_cast<std::size_t>(index)]; }
    // Forgets what was recorded.
    void Clear();

    // The whole pixels a clip lets through (what a scissor box keeps), y down.
    static void ScissorBox(const PixelRect& clip, glm::vec2& low, glm::vec2& high);

private:
    struct Quad {
        std::uint32_t texture = 0;
        int kind = 0;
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

    void AddQuad(std::uint32_t texture, const Vertex& topLeft, const Vertex& bottomRight);
    void AddCorners(std::uint32_t texture, const std::array<Vertex, 4>& corners, bool upright = false);
    void Emit(const Quad& quad, const Vertex* corners);

    std::vector<Vertex> _vertices;  // four a quad, as recorded
    std::vector<Quad> _quads;
    std::vector<std::optional<PixelRect>> _clips{std::nullopt};  // the first: none
    std::vector<Occluder> _occluders;
    std::vector<glm::vec2> _scissors;  // scratch for Gather
    std::vector<Vertex> _drawn;
    std::vector<Range> _ranges;
    int _hidden = 0;
};

}  // namespace Engine::Sdl
