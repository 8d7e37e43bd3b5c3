// The canvases' graphics turned into interface-batch quads and glyph runs.
#include "engine/render/interface/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/interface/InterfaceBatch.h"
#include "engine/render/DeviceResourceCache.h"
#include "engine/render/PixelRect.h"
#include "engine/core/GameObject.h"
#include "engine/render/DefaultResources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexEffect.h"

namespace Engine::Sdl {

namespace {

constexpr float Invisible = 0.002f;  // alpha below which a graphic is not worth a quad
constexpr float Opaque = 254.5f / 255.0f;  // alpha from which nothing shows through

glm::vec2 ToScreen(const glm::mat3& matrix, glm::vec2 local) { return glm::vec2(matrix * glm::vec3(local, 1.0f)); }

// The screen rectangle of a scroll frame's viewport in frame pixels (y down), if the graphic sits in one.
std::optional<PixelRect> ClipFor(const Graphic& graphic, float frameHeight) {
    const ScrollFrame* frame = graphic.GetGameObject().GetComponentInParent<ScrollFrame>();
    if (frame == nullptr || !frame->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const RectTransform* view = frame->viewport ? frame->viewport.Get() : frame->GetComponent<RectTransform>();
    if (view == nullptr) {
        return std::nullopt;
    }
    const RectCorners corners = view->WorldCorners();
    const glm::vec2 low = glm::min(glm::min(corners.bottomLeft, corners.topRight), glm::min(corners.topLeft, corners.bottomRight));
    const glm::vec2 high = glm::max(glm::max(corners.bottomLeft, corners.topRight), glm::max(corners.topLeft, corners.bottomRight));
    return PixelRect{low.x, frameHeight - high.y, high.x - low.x, high.y - low.y};
}

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

// Whether a local-to-screen matrix only scales (by positive amounts) and moves: such graphics keep
// the batch's plain rectangles; any other (turned, mirrored, sheared) is drawn corner by corner.
bool AxisAligned(const glm::mat3& matrix) {
    constexpr float Tolerance = 1e-5f;
    return std::abs(matrix[0][1]) <= Tolerance * std::abs(matrix[0][0]) &&
           std::abs(matrix[1][0]) <= Tolerance * std::abs(matrix[1][1]) && matrix[0][0] > 0.0f && matrix[1][1] > 0.0f;
}

// The matrix's linear part in frame pixels (y down), without its uniform scale: how a run of text turns.
glm::mat2 PixelTurn(const glm::mat3& matrix, float scale) {
    const glm::mat2 linear{glm::vec2(matrix[0]), glm::vec2(matrix[1])};
    const glm::mat2 flip(1.0f, 0.0f, 0.0f, -1.0f);
    return flip * linear * flip / std::max(scale, 1e-6f);
}

bool HasLiveEffect(const Graphic& graphic) {
    thread_local std::vector<VertexEffect*> effects;  // asked for every label every frame: kept
    effects.clear();
    graphic.GetGameObject().GetComponents<VertexEffect>(effects);
    return std::any_of(effects.begin(), effects.end(), [](const VertexEffect* effect) { return effect->IsActiveAndEnabled(); });
}

}  // namespace

const InterfaceAtlas::Block* CanvasRenderer::SharedBlock(const std::shared_ptr<Texture>& picture) {
    constexpr int MostSharedSide = 512;
    if (!picture || picture == DefaultResources::WhiteTexture() || picture->Mipmaps() ||
        picture->Wrap() != TextureWrap::Clamp || picture->Filter() != TextureFilter::Linear ||
        picture->Width() > MostSharedSide || picture->Height() > MostSharedSide) {
        return nullptr;
    }
    InterfaceAtlas& pages = _batch.Pictures();
    SharedPicture& shared = _shared[picture.get()];
    if (shared.source.lock() == picture && shared.revision == picture->Revision()) {
        if (shared.refused && shared.roomMade == pages.RoomMade()) {
            return nullptr;
        }
        if (const InterfaceAtlas::Block* block = pages.Find(picture.get(), shared.revision)) {
            return block;
        }
        // Refused before some room was won back, or forgotten when its page was emptied.
    }
    shared = SharedPicture{picture, picture->Revision(), false, pages.RoomMade()};
    const std::vector<Color32>& pixels = picture->Pixels();
    const InterfaceAtlas::Block* block =
        pages.Place(picture.get(), shared.revision, picture->Width(), picture->Height(),
                    {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)},
                    InterfaceAtlas::Format::Rgba);
    shared.refused = block == nullptr;  // not asked again before the picture changes or room is won back
    return block;
}

void CanvasRenderer::Draw(const Scene& scene, glm::ivec2 frameSize) {
    _statistics = {};
    if (Texture::Released() != _texturesReleased) {
        _texturesReleased = Texture::Released();
        std::erase_if(_shared, [this](const auto& entry) {
            if (!entry.second.source.expired()) return false;
            _batch.Pictures().Release(entry.first);
            return true;
        });
    }
    const float frameHeight = static_cast<float>(frameSize.y);
    _graphics.clear();
    Canvas::CollectGraphics(scene, _graphics);
    std::size_t first = 0;
    _coversFrame = false;
    _covered.clear();
    for (std::size_t i = _graphics.size(); i-- > 0;) {
        const std::size_t before = _covered.size();
        AddHiddenRows(*_graphics[i], glm::vec2(frameSize));
        if (_covered.size() != before && RowsCoverFrame(static_cast<float>(frameSize.y))) {
            first = i;
            _coversFrame = true;
            break;
        }
    }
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
        if (text != nullptr && !text->Layout().glyphs.empty()) {
            planned.placement = PlacementOf(*text);
            if (!Told(*text, planned.placement) && !ForeseeText(*text, planned.placement, alpha)) {
                _told.erase(text);  // nothing seen yet: looked at again as it fades in
            }
        }
    }
    _batch.BakeForeseen();
    constexpr std::uint64_t Forgotten = 600;  // frames after which a text not drawn is let go
    if (++_frames % Forgotten == 0) {
        std::erase_if(_told, [this](const auto& entry) { return entry.second.frame + Forgotten < _frames; });
    }
    _occluders.clear();
    std::optional<PixelRect> clip;
    for (const Planned& planned : _planned) {
        const std::optional<PixelRect> wanted = ClipFor(*planned.graphic, frameHeight);
        if (!SameClip(wanted, clip)) {
            clip = wanted;
            _batch.SetClip(clip);
        }
        if (planned.text != nullptr) {
            DrawText(*planned.text, planned.placement, planned.alpha, frameHeight);
        } else {
            DrawQuads(*planned.graphic, planned.alpha, glm::vec2(frameSize), wanted);
        }
        ++_statistics.graphics;
    }
    if (clip) {
        _batch.SetClip(std::nullopt);
    }
}

