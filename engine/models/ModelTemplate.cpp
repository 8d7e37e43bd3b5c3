// Model templates: loading (the fields are read by ModelReader) and instantiation into game objects.
#include "engine/models/ModelTemplate.h"

#include "engine/models/ModelReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/serialization/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <cmath>
#include <mutex>
#include <sstream>

namespace Engine {

namespace {

// Creates the object for a node, then its children beneath it. The meshes must have been built
// already: a node whose mesh is still null gets neither renderer nor collider.
GameObject& Build(const ModelNode& node, Scene& scene, GameObject* parent, int inheritedLayer) {
    GameObject& object = scene.CreateGameObject(node.name, parent);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(Math::Euler(node.rotation));
    transform.SetLocalScale(node.scale);
    // The resolved layer is what the children inherit: with a parent on 3, a node set to 5 passes
    // 5 down, and one left at -1 passes on 3.
    const int layer = node.layer >= 0 ? node.layer : inheritedLayer;
    object.SetLayer(layer);
    if (node.mesh) {
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = node.mesh;
        // Each instance points at the template's own mesh and material, so a change to either
        // shows in all of them.
        renderer.sharedMaterial = node.material;
        const Bounds bounds = node.mesh->LocalBounds();
        switch (node.collider) {
            case ModelCollider::None: break;
            case ModelCollider::Box: {
                auto& box = object.AddComponent<BoxCollider>();
                box.center = bounds.center;
                box.size = bounds.Size();
                break;
            }
            case ModelCollider::Sphere: {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.center = bounds.center;
                // The largest half extent, so a flat or long mesh gets a sphere as wide as its
                // longest side: extents (0.5, 0.3, 0.4) give radius 0.5.
                sphere.radius = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
                break;
            }
            case ModelCollider::Capsule: {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.center = bounds.center;
                // The capsule is fitted upright: the wider of x and z gives the radius, y the
                // height.
                capsule.radius = std::max(bounds.extents.x, bounds.extents.z);
                capsule.height = bounds.Size().y;
                break;
            }
        }
    }
    for (const ModelNode& child : node.children) Build(child, scene, &object, layer);
    if (!node.active) object.SetActive(false);
    return object;
}

// pixelsPerUnit: what one unit of the parent's space measures on screen (0: unknown).
void BuildMeshes(ModelNode& node, float pixelsPerUnit) {
    const glm::vec3 scale = glm::abs(node.scale);
    // Scales multiply down the tree: at 100 pixels per unit, a node scaled 0.5 measures 50 and its
    // child scaled 2 measures 100. An unknown size, 0, stays 0 at every depth, so each recipe then
    // builds what the file asks for.
    const float here = pixelsPerUnit * std::max({scale.x, scale.y, scale.z});
    if (node.meshRecipe && !node.mesh) {
        node.mesh = node.meshRecipe(here);
        node.mesh->SetName(node.name);
    }
    for (ModelNode& child : node.children) BuildMeshes(child, here);
}

// Screen pixels per unit of `parent`'s space where it stands, seen by the scene's main camera; 0
// without a camera or a screen.
float PixelsPerUnit(const Scene& scene, const GameObject* parent) {
    // While the scene is being assembled nothing is awake yet: any camera placed so far will do.
    const Camera* camera = Camera::Main(scene);
    if (camera == nullptr) camera = scene.FindFirst<Camera>(true);
    if (camera == nullptr || Screen::Height() <= 0) return 0.0f;
    const glm::vec3 place = parent != nullptr ? parent->GetTransform().Position() : glm::vec3(0.0f);
    const glm::vec3 scale = parent != nullptr ? glm::abs(parent->GetTransform().LossyScale()) : glm::vec3(1.0f);
    // Never nearer than the near plane, so a camera standing on the parent does not cause a
    // division by zero.
    const float distance = std::max(glm::length(place - camera->GetTransform().Position()), camera->nearClipPlane);
    const float focal = camera->ProjectionMatrix()[1][1];  // 1 / tan(half the field of view)
    // With a 90 degree field of view focal is 1: on a screen 1000 pixels high, at distance 5, a
    // unit measures 1 * 0.5 * 1000 / 5 = 100 pixels, or 200 under a parent scaled by 2.
    return focal * 0.5f * static_cast<float>(Screen::Height()) / distance * std::max({scale.x, scale.y, scale.z});
}

// Depth first, a node before its children, so with repeated names the first in file order wins.
const ModelNode* Find(const ModelNode& node, std::string_view name) {
    if (node.name == name) return &node;
    for (const ModelNode& child : node.children) {
        if (const ModelNode* found = Find(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// On failure returns null and fills `error` with a message starting with the path; on success
// `error` is left untouched.
std::shared_ptr<ModelTemplate> ModelTemplate::LoadFile(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

std::shared_ptr<ModelTemplate> ModelTemplate::Parse(std::string_view json, const std::string& sourceName,
                                                    std::string& error) {
    nlohmann::json document;
    try {
        document = BoundedJson::Parse(json);
    } catch (const BoundedJson::TooDeep& failure) {
        // Too deep a tree would also be too deep for the model reader, which recurses by node.
        error = sourceName + ": " + failure.what();
        return nullptr;
    } catch (const BoundedJson::Error&) {
        error = sourceName + ": not valid JSON";
        return nullptr;
    }
    try {
        auto model = std::shared_ptr<ModelTemplate>(new ModelTemplate());
        // If reading throws, the half-filled model is dropped with its pointer and never reaches
        // the caller.
        ModelReader::ReadModel(document, model->_name, model->_root);
        return model;
    } catch (const ModelReader::FormatError& problem) {
        error = sourceName + ": " + problem.what();
        return nullptr;
    }
}

// Shares its once-flag with Instantiate, so whichever runs first fixes the meshes for good. Coming
// here first builds them at the detail the file asks for.
const ModelNode& ModelTemplate::Root() const {
    std::call_once(_built, [this] { BuildMeshes(_root, 0.0f); });
    return _root;
}

const ModelNode* ModelTemplate::FindNode(std::string_view name) const { return Find(Root(), name); }

// Searches the tree directly instead of through Root, so asking for a name builds no meshes.
// FindNode does build them, and calling it before the first Instantiate rules out cutting them to
// their size on screen.
bool ModelTemplate::HasNode(std::string_view name) const { return Find(_root, name) != nullptr; }

GameObject& ModelTemplate::Instantiate(Scene& scene, GameObject* parent) const {
    // The first instance decides how finely the meshes are cut, from its size on screen.
    std::call_once(_built, [&] { BuildMeshes(_root, PixelsPerUnit(scene, parent)); });
    // Without a parent, nodes that set no layer start from layer 0.
    const int layer = parent != nullptr ? parent->Layer() : 0;
    return Build(_root, scene, parent, layer);
}

}  // namespace Engine
