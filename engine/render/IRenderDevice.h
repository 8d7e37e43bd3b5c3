// What draws the engine's frames: a device that keeps meshes and textures for the engine behind
// handles it hands out, takes the draws of a frame and draws them in the order that costs least and
// looks right. The scene renderer, the batchers and the interface batch talk only to this, so they
// run and are tested without a window (NullRenderDevice); the game on a phone draws through the
// OpenGL ES 3 device of the SDL backend.
//
// A frame: BeginFrame, SetCamera, SetLighting, SetOccluders, then DrawMesh, DrawStillMesh,
// DrawJointedMesh, DrawSky, DrawBlobShadow in any order, DrawInterface once, EndFrame. The 3D draws
// are queued: opaque meshes nearest first, the sky behind them, shadows on the floor, blended
// meshes farthest first, the veil, and the interface over everything. Meshes wholly outside the
// camera's view, or wholly behind an opaque rectangle of the interface, are not drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/BlendedSky.h"
#include "engine/render/InterfaceDrawList.h"
#include "engine/render/MeshData.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderFrameStatistics.h"
#include "engine/render/RenderHandle.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SurfaceLook.h"
#include "engine/render/TextureSettings.h"

namespace Engine {

class IRenderDevice {
public:
    using FrameStatistics = RenderFrameStatistics;
    // The most parts a jointed draw may ever carry, whatever the device.
    static constexpr std::size_t MostJointedParts = 128;

    virtual ~IRenderDevice() = default;

    // --- Meshes -------------------------------------------------------------------------------
    // Copies the mesh for drawing. An empty handle with a reason when the lists disagree in length,
    // the index count is not a multiple of three, both or neither index lists are given, or an index
    // points past the last vertex. Front faces wind counter-clockwise.
    virtual MeshHandle UploadMesh(const MeshData& mesh, std::string* error = nullptr) = 0;
    virtual void ReleaseMesh(MeshHandle mesh) = 0;
    // Whether the three normals of every triangle of the mesh are alike (false for an unknown
    // handle): such a plain surface is lit at its vertices.
    virtual bool IsFaceted(MeshHandle mesh) const = 0;

    // --- Textures (the scene's and the interface's) ---------------------------------------------
    // rgba: width * height * 4 bytes, top row first (UV (0, 0) is the top-left corner). An empty
    // handle with a reason on a bad size or data. A missing or released handle samples as opaque white.
    virtual TextureHandle UploadTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                        TextureSettings settings = {}, std::string* error = nullptr) = 0;
    // Replaces a colour texture's pixels (same or new size); false with a reason on bad data.
    virtual bool UpdateTexture(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                               std::string* error = nullptr) = 0;
    virtual void ReleaseTexture(TextureHandle texture) = 0;
    // (0, 0) for none.
    virtual glm::ivec2 TextureSize(TextureHandle texture) const = 0;
    // A colour texture whose texels are left as they come, for one whose every texel is written
    // (UpdateTextureRegion) before it is read: a large one costs nothing to fill at start-up.
    virtual TextureHandle AllocateTexture(int width, int height, TextureSettings settings, std::string* error) = 0;
    // coverage: width * height bytes, top row first; sampled as one channel (glyph atlases).
    virtual TextureHandle UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage,
                                         std::string* error) = 0;
    // Replaces a rectangle of a colour texture; false with a reason when it does not lie within
    // the texture or the data is wrong.
    virtual bool UpdateTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                                     std::span<const std::uint8_t> rgba, std::string* error) = 0;
    // Makes a colour texture taller, keeping its texels (the new rows are left as they come) and
    // its handle. False with a reason when it cannot.
    virtual bool GrowTexture(TextureHandle texture, int height, std::string* error) = 0;
    // The largest texture side the device takes.
    virtual int MaxTextureSize() const = 0;

    // --- A frame -----------------------------------------------------------------------------
    // Clears colour and depth over the whole frame (pixels) and starts counting statistics.
    virtual void BeginFrame(int frameWidth, int frameHeight, glm::vec4 clearColor) = 0;
    // The camera and light for the 3D draws that follow: world to view, view to clip (GL
    // conventions). Changing either mid-frame first draws what was queued under the previous one.
    virtual void SetCamera(const glm::mat4& view, const glm::mat4& projection) = 0;
    virtual void SetLighting(const SceneLighting& lighting) = 0;
    // Opaque rectangles the interface lays over this frame (frame pixels from the top-left): a mesh
    // wholly behind one of them is not drawn. Until the next BeginFrame.
    virtual void SetOccluders(std::span<const PixelRect> occluders) = 0;
    // The sky at infinite distance, seen wherever nothing else is drawn. One per camera: a second
    // call replaces the first.
    virtual void DrawSky(const BlendedSky& sky) = 0;
    // The box (world space) of the opening the sky is seen through: the sky is shaded only within
    // its outline on screen. Until the next BeginFrame; none: the whole frame.
    virtual void SetSkyOpening(glm::vec3 low, glm::vec3 high) = 0;
    // model: the mesh's local-to-world matrix. An unknown handle draws nothing. Opaque meshes are
    // drawn nearest first by the distance of their centre, or by `sortDistance` when given.
    virtual void DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
                          std::optional<float> sortDistance = std::nullopt) = 0;
    // A mesh that stands still in world space (a merged batch of the room's parts): drawn with the
    // opaque meshes, nearest first by `sortDistance`; a device may keep them drawn in a layer of
    // their own while the camera, the light and the frame stay the same.
    virtual void DrawStillMesh(MeshHandle mesh, const SurfaceLook& look, float sortDistance) = 0;
    // Lays the still layer of an earlier frame into this one ahead of the frame's meshes, when it
    // still fits (after SetCamera, SetLighting and SetOccluders). A device without one does nothing.
    virtual void LayStillLayerAhead() = 0;
    // The parts of a model that move against each other in one draw: the mesh's vertices name
    // their part (MeshData::parts); `places` holds three rows of each part's local-to-world matrix,
    // `finishes` its colour (rgb) and emission, then its glow (rgb) and gloss. At most
    // JointedParts() parts; opaque only. Culled and sorted by the sphere around it in world space.
    virtual std::size_t JointedParts() const = 0;
    virtual void DrawJointedMesh(MeshHandle mesh, std::span<const glm::vec4> places,
                                 std::span<const glm::vec4> finishes, const SurfaceLook& look, glm::vec3 centre,
                                 float radius) = 0;
    // A round soft shadow lying on the horizontal floor at centre (centre.y is the floor's height):
    // darkest in the middle (opacity, 0..1), fading to nothing at radius (world units).
    virtual void DrawBlobShadow(glm::vec3 centre, float radius, float opacity) = 0;
    // A veil of one colour laid over the 3D scene, under the interface (alpha 0: none). Until the
    // next BeginFrame.
    virtual void SetVeil(glm::vec4 colour) = 0;
    // The interface of the frame, drawn over everything: what was queued of the scene is drawn
    // first, then the veil. Once a frame, after the 3D draws; the lists are read at once.
    virtual void DrawInterface(const InterfaceDrawList& list, int frameWidth, int frameHeight) = 0;
    // The frame is then complete.
    virtual void EndFrame() = 0;
    virtual const FrameStatistics& LastFrame() const = 0;
};

}  // namespace Engine
