// Walks the scene's rendering model each frame and hands it to the GL renderer.
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/IRenderDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyFace.h"

namespace Engine {

namespace {

// Smoothness reads 0.2 on every plain material; only the clearly polished ones (eyes, ice, a
// lacquered bowl) get a highlight, and it grows with the smoothness beyond that.
float GlossFor(const Material& material) {
    const float smoothness = material.GetFloat("_Smoothness", 0.0f);
    // Maps smoothness 0.3 to 1 onto gloss 0 to 1: 0.65 gives 0.5, and anything at or below 0.3
    // gives no highlight.
    return std::clamp((smoothness - 0.3f) / 0.7f, 0.0f, 1.0f);
}

}  // namespace

SceneRenderer::SceneRenderer(IRenderDevice& device, InterfaceBatch& interface)
    : _renderer(device), _resources(device), _canvas(interface, _resources), _batcher(device), _jointed(device) {}

SceneRenderer::~SceneRenderer() = default;

// Takes the sun named by the settings, or the first Light found in the scene when none is named.
// Without settings, the ambient colours keep the defaults of SceneLighting.
SceneLighting SceneRenderer::LightingOf(const Scene& scene) {
    SceneLighting lighting;
    const RenderSettings* settings = RenderSettings::Find(scene);
    const Light* sun = settings != nullptr && settings->sun ? settings->sun.Get() : scene.FindFirst<Light>();
    if (sun != nullptr && sun->IsActiveAndEnabled()) {
        lighting.lightColor = glm::vec3(sun->color);
        lighting.lightIntensity = std::max(sun->intensity, 0.0f);
        lighting.lightDirection = sun->Direction();
    } else {
        // A sun that is switched off is not replaced by another light: the intensity drops to zero
        // and only the ambient light remains.
        lighting.lightIntensity = 0.0f;
    }
    if (settings != nullptr) {
        const float intensity = std::max(settings->ambientIntensity, 0.0f);
        lighting.ambientSky = glm::vec3(settings->ambientSkyColor) * intensity;
        // Flat mode copies the sky colour, already scaled by the intensity, to the other two, so
        // the blend by slope gives the same result for every normal.
        if (settings->ambientMode == AmbientMode::Flat) {
            lighting.ambientEquator = lighting.ambientSky;
            lighting.ambientGround = lighting.ambientSky;
        } else {
            lighting.ambientEquator = glm::vec3(settings->ambientEquatorColor) * intensity;
            lighting.ambientGround = glm::vec3(settings->ambientGroundColor) * intensity;
        }
    }
    return lighting;
}

void SceneRenderer::AdvanceRoomFade(double seconds) {
    if (_framesDrawn > 0) {  // from the frame after the one without the room
        // A step counts for at most a thirtieth of a second, so a slow frame, such as one spent
        // loading, cannot skip the fade. A fade of 0.5 seconds thus takes about 15 frames or more.
        // Negative steps count as zero.
        _roomFadeSeconds += std::clamp(seconds, 0.0, 1.0 / 30.0);
    }
}

// Gives the opacity of the veil over the room: 1 before any frame was drawn, then falling linearly
// to 0. With a fade of 1 second, 0.25 seconds elapsed gives 0.75. A fade length of zero or less
// turns the veil off.
float SceneRenderer::RoomVeil() const {
    if (roomFadeInSeconds <= 0.0f) {
        return 0.0f;
    }
    if (_framesDrawn == 0) {
        return 1.0f;
    }
    const double shown = _roomFadeSeconds / static_cast<double>(roomFadeInSeconds);
    return shown >= 1.0 ? 0.0f : static_cast<float>(1.0 - shown);
}

void SceneRenderer::DrawFrame(const Scene& scene, glm::ivec2 frameSize) {
    // Read before the counter goes up, because RoomVeil recognises the first frame by a count of
    // zero. The roomHeldBack test below runs after the increment and so compares with 1.
    const float veil = RoomVeil();
    ++_framesDrawn;
    _statistics = {};
    _resources.ReleaseUnused();
    const Camera* camera = Camera::Main(scene);
    const RenderSettings* settings = RenderSettings::Find(scene);
    const glm::vec4 clear = camera != nullptr ? camera->backgroundColor : noCameraColor;
    _renderer.BeginFrame(frameSize.x, frameSize.y, glm::vec4(glm::vec3(clear), 1.0f));
    // The interface first (it is only recorded here, and drawn last): when it hides the whole frame,
    // nothing of the room behind it is drawn.
    _canvas.Draw(scene, frameSize);
    _statistics.canvas = _canvas.LastFrame();
    _statistics.sceneHidden = _canvas.CoversFrame();
    // With a fade set, the first frame draws the interface without the room, and AdvanceRoomFade
    // starts counting only after it.
    _statistics.roomHeldBack = roomFadeInSeconds > 0.0f && _framesDrawn == 1;
    _statistics.roomVeil = veil;
    if (camera != nullptr && !_statistics.sceneHidden && !_statistics.roomHeldBack) {
        if (veil > 0.0f) {
            // The veil takes the same colour the frame was cleared to, so the room emerges from
            // the plain background.
            _renderer.SetVeil(glm::vec4(glm::vec3(clear), veil));
        }
        _renderer.SetCamera(camera->ViewMatrix(), camera->ProjectionMatrix());
        if (cullUnderInterface) {
            // The occluders come from this frame's canvas, so they must be set after _canvas.Draw
            // and before the first mesh is drawn.
            _renderer.SetOccluders(_canvas.Occluders());
        }
        SceneLighting lighting = LightingOf(scene);
        lighting.highlightKnee = highlightKnee;
        _renderer.SetLighting(lighting);
        if (camera->clearFlags == CameraClear::Skybox && settings != nullptr && settings->skybox) {
            DrawSky(*settings->skybox);
            SetSkyOpening();
        }
        _renderer.LayStillLayerAhead();
        FindRenderers(scene);
        for (Found& found : _found) {
            if (found.renderer->IsDrawn()) {
                DrawRenderer(found);
            }
        }
        // Meshes that the batcher or the jointed drawer accepted in DrawRenderer were not drawn
        // there. These two calls must follow the loop, and the merge counts are read after them.
        _batcher.Draw(camera->ViewMatrix());
        _jointed.Draw();
        _statistics.jointedParts = _jointed.MergedParts();
        _statistics.mergedParts = _batcher.MergedParts();
        _statistics.batches = _batcher.BatchCount();
        DrawShadows();
        _statistics.hiddenMeshes = _renderer.LastFrame().hiddenMeshes;
    }
    // Stays outside the condition so that each BeginFrame is matched, even when there is no camera
    // or the interface hides the room.
    _renderer.EndFrame();
}

void SceneRenderer::DrawSky(const Material& material) {
    const bool blended = material.Shader() == ShaderKind::BlendedSky;
    // A material with another shader draws no sky: the clear colour stays visible and the sky
    // statistic remains false.
    if (!blended && material.Shader() != ShaderKind::Sky) {
        return;
    }
    BlendedSky sky;
    for (const SkyFace face : AllSkyFaces) {
        const auto index = static_cast<std::size_t>(face);
        // The cast carries the number over unchanged, so SkyFace and BlendedSky::Face must list
        // the faces in the same order.
        const auto rendererFace = static_cast<BlendedSky::Face>(index);
        sky.first[index] =
            _resources.SkyFaceFor(material.GetTexture(SkyTextureProperty(face, SkySlot::First)), rendererFace);
        // A plain sky fills both sets with the same pictures and gets a blend of 0 below, so the
        // device needs no separate case for it.
        sky.second[index] = blended ? _resources.SkyFaceFor(
                                          material.GetTexture(SkyTextureProperty(face, SkySlot::Second)), rendererFace)
                                    : sky.first[index];
    }
    sky.blend = blended ? material.GetFloat("_Blend", 0.0f) : 0.0f;
    sky.tint = material.GetColor("_Tint", glm::vec4(0.5f));
    sky.exposure = material.GetFloat("_Exposure", 1.0f);
    sky.rotationDegrees = material.GetFloat("_Rotation", 0.0f);
    _renderer.DrawSky(sky);
    _statistics.sky = true;
}

void SceneRenderer::SetSkyOpening() {
    // The opening is boxed around whatever is drawn under skyOpening, shadow casters or not. When
    // nothing is drawn there, no opening is sent.
    if (const std::optional<Bounds> box = DrawnBounds(skyOpening.Get(), false)) {
        _renderer.SetSkyOpening(box->Min(), box->Max());
    }
}

// The world box around the drawn meshes of an object and its children (those that cast shadows
// only, if asked); none when it draws nothing.
std::optional<Bounds> SceneRenderer::DrawnBounds(const GameObject* object, bool castersOnly) {
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const std::uint64_t revision = object->GetScene().StructureRevision();
    auto known =
        std::find_if(_partsOf.begin(), _partsOf.end(), [&](const PartsOf& entry) { return entry.object == object; });
    // The list is emptied when a seventeenth object would be added, which bounds both its size and
    // the linear search. Clearing invalidates the iterator, so it is set again from emplace.
    if (known == _partsOf.end()) {
        // Only the sky opening and the shadow casters are asked about: a few objects at most.
        if (_partsOf.size() >= 16) _partsOf.clear();
        known = _partsOf.emplace(_partsOf.end());
        known->object = object;
    }
    // Only the list of parts is remembered, and it is gathered again when the scene's structure
    // revision differs. The kept pointers rely on that revision changing whenever a renderer is
    // added or removed. Visibility and bounds are read on every call, so movement needs no new
    // search.
    if (known->revision != revision) {
        known->revision = revision;
        known->parts.clear();
        object->GetComponentsInChildren(known->parts);
    }
    std::optional<Bounds> box;
    for (const MeshRenderer* part : known->parts) {
        if (!part->IsDrawn() || (castersOnly && !part->castShadows)) continue;
        if (!box) {
            box = part->WorldBounds();
        } else {
            box->Encapsulate(part->WorldBounds());
        }
    }
    return box;
}

// Keeps the list of renderers from frame to frame and rebuilds it when the scene, its structure
// revision or either list of roots differs. A rebuild also drops the look, texture and mesh handle
// remembered in each Found, which DrawRenderer then fills again.
void SceneRenderer::FindRenderers(const Scene& scene) {
    const std::uint64_t revision = scene.StructureRevision();
    if (&scene == _foundScene && revision == _foundRevision && SameRoots(stillRoots, _foundStill) &&
        SameRoots(jointedRoots, _foundJointed)) {
        return;
    }
    _foundScene = &scene;
    _foundRevision = revision;
    _foundStill.clear();
    for (const Ref<GameObject>& root : stillRoots) _foundStill.push_back(root.Get());
    _foundJointed.clear();
    for (const Ref<GameObject>& root : jointedRoots) _foundJointed.push_back(root.Get());
    _renderers.clear();
    scene.FindAll(_renderers);
    _found.clear();
    for (const MeshRenderer* renderer : _renderers) {
        Found& found = _found.emplace_back();
        found.renderer = renderer;
        found.still = Under(*renderer, stillRoots);
        found.jointed = Under(*renderer, jointedRoots);
    }
}

// Compares position by position, so the same roots in another order count as a change and cause a
// rebuild.
bool SceneRenderer::SameRoots(const std::vector<Ref<GameObject>>& roots, const std::vector<const GameObject*>& seen) {
    if (roots.size() != seen.size()) {
        return false;
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].Get() != seen[i]) {
            return false;
        }
    }
    return true;
}

