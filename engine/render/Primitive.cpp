// Primitive objects with shared unit meshes.
#include "engine/render/Primitive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/DefaultResources.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <array>

namespace Engine {

// The table is built on the first call and kept for the rest of the run, so every object made from
// one type shares one mesh, and changing that mesh changes them all. The entries are picked by
// enumerator value, so they must stay in the order of PrimitiveType: Box is 3 and takes the fourth
// entry.
const std::shared_ptr<Mesh>& PrimitiveMesh(PrimitiveType type) {
    static const std::array<std::shared_ptr<Mesh>, 6> meshes{
        MeshBuilder::Sphere(0.5f),         MeshBuilder::Capsule(0.5f, 2.0f),    MeshBuilder::Cylinder(0.5f, 2.0f),
        MeshBuilder::Box(glm::vec3(1.0f)), MeshBuilder::Plane(glm::vec2(1.0f)), MeshBuilder::Cone(0.5f, 1.0f)};
    return meshes[static_cast<std::size_t>(type)];
}

GameObject& CreatePrimitive(Scene& scene, PrimitiveType type, GameObject* parent) {
    // Indexed by the enumerator's value like the mesh table, so a new shape needs an entry at the
    // same position in both.
    static constexpr const char* Names[6] = {"Sphere", "Capsule", "Cylinder", "Box", "Plane", "Cone"};
    GameObject& object = scene.CreateGameObject(Names[static_cast<int>(type)], parent);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = PrimitiveMesh(type);
    renderer.sharedMaterial = DefaultResources::LitMaterial();
    switch (type) {
        case PrimitiveType::Sphere: object.AddComponent<SphereCollider>(); break;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: object.AddComponent<CapsuleCollider>(); break;
        case PrimitiveType::Box: object.AddComponent<BoxCollider>(); break;
        case PrimitiveType::Plane:
        case PrimitiveType::Cone: {
            // The box is fitted to the bounds of the mesh, so renderer.mesh must be set before the
            // switch is reached.
            auto& box = object.AddComponent<BoxCollider>();
            box.center = renderer.mesh->LocalBounds().center;
            box.size = renderer.mesh->LocalBounds().Size();
            break;
        }
    }
    return object;
}

}  // namespace Engine
