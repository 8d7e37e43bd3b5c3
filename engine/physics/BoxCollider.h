// A box in its object's local space: it turns and scales with the object (exactly, any scale).
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // local
    glm::vec3 size{1.0f};    // local, full size

    std::optional<RayIntersection> Raycast(const Ray& ray, float maxDistance) const override;
    Bounds WorldBounds() const override;
};

}  // namespace Engine
