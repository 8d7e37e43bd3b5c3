// The canvases' graphics turned into interface-batch quads and glyph runs.
#include "engine/render/interface/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/interface/CanvasGeometry.h"
#include "engine/render/interface/InterfaceBatch.h"
#include "engine/render/DeviceResourceCache.h"
#include "engine/render/PixelRect.h"
#include "engine/core/GameObject.h"
#include "engine/render/DefaultResources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexEffect.h"

namespace Engine {

namespace {

// Draw goes over the canvases' graphics twice. The first pass drops those that CanvasCover reports
// as hidden and those faded out, plans each of the rest as a text or as quads, and tells the batch
// which glyph runs are coming. The second pass walks that plan in the same order, changes the
// batch's clip where the scroll frame changes, and hands each entry to CanvasTexts or to
// DrawQuads. DrawQuads also collects opaque rectangles in _cover, whose list is emptied between
// the two passes.
bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    // With both empty, !a settles it and nothing is dereferenced; past the check above, b has a
    // value whenever a has one.
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

// Tells Draw whether a text must go through its vertex list, since glyph runs are built from the
// layout and would not show what an effect did to the vertices.
bool HasLiveEffect(const Graphic& graphic) {
    thread_local std::vector<VertexEffect*> effects;  // asked for every label every frame: kept
    effects.clear();
    graphic.GetGameObject().GetComponents<VertexEffect>(effects);
    return std::any_of(effects.begin(), effects.end(),
                       [](const VertexEffect* effect) { return effect->IsActiveAndEnabled(); });
}

}  // namespace

void CanvasRenderer::Draw(const Scene& scene, glm::ivec2 frameSize) {
    _statistics = {};
    _pictures.ForgetReleased();
    const float frameHeight = static_cast<float>(frameSize.y);
    _graphics.clear();
    Canvas::CollectGraphics(scene, _graphics);
    const std::size_t first = _cover.FirstShown(_graphics, glm::vec2(frameSize));
    // The index of the first graphic shown is also the number of graphics before it, hence the
    // count of hidden ones.
    _statistics.hidden = static_cast<int>(first);
    // What is drawn, and how, first: the text sizes met for the first time then start baking side
    // by side while the frame is drawn.
    _planned.clear();
    for (std::size_t index = first; index < _graphics.size(); ++index) {
        Graphic* graphic = _graphics[index];
        const float alpha = graphic->InheritedAlpha();
        if (alpha < Invisible) {
            continue;
        }
        auto* text = dynamic_cast<Text*>(graphic);
        if (text != nullptr && HasLiveEffect(*text)) {
            text = nullptr;
        }
        Planned& planned = _planned.emplace_back(Planned{graphic, text, alpha, {}});
        // A text without glyphs keeps the default placement, which CanvasTexts::Draw does not
        // read: it returns 0 first. It still counts as a graphic.
        if (text != nullptr && !text->Layout().glyphs.empty()) {
            planned.placement = CanvasTexts::PlacementOf(*text);
            _texts.Foresee(*text, planned.placement, alpha);
        }
    }
    _batch.BakeForeseen();
    // Advances the frame count only after every text of this frame was stamped with the same
    // number.
    _texts.EndForesight();
    _cover.ClearOccluders();
    // Starts empty to match the batch, which the end of Draw leaves without a clip.
    std::optional<PixelRect> clip;
    for (const Planned& planned : _planned) {
        const std::optional<PixelRect> wanted = ClipFor(*planned.graphic, frameHeight);
        if (!SameClip(wanted, clip)) {
            clip = wanted;
            _batch.SetClip(clip);
        }
        if (planned.text != nullptr) {
            _statistics.glyphs += _texts.Draw(*planned.text, planned.placement, planned.alpha, frameHeight);
        } else {
            DrawQuads(*planned.graphic, planned.alpha, glm::vec2(frameSize), wanted);
        }
        ++_statistics.graphics;
    }
    // Without this reset, the next Draw would find its first unclipped graphic equal to its empty
    // starting clip, skip SetClip, and leave the old clip in force.
    if (clip) {
        _batch.SetClip(std::nullopt);
    }
}

// Rebuilds each rectangle from the bounds of its six vertices, with the first vertex's colour for
// the whole of it. Upright ones go to the batch as a pixel rectangle, others as four corners. A
// rectangle that is too faint or has no area is skipped alone; the rest of the graphic goes on.
void CanvasRenderer::DrawQuads(Graphic& graphic, float alpha, glm::vec2 frameSize,
                               const std::optional<PixelRect>& clip) {
    const std::vector<UIVertex>& vertices = graphic.Vertices();
    if (vertices.size() < 6) {
        return;
    }
    const float frameHeight = frameSize.y;
    const glm::mat3 matrix = graphic.Rect().LocalToScreenMatrix();
    const std::shared_ptr<Texture> picture = graphic.MainTexture();
    const InterfaceAtlas::Block* shared = _pictures.BlockFor(picture);
    // Looked up at most until a handle is found, and only once a quad cannot use the shared page.
    // With no picture, or the white one, it stays empty and the batch gets the empty handle.
    TextureHandle own;
    // A quad reading beyond its picture keeps the picture's own texture, where it wraps or clamps.
    const auto from = [&](glm::vec2 a, glm::vec2 b, glm::vec4& uvRect) {
        const glm::vec2 low = glm::min(a, b);
        const glm::vec2 high = glm::max(a, b);
        // The range is tested on the sorted corners, but uvRect keeps the order given, so a
        // flipped picture stays flipped: u running from 1 to 0 passes the test and is still mapped
        // from 1 to 0.
        if (shared != nullptr && low.x >= 0.0f && low.y >= 0.0f && high.x <= 1.0f && high.y <= 1.0f) {
            uvRect = glm::vec4(shared->Map(a), shared->Map(b));
            return shared->page;
        }
        uvRect = glm::vec4(a, b);
        if (!own && picture && picture != DefaultResources::WhiteTexture()) {
            own = _resources.TextureFor(picture);
        }
        return own;
    };
    const bool axisAligned = AxisAligned(matrix);
    // Only a graphic drawn as it is (no fade) may hide what lies under it.
    const bool mayHide = axisAligned && alpha >= 1.0f;
    // Graphics write two triangles per rectangle; the rectangle's top-left and bottom-right corners
    // carry its texture coordinates.
    for (std::size_t first = 0; first + 6 <= vertices.size(); first += 6) {
        glm::vec2 low(1e30f);
        glm::vec2 high(-1e30f);
        const UIVertex* topLeft = &vertices[first];
        const UIVertex* bottomRight = &vertices[first];
        for (std::size_t i = first; i < first + 6; ++i) {
            const glm::vec2 p(vertices[i].position);
            low = glm::min(low, p);
            high = glm::max(high, p);
            // Local y runs up, so the smallest x - y is the top-left corner and the largest the
            // bottom-right. For a rectangle 10 wide and 4 high at the origin, the top-left (0, 4)
            // gives -4, the bottom-right (10, 0) gives 10, and the other two give 0 and 6.
            if (p.x - p.y < topLeft->position.x - topLeft->position.y) topLeft = &vertices[i];
            if (p.x - p.y > bottomRight->position.x - bottomRight->position.y) bottomRight = &vertices[i];
        }
        if (!axisAligned) {
            glm::vec4 color = vertices[first].color.ToColor();
            color.a *= alpha;
            if (color.a < Invisible || !(high.x > low.x && high.y > low.y)) {
                continue;
            }
            // Local y runs up: the top corners are the high ones.
            const auto pixel = [&](glm::vec2 local) {
                const glm::vec2 screen = ToScreen(matrix, local);
                return glm::vec2(screen.x, frameHeight - screen.y);
            };
            glm::vec4 uvRect;
            const TextureHandle texture = from(topLeft->uv, bottomRight->uv, uvRect);
            // Corner order is top-left, top-right, bottom-left, bottom-right, and uvRect holds the
            // coordinates of the first and the last.
            _batch.DrawImageQuad({pixel({low.x, high.y}), pixel(high), pixel(low), pixel({high.x, low.y})}, texture,
                                 color, uvRect);
            ++_statistics.quads;
            continue;
        }
        const glm::vec2 a = ToScreen(matrix, low);
        const glm::vec2 b = ToScreen(matrix, high);
        const glm::vec2 screenLow = glm::min(a, b);
        const glm::vec2 screenHigh = glm::max(a, b);
        // The top edge comes from the highest screen y: in a frame 600 high, a rectangle from y
        // 100 to 150 starts at 450 and is 50 high.
        const PixelRect area{screenLow.x, frameHeight - screenHigh.y, screenHigh.x - screenLow.x,
                             screenHigh.y - screenLow.y};
        // Written as a negation so that a NaN size is skipped along with an empty one.
        if (!(area.width > 0.0f && area.height > 0.0f)) {
            continue;
        }
        glm::vec4 color = vertices[first].color.ToColor();
        color.a *= alpha;
        if (color.a < Invisible) {
            continue;
        }
        const std::optional<PixelRect> opaque =
            mayHide ? _cover.OpaqueArea(graphic, matrix, first, frameHeight) : std::nullopt;
        glm::vec4 uvRect;
        const TextureHandle texture = from(topLeft->uv, bottomRight->uv, uvRect);
        _batch.DrawImage(area, texture, color, {}, uvRect, opaque);
        // The clip goes along because what lies outside the scroll frame is not drawn and so hides
        // nothing.
        if (opaque) {
            _cover.AddOccluder(*opaque, clip, frameSize);
        }
        ++_statistics.quads;
    }
}

}  // namespace Engine
