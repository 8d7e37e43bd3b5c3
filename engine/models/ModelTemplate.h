// A model template: a tree of named nodes with procedural meshes and materials, read from a JSON
// file in assets/models/ (the format is described in assets/models/README.md) and instantiated
// as game objects with mesh renderers. Meshes and materials are built once per template and shared
// by every instance; the meshes only when the template is first used (Root, FindNode, Instantiate),
// so that a model the game never shows costs no memory. A first use by Instantiate cuts round
// parts as finely as their size on screen needs (seen by the scene's main camera, from where the
// instance stands), never more finely than the file asks. A creature template has a node named "root" whose parent
// plays animations.
#pragma once

#include "engine/models/ModelCollider.h"
#include "engine/models/ModelNode.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

class ModelTemplate {
public:
    // Null with `error` naming the file, the field and the bad value when the file is missing,
    // is not JSON or breaks the format.
    static std::shared_ptr<ModelTemplate> LoadFile(const std::string& path, std::string& error);
    // The same from text; `sourceName` stands for the file in errors.
    static std::shared_ptr<ModelTemplate> Parse(std::string_view json, const std::string& sourceName,
                                                std::string& error);

    const std::string& Name() const noexcept { return _name; }
    const ModelNode& Root() const;
    // The first node of that name, depth-first pre-order; null when absent.
    const ModelNode* FindNode(std::string_view name) const;
    // Whether a node has that name, without building any mesh.
    bool HasNode(std::string_view name) const;

    // Builds the tree under `parent` (a root object when null) and returns its top object, whose
    // local transform is the top node's. When the scene runs, the new components are awake and
    // enabled before this returns.
    GameObject& Instantiate(Scene& scene, GameObject* parent = nullptr) const;

private:
    std::string _name;
    mutable ModelNode _root;
    mutable std::once_flag _built;
};

}  // namespace Engine
