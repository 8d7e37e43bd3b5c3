// Where a game object stands: local position, rotation and scale relative to its parent, and the
// world values derived from the whole parent chain. Every game object has exactly one.
// Axes: y up, z forward, x right. Euler angles are in degrees, applied about z, then x, then y
// (see Engine::Math::Euler); read back, each lies in [0, 360).
#pragma once

#include "engine/core/LifeAnchor.h"
#include "engine/core/Space.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const noexcept { return *_owner; }
    // The parent's transform, or null for a root object.
    Transform* Parent() const noexcept;
    // Re-parents the owning object (see GameObject::SetParent).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    glm::vec3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(glm::vec3 position) noexcept {
        _localPosition = position;
        Moved();
    }
    glm::quat LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(glm::quat rotation) noexcept;
    glm::vec3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(glm::vec3 scale) noexcept {
        _localScale = scale;
        Moved();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The world scale as the product of every scale up the chain (exact without rotated, non-uniform parents).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    // The object's own axes in world space (unit length).
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Local point -> world point (position, rotation and scale of the whole chain).
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    // Local direction -> world direction (rotation only; the length is kept).
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    // Local vector -> world vector (rotation and scale, no position).
    glm::vec3 TransformVector(glm::vec3 localVector) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
    glm::vec3 InverseTransformVector(glm::vec3 worldVector) const;

    void Translate(glm::vec3 delta, Space relativeTo = Space::Self);
    // Turns by Euler angles (degrees) about the object's own axes or the world's.
    void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(glm::vec3 axis, float degrees, Space relativeTo = Space::Self);
    // Turns so that forward points at the world point, with up as close to worldUp as possible.
    // Nothing when the target is the object's own position.
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    void LookAt(const Transform& target, glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    // Weak references to a transform follow its game object's life.
    const std::shared_ptr<LifeAnchor>& GetLifeAnchor() const;

private:
    friend class GameObject;

    // The local values changed, or the parent did: the world matrix of this transform and of every
    // one below it is worked out again when next asked for.
    void Moved() noexcept;

    GameObject* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // LocalToWorldMatrix as last worked out: asked for by every drawn part every frame, through
    // every ancestor. Known here implies known at the parent, so Moved stops where it is not.
    mutable glm::mat4 _world{1.0f};
    mutable bool _worldKnown = false;
};

}  // namespace Engine
