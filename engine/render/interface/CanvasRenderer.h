// Draws the scene's canvases with the interface batch: every graphic in draw order, faded by the
// fade groups above it and held inside the scroll frame it sits in. Texts are drawn from atlases
// baked at their real pixel size (crisp on any screen density) at the places the engine's own
// layout gave their characters, so what headless tests measure is what the player sees; every
// other graphic (images whole, sliced or filled, and anything a vertex effect rewrote) is drawn
// as the quads of its vertex list.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/interface/CanvasCover.h"
#include "engine/render/interface/CanvasTexts.h"
#include "engine/render/interface/SharedPictures.h"
#include "engine/render/PixelRect.h"

namespace Engine {
class DeviceResourceCache;
class Graphic;
class Scene;
class Text;
}  // namespace Engine

namespace Engine {

class InterfaceBatch;

class CanvasRenderer {
public:
    struct Statistics {
        int graphics = 0;  // drawn this frame
        int glyphs = 0;
        int quads = 0;
        int hidden = 0;  // graphics under one that covers the whole frame, not drawn
    };

    CanvasRenderer(InterfaceBatch& batch, DeviceResourceCache& resources)
        : _batch(batch), _resources(resources), _texts(batch), _cover(resources), _pictures(batch) {}

    // Records every visible graphic of the scene into the batch (drawn when the frame ends), from the
    // last ones that together hide the whole frame on: opaque rectangles across all of it leave
    // nothing drawn before them to be seen. frameSize: the frame in pixels; engine screen points are pixels from its
    // bottom-left corner.
    void Draw(const Scene& scene, glm::ivec2 frameSize);
    // Whether the last Draw had such a graphic, so that the 3D scene behind it need not be drawn.
    bool CoversFrame() const { return _cover.CoversFrame(); }
    // The larger opaque rectangles the last Draw laid over the frame (a card's middle, a bar), in
    // frame pixels from the top-left: a mesh wholly behind one of them need not be drawn.
    std::span<const PixelRect> Occluders() const { return _cover.Occluders(); }
    const Statistics& LastFrame() const { return _statistics; }

private:
    // A graphic the frame draws, and how: a text from glyph atlases, or as quads.
    struct Planned {
        Graphic* graphic = nullptr;
        Text* text = nullptr;  // null: drawn as quads
        float alpha = 1.0f;
        CanvasTexts::Placement placement;  // a text's
    };

    void DrawQuads(Graphic& graphic, float alpha, glm::vec2 frameSize, const std::optional<PixelRect>& clip);

    InterfaceBatch& _batch;
    DeviceResourceCache& _resources;
    CanvasTexts _texts;
    CanvasCover _cover;
    SharedPictures _pictures;
    std::vector<Graphic*> _graphics;
    std::vector<Planned> _planned;
    Statistics _statistics;
};

}  // namespace Engine
