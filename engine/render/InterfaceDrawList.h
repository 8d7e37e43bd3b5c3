// The interface of one frame as a render device draws it: quads of four vertices each (top-left,
// top-right, bottom-left, bottom-right), in draw order, cut into runs that share a picture, a kind
// of quad and a clip. Pixels from the frame's top-left corner, y down. The batch that records the
// interface builds it; the device draws it over the scene, last.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/PixelRect.h"
#include "engine/render/RenderHandle.h"

namespace Engine {

// What a quad's pixels are made of; each kind has its own program.
enum class InterfaceQuadKind : std::uint8_t {
    Picture = 0,  // the picture's colour times the vertex colour
    Glyphs = 1,   // a glyph atlas's coverage (one channel) times the vertex colour
    Panel = 2,    // a rounded rectangle with a border, worked out per pixel (no picture read)
};

// One corner of a quad. The layout is the device's vertex layout: five groups of four floats.
struct InterfaceVertex {
    float x, y, u, v;                             // pixels; picture coordinates, (0, 0) its top-left
    float r, g, b, a;                             // colour, straight alpha
    float localX, localY, halfWidth, halfHeight;  // a panel's: the point from its centre, its half size
    float radius, border, kind, unused;           // a panel's corner radius and border width
    float borderR, borderG, borderB, borderA;     // a panel's border colour
};
static_assert(sizeof(InterfaceVertex) == 20 * sizeof(float), "the device reads five groups of four floats");

// A run of quads drawn with one picture, one kind and one clip. No picture reads opaque white.
struct InterfaceRange {
    TextureHandle texture;
    InterfaceQuadKind kind = InterfaceQuadKind::Picture;
    std::optional<PixelRect> clip;  // none: the whole frame
    int firstQuad = 0;
    int quadCount = 0;
};

struct InterfaceDrawList {
    std::span<const InterfaceVertex> vertices;  // four per quad
    std::span<const InterfaceRange> ranges;
    int recordedQuads = 0;  // before those wholly hidden were left out (the frame's statistics)
};

}  // namespace Engine
