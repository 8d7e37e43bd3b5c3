// An axis-aligned box in world or local space: what a renderer covers, what a touch area is fitted
// around, what a speech bubble rises from.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis, never negative

    Bounds() = default;
    // A box of that centre and full size (negative sizes count as their magnitude).
    Bounds(glm::vec3 center, glm::vec3 size);
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max);

    glm::vec3 Min() const noexcept { return center - extents; }
    glm::vec3 Max() const noexcept { return center + extents; }
    glm::vec3 Size() const noexcept { return extents * 2.0f; }

    // Grows the box just enough to hold the point, or the other box.
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
    // Grows the full size by `amount` on every axis (half of it on each side).
    void Expand(float amount);

    // Inclusive of the faces.
    bool Contains(glm::vec3 point) const noexcept;
    bool Intersects(const Bounds& other) const noexcept;
    // The nearest point of the box to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(glm::vec3 point) const noexcept;

    // The axis-aligned box around this box's eight corners carried by `matrix`
    // (a local-to-world matrix gives the world bounds of a local box).
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Engine
