// Ray entry points for the collider shapes. A capsule is the union of a finite cylinder and two
// spheres: once the origin is known to be outside the union, the union's first entry is the
// nearest entry among its parts.
#include "engine/math/RayIntersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Math {

namespace {

// Projects the point onto the line through a and b, then clamps to the segment: for a = (0,0,0), b
// = (0,2,0) and point (1,3,0), t is 6 / 4 = 1.5, clamped to 1, so b is returned.
glm::vec3 ClosestOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 axis = b - a;
    const float lengthSquared = glm::dot(axis, axis);
    // A segment of almost no length would divide by zero below; either end serves as the answer.
    if (lengthSquared <= 1e-12f) return a;
    const float t = std::clamp(glm::dot(point - a, axis) / lengthSquared, 0.0f, 1.0f);
    return a + axis * t;
}

// The normal may come in at any length. One too short to normalise is replaced by the direction
// facing back along the ray.
RayIntersection Hit(const Ray& ray, float distance, glm::vec3 normal) {
    RayIntersection hit;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    const float length = glm::length(normal);
    hit.normal = length > 1e-12f ? normal / length : -ray.direction;
    return hit;
}

// Entry distance into a sphere the origin is known to be outside of; negative when missed or behind.
float SphereEntry(const Ray& ray, glm::vec3 center, float radius) {
    const glm::vec3 offset = ray.origin - center;
    const float b = glm::dot(offset, ray.direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    // The direction has unit length, so the quadratic's leading term is 1 and b is half the usual
    // coefficient. With the origin 5 in front of the centre and radius 1, b = -5, c = 24, the
    // discriminant is 1 and the entry is 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return -1.0f;
    // From outside, both roots have the same sign, so a negative nearer root means the whole
    // sphere lies behind.
    return -b - std::sqrt(discriminant);
}

}  // namespace

std::optional<RayIntersection> IntersectSphere(const Ray& ray, glm::vec3 center, float radius) {
    if (radius <= 0.0f) return std::nullopt;
    const glm::vec3 offset = ray.origin - center;
    if (glm::dot(offset, offset) <= radius * radius) return std::nullopt;
    const float distance = SphereEntry(ray, center, radius);
    if (distance < 0.0f) return std::nullopt;
    return Hit(ray, distance, ray.GetPoint(distance) - center);
}

std::optional<RayIntersection> IntersectCapsule(const Ray& ray, glm::vec3 a, glm::vec3 b, float radius) {
    if (radius <= 0.0f) return std::nullopt;
    const glm::vec3 fromSegment = ray.origin - ClosestOnSegment(ray.origin, a, b);
    if (glm::dot(fromSegment, fromSegment) <= radius * radius) return std::nullopt;

    float best = std::numeric_limits<float>::infinity();
    // The side of the cylinder, kept only where it lies between the two caps.
    const glm::vec3 axis = b - a;
    const float axisSquared = glm::dot(axis, axis);
    if (axisSquared > 1e-12f) {
        const glm::vec3 oa = ray.origin - a;
        const float axisDotDirection = glm::dot(axis, ray.direction);
        const float axisDotOffset = glm::dot(axis, oa);
        // Shrinks to zero as the ray turns parallel to the axis, where the side has no single
        // entry; such a ray can only come in through a cap.
        const float qa = axisSquared - axisDotDirection * axisDotDirection;
        if (qa > 1e-9f * axisSquared) {
            const float qb = axisSquared * glm::dot(oa, ray.direction) - axisDotOffset * axisDotDirection;
            const float qc =
                axisSquared * glm::dot(oa, oa) - axisDotOffset * axisDotOffset - radius * radius * axisSquared;
            const float discriminant = qb * qb - qa * qc;
            if (discriminant >= 0.0f) {
                const float t = (-qb - std::sqrt(discriminant)) / qa;
                // Position along the axis scaled by its squared length: 0 at a, axisSquared at b,
                // which spares a square root.
                const float along = axisDotOffset + t * axisDotDirection;
                if (t >= 0.0f && along >= 0.0f && along <= axisSquared) best = t;
            }
        }
    }
    for (const glm::vec3 cap : {a, b}) {
        const float t = SphereEntry(ray, cap, radius);
        if (t >= 0.0f) best = std::min(best, t);
    }
    if (!std::isfinite(best)) return std::nullopt;
    const glm::vec3 point = ray.GetPoint(best);
    // Measuring from the nearest segment point gives the right normal on the side and on the caps
    // alike.
    return Hit(ray, best, point - ClosestOnSegment(point, a, b));
}

// Narrows the ray to the stretch inside each pair of faces in turn; the last pair entered gives
// the face that is hit.
std::optional<RayIntersection> IntersectBox(const Ray& ray, const Bounds& box) {
    if (box.Contains(ray.origin)) return std::nullopt;
    const glm::vec3 low = box.Min();
    const glm::vec3 high = box.Max();
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    float entrySign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // Parallel to this pair of faces: the origin must already lie between them, and the
        // division below is avoided.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < low[axis] || origin > high[axis]) return std::nullopt;
            continue;
        }
        float near = (low[axis] - origin) / direction;
        float far = (high[axis] - origin) / direction;
        float sign = -1.0f;  // entering through the low face
        // Travelling towards negative, the high face comes first: from 4 with direction -1 into
        // 1..3, the distances 3 and 1 are swapped and the normal points to +.
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > entry) {
            entry = near;
            entryAxis = axis;
            entrySign = sign;
        }
        exit = std::min(exit, far);
        if (entry > exit) return std::nullopt;
    }
    if (entryAxis < 0 || entry < 0.0f) return std::nullopt;
    glm::vec3 normal(0.0f);
    normal[entryAxis] = entrySign;
    return Hit(ray, entry, normal);
}

}  // namespace Engine::Math
