// Draws the scene's canvases with the interface batch: every graphic in draw order, faded by the
// fade groups above it and held inside the scroll frame it sits in. Texts are drawn from atlases
// baked at their real pixel size (crisp on any screen density) at the places the engine's own
// layout gave their characters, so what headless tests measure is what the player sees; every
// other graphic (images whole, sliced or filled, and anything a vertex effect rewrote) is drawn
// as the quads of its vertex list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/interface/InterfaceAtlas.h"
#include "engine/render/PixelRect.h"
#include "engine/render/interface/PlacedGlyph.h"

namespace Engine {
class DeviceResourceCache;
class Graphic;
class Scene;
class Text;
class Texture;
}  // namespace Engine

namespace Engine::Sdl {

class InterfaceBatch;

class CanvasRenderer {
public:
    struct Statistics {
        int graphics = 0;  // drawn this frame
        int glyphs = 0;
        int quads = 0;
        int hidden = 0;  // graphics under one that covers the whole frame, not drawn
    };

    CanvasRenderer(InterfaceBatch& batch, DeviceResourceCache& resources) : _batch(batch), _resources(resources) {}

    // Records every visible graphic of the scene into the batch (drawn when the frame ends), from the
    // last ones that together hide the whole frame on: opaque rectangles across all of it leave
    // nothing drawn before them to be seen. frameSize: the frame in pixels; engine screen points are pixels from its
    // bottom-left corner.
    void Draw(const Scene& scene, glm::ivec2 frameSize);
    // Whether the last Draw had such a graphic, so that the 3D scene behind it need not be drawn.
    bool CoversFrame() const { return _coversFrame; }
    // The larger opaque rectangles the last Draw laid over the frame (a card's middle, a bar), in
    // frame pixels from the top-left: a mesh wholly behind one of them need not be drawn.
    std::span<const PixelRect> Occluders() const { return _occluders; }
    const Statistics& LastFrame() const { return _statistics; }

private:
    // How a text lies on the frame: what its glyph runs are baked and drawn at.
    struct TextPlacement {
        glm::mat3 matrix{1.0f};
        float scale = 1.0f;         // canvas units to pixels, now
        float restingScale = 1.0f;  // and at rest (its canvas's scale)
        bool resting = true;
    };
    // A graphic the frame draws, and how: a text from glyph atlases, or as quads.
    struct Planned {
        Graphic* graphic = nullptr;
        Text* text = nullptr;  // null: drawn as quads
        float alpha = 1.0f;
        TextPlacement placement;  // a text's
    };

    static TextPlacement PlacementOf(const Text& text);
    // The size of the atlas a run of glyphs laid at `size` is drawn from.
    static float AtlasSize(const TextPlacement& placement, float size);
    // What a text was when its runs were last told to the batch.
    struct ToldText {
        std::string text;
        const void* font = nullptr;
        float fontSize = 0.0f;
        bool rich = false;
        float scale = 0.0f;
        float restingScale = 0.0f;
        std::uint64_t frame = 0;  // last planned
    };

    // Tells the batch the text's runs of glyphs, so that the atlases the frame will bake (new
    // sizes, characters new to a size) are baked side by side while it is drawn; false when it
    // draws no glyph.
    bool ForeseeText(Text& text, const TextPlacement& placement, float alpha);
    // Whether the text is as it was when its runs were last told to the batch: its atlases then
    // hold all it draws, and looking through its glyphs again, frame after frame, is spared.
    // Otherwise it is remembered as it is now. A text changed in a way this does not see is only
    // baked for as it is drawn, as without foresight.
    bool Told(const Text& text, const TextPlacement& placement);
    void DrawText(Text& text, const TextPlacement& placement, float alpha, float frameHeight);
    void DrawQuads(Graphic& graphic, float alpha, glm::vec2 frameSize, const std::optional<PixelRect>& clip);
    void AddHiddenRows(Graphic& graphic, glm::vec2 frameSize);
    std::optional<PixelRect> OpaqueArea(Graphic& graphic, const glm::mat3& matrix, std::size_t first, float frameHeight);
    void AddOccluder(PixelRect area, const std::optional<PixelRect>& clip, glm::vec2 frameSize);
    bool RowsCoverFrame(float frameHeight);
    // The picture's place in the interface's shared pages, copied there on first use and again when
    // it changes; null for one kept in a texture of its own (repeated, mipmapped, sharp or large).
    const InterfaceAtlas::Block* SharedBlock(const std::shared_ptr<Texture>& picture);

    struct SharedPicture {
        std::weak_ptr<Texture> source;
        std::uint64_t revision = 0;
        bool refused = false;  // the pages had no room for it
        int roomMade = 0;      // the pages' RoomMade() then
    };

    InterfaceBatch& _batch;
    DeviceResourceCache& _resources;
    std::vector<Graphic*> _graphics;
    std::vector<Planned> _planned;
    std::vector<PlacedGlyph> _run;
    std::vector<char32_t> _wanted;  // scratch for ForeseeText
    std::unordered_map<const Text*, ToldText> _told;
    std::uint64_t _frames = 0;
    std::vector<glm::vec2> _covered;  // rows of the frame (bottom, top) hidden by the graphics on top
    std::vector<PixelRect> _occluders;
    std::unordered_map<const Texture*, SharedPicture> _shared;
    std::uint64_t _texturesReleased = 0;  // Texture::Released() when _shared was last looked through
    Statistics _statistics;
    bool _coversFrame = false;
};

}  // namespace Engine::Sdl
