// A model template: a tree of named nodes with procedural meshes and materials, read from a JSON
// file in assets/models/ (the format is described in assets/models/README.md) and instantiated
// as game objects with mesh renderers. Meshes and materials are built once per template and shared
// by every instance. A creature template has a node named "root" whose parent plays animations.
#pragma once

#include "engine/models/ModelCollider.h"
#include "engine/models/ModelNode.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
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
    static std::shared_ptr<ModelTemplate> Parse(std::string_view json, const std::string& sourceName, std::string& error);

    const std::string& Name() const noexcept { return _name; }
    const ModelNode& Root() const noexcept { return _root; }
    // The first node of that name, depth-first pre-order; null when absent.
    const ModelNode* FindNode(std::string_view name) const;

    // Builds the tree under `parent` (a root object when null) and returns its top object, whose
    // local transform is the top node's. When the scene runs, the new components are awake and
    // enabled before this returns.
    GameObject& Instantiate(Scene& scene, GameObject* parent = nullptr) const;

private:
    std::string _name;
    ModelNode _root;
};

}  // namespace Engine
