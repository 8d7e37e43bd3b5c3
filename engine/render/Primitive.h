// Ready-made objects: a mesh renderer with the default material and a fitting collider, the way a
// scene gets a quick sphere, box or puddle. Unit sizes: sphere of diameter 1, capsule and cylinder
// 1 wide and 2 tall, cone 1 wide and 1 tall, box of side 1, plane of 1 × 1.
#pragma once

#include "engine/render/PrimitiveType.h"

#include <memory>

namespace Engine {

class GameObject;
class Mesh;
class Scene;

// The object is named after the type ("Sphere", "Capsule", ...). Colliders: sphere and box as
// their shape, capsule and cylinder a capsule, plane and cone a box around the mesh.
GameObject& CreatePrimitive(Scene& scene, PrimitiveType type, GameObject* parent = nullptr);
// The shared unit mesh of a type.
const std::shared_ptr<Mesh>& PrimitiveMesh(PrimitiveType type);

}  // namespace Engine
