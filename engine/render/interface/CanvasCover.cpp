// The parts of the frame the canvases' graphics hide, judged from what would be drawn.
#include "engine/render/interface/CanvasCover.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/interface/CanvasGeometry.h"
#include "engine/render/DefaultResources.h"
#include "engine/render/DeviceResourceCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

std::size_t CanvasCover::FirstShown(std::span<Graphic* const> graphics, glm::vec2 frameSize) {
    _coversFrame = false;
    _covered.clear();
    for (std::size_t i = graphics.size(); i-- > 0;) {
        const std::size_t before = _covered.size();
        AddHiddenRows(*graphics[i], frameSize);
        if (_covered.size() != before && RowsCoverFrame(frameSize.y)) {
            _coversFrame = true;
            return i;
        }
    }
    return 0;
}

// Adds to _covered the rows of the frame that the graphic hides by itself: its opaque, upright
// rectangles that span the frame's whole width. Judged from what would be drawn (vertices, colour,
// fade, picture), so any screen made that way hides what is behind it, and one seen through (a
// translucent card, a rounded picture) hides nothing.
void CanvasCover::AddHiddenRows(Graphic& graphic, glm::vec2 frameSize) {
    if (graphic.Color().a < Opaque || graphic.Tint().a < Opaque || dynamic_cast<Text*>(&graphic) != nullptr) {
        return;
    }
    if (graphic.InheritedAlpha() < Opaque || ClipFor(graphic, frameSize.y)) {
        return;
    }
    const std::vector<UIVertex>& vertices = graphic.Vertices();
    if (vertices.size() < 6) {
        return;
    }
    const glm::mat3 matrix = graphic.Rect().LocalToScreenMatrix();
    if (!AxisAligned(matrix)) {
        return;  // turned or mirrored: its corners are not where the rectangle test looks
    }
    const std::shared_ptr<Texture> picture = graphic.MainTexture();
    if (picture && picture != DefaultResources::WhiteTexture() && !_resources.IsOpaque(picture)) {
        return;
    }
    for (std::size_t first = 0; first + 6 <= vertices.size(); first += 6) {
        glm::vec2 low(1e30f);
        glm::vec2 high(-1e30f);
        bool solid = true;
        for (std::size_t i = first; i < first + 6; ++i) {
            low = glm::min(low, glm::vec2(vertices[i].position));
            high = glm::max(high, glm::vec2(vertices[i].position));
            solid = solid && vertices[i].color.a == 255;
        }
        const glm::vec2 a = ToScreen(matrix, low);
        const glm::vec2 b = ToScreen(matrix, high);
        if (solid && std::min(a.x, b.x) <= 0.5f && std::max(a.x, b.x) >= frameSize.x - 0.5f) {
            _covered.emplace_back(std::min(a.y, b.y), std::max(a.y, b.y));
        }
    }
}

// Where one rectangle of a graphic (its vertices [first, first + 6), seen through `matrix`) paints
// every pixel wholly opaque, in frame pixels from the top-left: its colour and fade fully opaque, and
// its picture opaque over everything filtering reads there. Where the texels just beyond its
// coordinates are opaque too, that is the whole rectangle; where only those within are, it keeps
// half a texel (as drawn) from its edges, where a filtered picture lets its surroundings in.
std::optional<PixelRect> CanvasCover::OpaqueArea(Graphic& graphic, const glm::mat3& matrix, std::size_t first,
                                                 float frameHeight) {
    const std::vector<UIVertex>& vertices = graphic.Vertices();
    glm::vec2 low(1e30f);
    glm::vec2 high(-1e30f);
    glm::vec2 uvLow(1e30f);
    glm::vec2 uvHigh(-1e30f);
    for (std::size_t i = first; i < first + 6; ++i) {
        if (vertices[i].color.a != 255) {
            return std::nullopt;
        }
        low = glm::min(low, glm::vec2(vertices[i].position));
        high = glm::max(high, glm::vec2(vertices[i].position));
        uvLow = glm::min(uvLow, vertices[i].uv);
        uvHigh = glm::max(uvHigh, vertices[i].uv);
    }
    const glm::vec2 a = ToScreen(matrix, low);
    const glm::vec2 b = ToScreen(matrix, high);
    glm::vec2 screenLow = glm::min(a, b);
    glm::vec2 screenHigh = glm::max(a, b);
    // A pixel is painted by the rectangle when its centre lies inside (the rasteriser moves corners
    // and edges alike, never past each other), so a rectangle read wholly opaque is its own area.
    float margin = 0.0f;
    const std::shared_ptr<Texture> picture = graphic.MainTexture();
    if (picture && picture != DefaultResources::WhiteTexture()) {
        if (picture->Mipmaps()) {
            return std::nullopt;  // a smaller level blends texels from farther away
        }
        const glm::vec2 texel =
            1.0f / glm::vec2(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()));
        glm::vec2 readLow = uvLow - texel;
        glm::vec2 readHigh = uvHigh + texel;
        if (picture->Wrap() == TextureWrap::Clamp) {
            readLow = glm::max(readLow, glm::vec2(0.0f));  // beyond its edge, the edge is read again
            readHigh = glm::min(readHigh, glm::vec2(1.0f));
        }
        if (!_resources.IsOpaqueWithin(picture, readLow, readHigh)) {
            if (!_resources.IsOpaqueWithin(picture, uvLow, uvHigh)) {
                return std::nullopt;
            }
            const glm::vec2 texels = glm::max((uvHigh - uvLow) / texel, glm::vec2(1e-3f));
            const glm::vec2 pixelsPerTexel = (screenHigh - screenLow) / texels;
            margin = 0.5f * std::max(pixelsPerTexel.x, pixelsPerTexel.y) + 1.0f / 16.0f;
        }
    }
    screenLow += margin;
    screenHigh -= margin;
    if (!(screenHigh.x > screenLow.x && screenHigh.y > screenLow.y) || !std::isfinite(margin)) {
        return std::nullopt;
    }
    return PixelRect{screenLow.x, frameHeight - screenHigh.y, screenHigh.x - screenLow.x, screenHigh.y - screenLow.y};
}

// Keeps an opaque area worth testing meshes against (a fiftieth of the frame or more, within the
// clip of a scroll frame).
void CanvasCover::AddOccluder(PixelRect area, const std::optional<PixelRect>& clip, glm::vec2 frameSize) {
    constexpr std::size_t MostOccluders = 16;
    if (_occluders.size() >= MostOccluders || _coversFrame) {
        return;
    }
    if (clip) {
        const float right = std::min(area.x + area.width, clip->x + clip->width);
        const float bottom = std::min(area.y + area.height, clip->y + clip->height);
        area.x = std::max(area.x, clip->x);
        area.y = std::max(area.y, clip->y);
        area.width = right - area.x;
        area.height = bottom - area.y;
    }
    if (area.width > 0.0f && area.height > 0.0f && area.width * area.height >= frameSize.x * frameSize.y / 50.0f) {
        _occluders.push_back(area);
    }
}

// Whether the rows gathered so far leave no gap from the bottom of the frame to its top.
bool CanvasCover::RowsCoverFrame(float frameHeight) {
    std::sort(_covered.begin(), _covered.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    float reached = 0.0f;
    for (const glm::vec2 rows : _covered) {
        if (rows.x > reached + 0.5f) {
            return false;
        }
        reached = std::max(reached, rows.y);
    }
    return reached >= frameHeight - 0.5f;
}

}  // namespace Engine
