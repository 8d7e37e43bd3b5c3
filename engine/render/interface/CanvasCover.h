// What the canvases hide of the frame: the last graphics that together cover all of it (so nothing
// drawn before them is seen, not even the 3D scene), and the larger opaque rectangles laid over it
// (a card's middle, a bar) that a mesh wholly behind need not be drawn for.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/PixelRect.h"

namespace Engine {
class DeviceResourceCache;
class Graphic;
}  // namespace Engine

namespace Engine {

class CanvasCover {
public:
    explicit CanvasCover(DeviceResourceCache& resources) : _resources(resources) {}

    // The index of the first of the graphics (in draw order) from which on they hide the whole
    // frame together; 0 when they do not.
    std::size_t FirstShown(std::span<Graphic* const> graphics, glm::vec2 frameSize);
    // Whether the last FirstShown found such graphics.
    bool CoversFrame() const { return _coversFrame; }

    // Starts the frame's occluders afresh.
    void ClearOccluders() { _occluders.clear(); }
    // Where one rectangle of a graphic (its vertices [first, first + 6), seen through `matrix`)
    // paints every pixel wholly opaque, in frame pixels from the top-left.
    std::optional<PixelRect> OpaqueArea(Graphic& graphic, const glm::mat3& matrix, std::size_t first,
                                        float frameHeight);
    // Keeps an opaque area worth testing meshes against.
    void AddOccluder(PixelRect area, const std::optional<PixelRect>& clip, glm::vec2 frameSize);
    std::span<const PixelRect> Occluders() const { return _occluders; }

private:
    void AddHiddenRows(Graphic& graphic, glm::vec2 frameSize);
    bool RowsCoverFrame(float frameHeight);

    DeviceResourceCache& _resources;
    std::vector<glm::vec2> _covered;  // rows of the frame (bottom, top) hidden by the graphics on top
    std::vector<PixelRect> _occluders;
    bool _coversFrame = false;
};

}  // namespace Engine
