// Draws a scene as its rendering model describes it, once a frame: the main camera's view of every
// drawn MeshRenderer (its material's look, its per-renderer colour override), the sun and the
// three-colour ambient of RenderSettings, the scene's sky (one or two blended six-sided skies)
// behind everything, soft blob shadows under the objects it is told about, then the canvases on
// top. The same scene runs headless; this is only its picture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/interface/CanvasRenderer.h"
#include "engine/render/DeviceResourceCache.h"
#include "engine/render/JointedBatcher.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/StaticBatcher.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"

namespace Engine {
class GameObject;
class IRenderDevice;
class Material;
class MeshRenderer;
class Mesh;
class Scene;
class Texture;
}  // namespace Engine

namespace Engine {

class InterfaceBatch;

class SceneRenderer {
public:
    // Something that stands on the floor and should not seem to float: a round shadow under it,
    // sized from what it draws and fading as it rises.
    struct ShadowCaster {
        Ref<GameObject> object;     // its meshes and its children's; a missing object casts nothing
        float radiusScale = 0.62f;  // shadow radius = this × the widest horizontal size of its meshes
        float opacity = 0.42f;      // darkness at the centre while it stands on the floor
        float fadeHeight = 1.2f;    // world units above the floor at which the shadow is gone
    };
    struct Statistics {
        int renderers = 0;     // drawn mesh renderers handed to the renderer (before its culling)
        int mergedParts = 0;   // of those, drawn by the batches of what stands still
        int jointedParts = 0;  // of those, drawn by the merged draws of jointed models
        int batches = 0;
        int hiddenMeshes = 0;  // not drawn: wholly behind an opaque part of the interface
        int shadows = 0;
        bool sky = false;
        bool sceneHidden = false;   // the interface covered the whole frame: nothing 3D was drawn
        bool roomHeldBack = false;  // the first frame of a fade-in: nothing 3D was drawn
        float roomVeil = 0.0f;      // of the clear colour over the room (see roomFadeInSeconds)
        CanvasRenderer::Statistics canvas;
    };

    // The device and the interface batch (the device's) must outlive this.
    SceneRenderer(IRenderDevice& device, InterfaceBatch& interface);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Wired by the scene assembly's desktop side.
    std::vector<ShadowCaster> shadowCasters;
    // What stands still (the room): the meshes at or below these objects are merged by look once
    // they have stood still a moment (see StaticBatcher).
    std::vector<Ref<GameObject>> stillRoots;
    // What moves as one model of many parts (the creature): the meshes at or below these objects
    // are drawn in one draw (more only for parts with a picture or drawn backs), each part placed, coloured
    // and finished from a palette (see JointedBatcher).
    std::vector<Ref<GameObject>> jointedRoots;
    // The opening the sky is seen through (the room's window): the sky is shaded only within the
    // outline of its meshes on screen. None: the whole frame.
    Ref<GameObject> skyOpening;
    // Meshes wholly behind an opaque part of the interface (a card's middle) are not drawn.
    bool cullUnderInterface = true;
    float floorHeight = 0.0f;                           // where blob shadows lie
    float shadowLift = 0.02f;                           // above the floor: over rugs and mats lying on it
    float highlightKnee = 0.72f;                        // see SceneLighting: full sun keeps its colours
    glm::vec4 noCameraColor{0.08f, 0.08f, 0.1f, 1.0f};  // the frame without a main camera

    // The room's first showing. Above 0, the first frame draws the interface alone over the
    // camera's clear colour, so that only the interface's programs stand between the start and the
    // first picture (a driver without a shader cache builds the room's at its first draw, hundreds
    // of milliseconds on a CPU rasteriser); the room then fades in from that colour over this many
    // seconds (see AdvanceRoomFade). 0: the room is drawn from the first frame.
    float roomFadeInSeconds = 0.0f;
    // Real seconds since the previous frame, counted towards the fade; a frame longer than a
    // thirtieth counts as a thirtieth, so a frame stalled by building programs skips no part of it.
    void AdvanceRoomFade(double seconds);
    // The veil's opacity over the room in the frame drawn next: 1 while the room is held back, 0 once
    // it is shown whole.
    float RoomVeil() const;

    // Draws one whole frame of `scene` (BeginFrame .. EndFrame) into `frameSize` pixels. The caller
    // reads it back or swaps afterwards.
    void DrawFrame(const Scene& scene, glm::ivec2 frameSize);

    // What the lights of the scene come to (the sun, ambient), as the renderer gets them.
    static SceneLighting LightingOf(const Scene& scene);
    const Statistics& LastFrame() const { return _statistics; }
    DeviceResourceCache& Resources() { return _resources; }
    StaticBatcher& Batcher() { return _batcher; }
    JointedBatcher& Jointed() { return _jointed; }

private:
    void DrawSky(const Material& sky);
    // A mesh renderer of the scene, with what its place in the hierarchy says about it.
    struct Found {
        const MeshRenderer* renderer = nullptr;
        bool still = false;    // at or below one of stillRoots
        bool jointed = false;  // at or below one of jointedRoots
        // Worked out from its mesh and material, and kept while they stay as they were.
        std::uint64_t meshId = 0;  // its Id(): another mesh, even at the same address, has another
        std::uint64_t meshRevision = 0;
        MeshHandle meshHandle;
        const Material* material = nullptr;
        std::uint64_t materialRevision = 0;
        bool drawable = false;  // a lit or unlit material (skies and interface materials are not for meshes)
        SurfaceLook look;       // the material's colour, gloss, glow and emission
        const std::shared_ptr<Texture>* texture = nullptr;  // its _MainTex; none without one
    };
    // The mesh renderers at or below one object (see DrawnBounds).
    struct PartsOf {
        const GameObject* object = nullptr;
        std::uint64_t revision = 0;
        std::vector<MeshRenderer*> parts;
    };

    void DrawRenderer(Found& found);
    void DrawShadows();
    void SetSkyOpening();
    void FindRenderers(const Scene& scene);
    std::optional<Bounds> DrawnBounds(const GameObject* object, bool castersOnly);
    static bool Under(const MeshRenderer& renderer, const std::vector<Ref<GameObject>>& roots);
    static bool SameRoots(const std::vector<Ref<GameObject>>& roots, const std::vector<const GameObject*>& seen);

    IRenderDevice& _renderer;
    int _framesDrawn = 0;
    double _roomFadeSeconds = 0.0;  // of the fade, since the first frame that drew the room
    DeviceResourceCache _resources;
    CanvasRenderer _canvas;
    StaticBatcher _batcher;
    JointedBatcher _jointed;
    // The scene's mesh renderers are looked for again only when its hierarchy has changed.
    std::vector<MeshRenderer*> _renderers;
    std::vector<Found> _found;
    const Scene* _foundScene = nullptr;
    std::uint64_t _foundRevision = 0;
    std::vector<const GameObject*> _foundStill;  // stillRoots and jointedRoots as they were then
    std::vector<const GameObject*> _foundJointed;
    std::vector<PartsOf> _partsOf;  // kept likewise, for DrawnBounds
    Statistics _statistics;
};

}  // namespace Engine