// Refreshes what is remembered about the material and the mesh if either changed, applies the
// renderer's own overrides, then hands the mesh to a merger or draws it alone. It dereferences the
// material and mesh directly, and DrawFrame calls it only after IsDrawn.
void SceneRenderer::DrawRenderer(Found& found) {
    const MeshRenderer& renderer = *found.renderer;
    const Material& material = *renderer.sharedMaterial;
    // The address catches a swapped material and the revision catches an edited one. Any change to
    // a value read in this block must therefore raise the material's revision, or the old look
    // goes on being drawn.
    if (found.material != &material || found.materialRevision != material.Revision()) {
        found.material = &material;
        found.materialRevision = material.Revision();
        found.look = {};
        found.drawable = true;
        switch (material.Shader()) {
            case ShaderKind::Lit:
                found.look.gloss = GlossFor(material);
                found.look.glow = glm::vec3(material.GetColor("_EmissionColor", glm::vec4(0.0f)));
                break;
            case ShaderKind::Unlit: found.look.emission = 1.0f; break;
            default: found.drawable = false; break;
        }
        found.look.color = material.Color();
        const auto texture = material.Textures().find("_MainTex");
        // Points into the material's own texture map instead of copying, so it holds only while
        // that entry exists; a new revision looks it up again.
        found.texture = texture != material.Textures().end() ? &texture->second : nullptr;
    }
    if (!found.drawable) {
        return;
    }
    // The handle is asked for again only when the mesh's id or revision differs. An empty handle
    // is remembered too, and the renderer is skipped meanwhile.
    if (found.meshId != renderer.mesh->Id() || found.meshRevision != renderer.mesh->Revision()) {
        found.meshId = renderer.mesh->Id();
        found.meshRevision = renderer.mesh->Revision();
        found.meshHandle = _resources.MeshFor(renderer.mesh);
    }
    const MeshHandle mesh = found.meshHandle;
    if (!mesh) {
        return;
    }
    // Works on a copy because the property block belongs to this renderer for this frame. Writing
    // into found.look would leave the override in place after the block is removed.
    SurfaceLook look = found.look;
    if (renderer.HasPropertyBlock()) {
        look.color = renderer.EffectiveColor();
        // A glow the block dims (a creature fading away) is the block's, the material stays shared.
        if (material.Shader() == ShaderKind::Lit) {
            if (const auto glow = renderer.PropertyBlock().GetColor("_EmissionColor")) look.glow = glm::vec3(*glow);
        }
    }
    look.texture = found.texture != nullptr ? _resources.TextureFor(*found.texture) : TextureHandle{};
    const glm::mat4 model = renderer.GetTransform().LocalToWorldMatrix();
    ++_statistics.renderers;
    // The still batcher is asked first, then the jointed drawer. A refusal from either falls
    // through, so a mesh that neither takes is drawn by itself and none is drawn twice.
    if (found.still && _batcher.Offer(renderer, renderer.mesh, mesh, model, look)) {
        return;
    }
    if (found.jointed && _jointed.Offer(renderer, renderer.mesh, mesh, model, look)) {
        return;
    }
    _renderer.DrawMesh(mesh, model, look);
}

