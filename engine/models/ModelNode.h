// One node of a model template: its place, its mesh and material, its children.
#pragma once

#include "engine/models/ModelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct ModelNode {
    std::string name;
    glm::vec3 position{0.0f};  // local
    glm::vec3 rotation{0.0f};  // local Euler angles, degrees (Math::Euler order)
    glm::vec3 scale{1.0f};     // local
    bool active = true;
    int layer = -1;              // -1: the parent's layer (0 at the top)
    std::shared_ptr<Mesh> mesh;  // null: an empty node, or one whose template is not used yet
    // How its mesh is built (for a mesh read from a file), given the pixels a unit of the node's
    // space measures on screen (0: as finely as the file asks).
    std::function<std::shared_ptr<Mesh>(float)> meshRecipe;
    std::shared_ptr<Material> material;            // set whenever mesh is
    ModelCollider collider = ModelCollider::None;  // fitted around the node's mesh
    std::vector<ModelNode> children;
};

}  // namespace Engine
