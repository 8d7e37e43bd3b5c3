// Where a ray first enters a sphere, a capsule or a box: the geometry behind touch ray casts.
// A ray whose origin is already inside the shape does not hit it (it never enters it), as a
// finger pressing from inside an object should not pick that object.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

#include <glm/glm.hpp>

#include <optional>

namespace Engine {

struct RayIntersection {
    float distance = 0.0f;   // along the ray, world units, >= 0
    glm::vec3 point{0.0f};   // where the ray enters
    glm::vec3 normal{0.0f};  // outward surface normal there, unit length
};

namespace Math {

std::optional<RayIntersection> IntersectSphere(const Ray& ray, glm::vec3 center, float radius);
// A capsule is every point within `radius` of the segment from `a` to `b` (the centres of its
// two end caps); a == b makes it a sphere.
std::optional<RayIntersection> IntersectCapsule(const Ray& ray, glm::vec3 a, glm::vec3 b, float radius);
std::optional<RayIntersection> IntersectBox(const Ray& ray, const Bounds& box);

}  // namespace Math
}  // namespace Engine