bool SceneRenderer::Under(const MeshRenderer& renderer, const std::vector<Ref<GameObject>>& roots) {
    if (roots.empty()) {
        return false;
    }
    // The walk starts at the renderer's own object, so a root's own mesh counts as under it. It
    // costs depth times roots, which is why FindRenderers stores the answer instead of asking
    // every frame.
    for (const Transform* at = &renderer.GetTransform(); at != nullptr; at = at->Parent()) {
        const GameObject* object = &at->GetGameObject();
        for (const Ref<GameObject>& root : roots) {
            if (root.Get() == object) {
                return true;
            }
        }
    }
    return false;
}

void SceneRenderer::DrawShadows() {
    for (const ShadowCaster& caster : shadowCasters) {
        const std::optional<Bounds> drawn = DrawnBounds(caster.object.Get(), true);
        if (!drawn) {
            continue;
        }
        const Bounds& bounds = *drawn;
        // Height is measured from the bottom of the box, and an object sunk below the floor counts
        // as touching it.
        const float height = std::max(bounds.Min().y - floorHeight, 0.0f);
        // The shadow weakens linearly as the object rises: at height 0.5 with a fadeHeight of 2,
        // the fade is 0.75, and from height 2 upwards nothing is drawn. A fadeHeight of zero or
        // less keeps full strength and avoids the division.
        const float fade = caster.fadeHeight > 0.0f ? std::clamp(1.0f - height / caster.fadeHeight, 0.0f, 1.0f) : 1.0f;
        // The wider horizontal extent decides, so the shadow stays round: extents of 0.4 and 0.3
        // at scale 1 give a radius of 0.8.
        const float radius = std::max(bounds.extents.x, bounds.extents.z) * 2.0f * caster.radiusScale;
        const float opacity = caster.opacity * fade;
        if (radius <= 0.0f || opacity <= 0.0f) {
            continue;
        }
        _renderer.DrawBlobShadow({bounds.center.x, floorHeight + shadowLift, bounds.center.z}, radius, opacity);
        ++_statistics.shadows;
    }
}

}  // namespace Engine
