// A capsule in its object's local space, along one local axis: `height` is its full length, end
// caps included (never less than two radii). The radius grows with the larger of the world
// scale's two other axes; the length with the world scale along the capsule's axis.
#pragma once

#include "engine/physics/CapsuleAxis.h"
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};  // local
    float radius = 0.5f;     // local
    float height = 2.0f;     // local, caps included
    CapsuleAxis direction = CapsuleAxis::Y;

    std::optional<RayIntersection> Raycast(const Ray& ray, float maxDistance) const override;
    Bounds WorldBounds() const override;
    // The world centres of the two end caps, and the world radius.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;
};

}  // namespace Engine
