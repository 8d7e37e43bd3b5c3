// A sphere in its object's local space; the radius grows with the largest axis of the world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // local
    float radius = 0.5f;     // local

    std::optional<RayIntersection> Raycast(const Ray& ray, float maxDistance) const override;
    Bounds WorldBounds() const override;
    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace Engine
