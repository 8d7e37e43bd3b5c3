// Axis-aligned boxes: merging, containment and carrying through a matrix.
#include "engine/math/Bounds.h"

#include <cmath>

namespace Engine {

Bounds::Bounds(glm::vec3 center_, glm::vec3 size) : center(center_), extents(glm::abs(size) * 0.5f) {}

Bounds Bounds::FromMinMax(glm::vec3 min, glm::vec3 max) {
    const glm::vec3 low = glm::min(min, max);
    const glm::vec3 high = glm::max(min, max);
    return Bounds((low + high) * 0.5f, high - low);
}

void Bounds::Encapsulate(glm::vec3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents = glm::max(extents + glm::vec3(amount * 0.5f), glm::vec3(0.0f)); }

bool Bounds::Contains(glm::vec3 point) const noexcept {
    const glm::vec3 low = Min();
    const glm::vec3 high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const noexcept {
    const glm::vec3 distance = glm::abs(center - other.center);
    const glm::vec3 reach = extents + other.extents;
    return distance.x <= reach.x && distance.y <= reach.y && distance.z <= reach.z;
}

glm::vec3 Bounds::ClosestPoint(glm::vec3 point) const noexcept { return glm::clamp(point, Min(), Max()); }

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // Centre carried as a point; the new half-size on each axis is the sum of the absolute
    // contributions of the three old half-axes (exact for any affine matrix).
    const glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
    const glm::mat3 linear(matrix);
    glm::vec3 newExtents(0.0f);
    for (int axis = 0; axis < 3; ++axis) newExtents += glm::abs(linear[axis] * extents[axis]);
    Bounds result;
    result.center = newCenter;
    result.extents = newExtents;
    return result;
}

}  // namespace Engine