// Adds to _covered the rows of the frame that the graphic hides by itself: its opaque, upright
// rectangles that span the frame's whole width. Judged from what would be drawn (vertices, colour,
// fade, picture), so any screen made that way hides what is behind it, and one seen through (a
// translucent card, a rounded picture) hides nothing.
void CanvasRenderer::AddHiddenRows(Graphic& graphic, glm::vec2 frameSize) {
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
std::optional<PixelRect> CanvasRenderer::OpaqueArea(Graphic& graphic, const glm::mat3& matrix, std::size_t first,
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
        const glm::vec2 texel = 1.0f / glm::vec2(static_cast<float>(picture->Width()), static_cast<float>(picture->Height()));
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
void CanvasRenderer::AddOccluder(PixelRect area, const std::optional<PixelRect>& clip, glm::vec2 frameSize) {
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
bool CanvasRenderer::RowsCoverFrame(float frameHeight) {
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

CanvasRenderer::TextPlacement CanvasRenderer::PlacementOf(const Text& text) {
    TextPlacement placement;
    const RectTransform& rect = text.Rect();
    placement.matrix = rect.LocalToScreenMatrix();
    placement.scale = glm::length(glm::vec2(placement.matrix[0]));
    const Canvas* canvas = rect.GetCanvas();
    placement.restingScale = canvas != nullptr ? canvas->ScaleFactor() : placement.scale;
    // A label scaled for a moment (a panel easing in) borrows the atlas of its resting size.
    placement.resting = std::abs(placement.scale - placement.restingScale) <= 0.01f * placement.restingScale;
    return placement;
}

float CanvasRenderer::AtlasSize(const TextPlacement& placement, float size) {
    if (placement.resting) {
        return std::round(size * placement.scale);
    }
    const float resting = std::round(size * placement.restingScale);
    return resting > 0.0f ? resting : size * placement.scale;  // as the batch takes an atlas size of 0
}

bool CanvasRenderer::Told(const Text& text, const TextPlacement& placement) {
    ToldText& told = _told[&text];
    told.frame = _frames;
    if (told.text == text.GetText() && told.font == text.GetFont().get() && told.fontSize == text.FontSize() &&
        told.rich == text.RichText() && told.scale == placement.scale && told.restingScale == placement.restingScale) {
        return true;
    }
    told.text = text.GetText();
    told.font = text.GetFont().get();
    told.fontSize = text.FontSize();
    told.rich = text.RichText();
    told.scale = placement.scale;
    told.restingScale = placement.restingScale;
    return false;
}

bool CanvasRenderer::ForeseeText(Text& text, const TextPlacement& placement, float alpha) {
    const TextLayoutResult& layout = text.Layout();
    if (layout.glyphs.empty()) {
        return false;
    }
    // Each run's characters, as DrawText hands them to the batch.
    float runSize = layout.glyphs.front().size;
    bool told = false;
    _wanted.clear();
    const auto flush = [&] {
        if (!_wanted.empty()) {
            _batch.Foresee(AtlasSize(placement, runSize), _wanted);
            _wanted.clear();
            told = true;
        }
    };
    for (const LaidGlyph& glyph : layout.glyphs) {
        if (glyph.size != runSize) {
            flush();
            runSize = glyph.size;
        }
        if (glyph.codePoint == U' ' || glyph.codePoint == 0 || glyph.color.a * alpha < Invisible) {
            continue;
        }
        _wanted.push_back(glyph.codePoint);
    }
    flush();
    return told;
}

void CanvasRenderer::DrawText(Text& text, const TextPlacement& placement, float alpha, float frameHeight) {
    const TextLayoutResult& layout = text.Layout();
    if (layout.glyphs.empty()) {
        return;
    }
    const glm::mat3& matrix = placement.matrix;
    const float scale = placement.scale;
    const glm::mat2 turn = AxisAligned(matrix) ? glm::mat2(1.0f) : PixelTurn(matrix, scale);
    const auto flush = [&](float size) {
        if (_run.empty()) return;
        if (placement.resting) {
            _batch.DrawGlyphs(_run, AtlasSize(placement, size), 0.0f, turn);
        } else {
            _batch.DrawGlyphs(_run, size * scale, AtlasSize(placement, size), turn);
        }
        _statistics.glyphs += static_cast<int>(_run.size());
        _run.clear();
    };
    float runSize = layout.glyphs.front().size;
    _run.clear();
    for (const LaidGlyph& glyph : layout.glyphs) {
        if (glyph.size != runSize) {
            flush(runSize);
            runSize = glyph.size;
        }
        if (glyph.codePoint == U' ' || glyph.codePoint == 0) {
            continue;
        }
        glm::vec4 color = glyph.color;
        color.a *= alpha;
        if (color.a < Invisible) {
            continue;
        }
        const glm::vec2 pen = ToScreen(matrix, glyph.pen);
        _run.push_back(PlacedGlyph{glyph.codePoint, {pen.x, frameHeight - pen.y}, color});
    }
    flush(runSize);
}

void CanvasRenderer::DrawQuads(Graphic& graphic, float alpha, glm::vec2 frameSize, const std::optional<PixelRect>& clip) {
    const std::vector<UIVertex>& vertices = graphic.Vertices();
    if (vertices.size() < 6) {
        return;
    }
    const float frameHeight = frameSize.y;
    const glm::mat3 matrix = graphic.Rect().LocalToScreenMatrix();
    const std::shared_ptr<Texture> picture = graphic.MainTexture();
    const InterfaceAtlas::Block* shared = SharedBlock(picture);
    TextureHandle own;
    // A quad reading beyond its picture keeps the picture's own texture, where it wraps or clamps.
    const auto from = [&](glm::vec2 a, glm::vec2 b, glm::vec4& uvRect) {
        const glm::vec2 low = glm::min(a, b);
        const glm::vec2 high = glm::max(a, b);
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
            _batch.DrawImageQuad({pixel({low.x, high.y}), pixel(high), pixel(low), pixel({high.x, low.y})}, texture,
                                 color, uvRect);
            ++_statistics.quads;
            continue;
        }
        const glm::vec2 a = ToScreen(matrix, low);
        const glm::vec2 b = ToScreen(matrix, high);
        const glm::vec2 screenLow = glm::min(a, b);
        const glm::vec2 screenHigh = glm::max(a, b);
        const PixelRect area{screenLow.x, frameHeight - screenHigh.y, screenHigh.x - screenLow.x, screenHigh.y - screenLow.y};
        if (!(area.width > 0.0f && area.height > 0.0f)) {
            continue;
        }
        glm::vec4 color = vertices[first].color.ToColor();
        color.a *= alpha;
        if (color.a < Invisible) {
            continue;
        }
        const std::optional<PixelRect> opaque = mayHide ? OpaqueArea(graphic, matrix, first, frameHeight) : std::nullopt;
        glm::vec4 uvRect;
        const TextureHandle texture = from(topLeft->uv, bottomRight->uv, uvRect);
        _batch.DrawImage(area, texture, color, {}, uvRect, opaque);
        if (opaque) {
            AddOccluder(*opaque, clip, frameSize);
        }
        ++_statistics.quads;
    }
}

}  // namespace Engine::Sdl
