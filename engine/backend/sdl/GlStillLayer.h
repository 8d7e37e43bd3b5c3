// The still layer of the GL device: the meshes that stand still (the room's merged batches) drawn
// once into a layer of their own (colour and depth) and copied into the frames that follow, for as
// long as the camera, the light, the frame's size and the still meshes stay the same. The copy
// covers only what the opaque interface leaves uncovered.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/GlFrame.h"
#include "engine/backend/sdl/GlMeshes.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SurfaceLook.h"
#include "engine/render/UncoveredPieces.h"

namespace Engine::Sdl {

class GlProgramCache;

class GlStillLayer {
public:
    explicit GlStillLayer(GlProgramCache& programs) : _programs(programs) {}
    ~GlStillLayer();
    GlStillLayer(const GlStillLayer&) = delete;
    GlStillLayer& operator=(const GlStillLayer&) = delete;

    // Off lets go of the layer; it stays off for good once the driver could not make one.
    void SetOn(bool on);
    bool On() const { return _on; }
    // Whether the layer drawn for an earlier frame fits this one's camera, light, clear colour and size.
    bool Fits(const GlFrame& frame) const;
    // Draws the still meshes (sorted nearest first here) into the layer when what they show has
    // changed, with `drawMesh`, then lays the layer into the frame; `laidAhead`: it was laid
    // already (Lay) and only needs confirming. False when the frame must draw them itself.
    bool Draw(GlFrame& frame, std::vector<QueuedMesh>& still, bool laidAhead,
              const std::function<void(const QueuedMesh&)>& drawMesh);
    // Copies the layer's colour and depth into the frame, around the opaque interface.
    void Lay(GlFrame& frame);

private:
    struct StillDraw {
        std::uint32_t mesh = 0;
        SurfaceLook look;
        float distance = 0.0f;
    };
    bool Matches(const GlFrame& frame, const std::vector<QueuedMesh>& still) const;
    bool PrepareTarget(GlFrame& frame);
    void ReleaseTarget();
    int LayPieces(GlFrame& frame);

    GlProgramCache& _programs;
    bool _on = false;
    bool _refused = false;
    bool _valid = false;
    std::uint32_t _framebuffer = 0;
    std::array<std::uint32_t, 2> _textures{};  // colour, depth
    std::uint32_t _layerProgram = 0;           // lays them into the frame
    std::uint32_t _layerVertexArray = 0;
    std::uint32_t _layerVertexBuffer = 0;
    UncoveredPieces _uncovered;
    std::vector<glm::ivec4> _laidPieces;  // what the layer's vertex buffer holds
    std::vector<glm::vec2> _layerCorners;
    glm::ivec2 _size{0};
    // What the layer was drawn with.
    glm::mat4 _drawnViewProjection{1.0f};
    glm::vec4 _drawnClearColor{0.0f};
    SceneLighting _drawnLighting;
    std::vector<StillDraw> _draws;
};

}  // namespace Engine::Sdl
