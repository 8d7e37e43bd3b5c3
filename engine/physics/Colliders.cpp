// The three collider shapes: each carries its local shape into world space and defers to the
// shape intersections. The box is cast in its own local space, where it is axis-aligned.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Puts the sphere and capsule into world terms and hands them to the matching Math intersection,
// while the box carries the ray into local space and its hit back out. Raycast and WorldBounds of
// the sphere and capsule share the same world-shape helpers, so a cast and its bounds agree on the
// shape. The distance filter runs last, on the finished hit, and keeps one lying exactly at
// maxDistance.
std::optional<RayIntersection> WithinReach(std::optional<RayIntersection> hit, float maxDistance) {
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

}  // namespace

glm::vec3 SphereCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

// The largest absolute axis scale keeps the shape a sphere under uneven or mirrored scale: radius
// 0.5 with scale (1, -3, 2) gives 1.5.
float SphereCollider::WorldRadius() const {
    const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    return std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
}

std::optional<RayIntersection> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    return WithinReach(Math::IntersectSphere(ray, WorldCenter(), WorldRadius()), maxDistance);
}

Bounds SphereCollider::WorldBounds() const { return Bounds(WorldCenter(), glm::vec3(WorldRadius() * 2.0f)); }

// Reduces the capsule to a segment plus a radius, with both caps inside the height. Radius 0.5 and
// height 2 along y with scale (1, 3, 2) give radius 1, height 6 and ends 2 either side of the
// centre.
void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    const int axis = static_cast<int>(direction);
    const int other1 = (axis + 1) % 3;
    const int other2 = (axis + 2) % 3;
    worldRadius = std::fabs(radius) * std::max(scale[other1], scale[other2]);
    // A height below the diameter is raised to it, so half never goes negative and a short capsule
    // becomes a sphere with a equal to b.
    const float worldHeight = std::max(std::fabs(height) * scale[axis], worldRadius * 2.0f);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 worldAxis = glm::normalize(transform.TransformDirection(localAxis));
    const glm::vec3 worldCenter = transform.TransformPoint(center);
    const float half = worldHeight * 0.5f - worldRadius;
    a = worldCenter - worldAxis * half;
    b = worldCenter + worldAxis * half;
}

std::optional<RayIntersection> CapsuleCollider::Raycast(const Ray& ray, float maxDistance) const {
    glm::vec3 a, b;
    float worldRadius;
    WorldSegment(a, b, worldRadius);
    return WithinReach(Math::IntersectCapsule(ray, a, b, worldRadius), maxDistance);
}

Bounds CapsuleCollider::WorldBounds() const {
    glm::vec3 a, b;
    float worldRadius;
    WorldSegment(a, b, worldRadius);
    Bounds bounds =
        Bounds::FromMinMax(glm::min(a, b) - glm::vec3(worldRadius), glm::max(a, b) + glm::vec3(worldRadius));
    return bounds;
}

std::optional<RayIntersection> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 localOrigin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // With w = 0 the direction ignores the translation that the origin, with w = 1, must take.
    const glm::vec3 localDirection = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const auto localHit = Math::IntersectBox(Ray(localOrigin, localDirection), Bounds(center, size));
    if (!localHit) return std::nullopt;
    // Back to world: the point through the matrix, the distance measured in world units,
    // the normal through the inverse transpose.
    RayIntersection hit;
    hit.point = glm::vec3(toWorld * glm::vec4(localHit->point, 1.0f));
    // The local distance cannot be reused: in a box scaled by 2, 3 local units are 6 world units.
    // The projection is a true length only for a unit ray.direction.
    hit.distance = glm::dot(hit.point - ray.origin, ray.direction);
    hit.normal = glm::normalize(glm::vec3(glm::transpose(toLocal) * glm::vec4(localHit->normal, 0.0f)));
    return WithinReach(hit, maxDistance);
}

Bounds BoxCollider::WorldBounds() const {
    return Bounds(center, size).Transformed(GetTransform().LocalToWorldMatrix());
}

}  // namespace Engine
