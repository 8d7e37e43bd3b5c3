// Local and world placement of game objects through their parent chain.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

// Stores placement relative to the parent and derives world values by climbing the parent chain.
// Points and vectors go through a cached world matrix, while rotation and lossy scale are
// multiplied up the chain at each call. Setters taking world values convert them into the parent's
// space, store the local result and end in Moved, which drops the cached matrices from here down
// until they are next asked for. Code that writes a local field without calling Moved leaves stale
// matrices behind.
Transform* Transform::Parent() const noexcept {
    GameObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent != nullptr ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

void Transform::Moved() noexcept {
    if (!_worldKnown) return;
    _worldKnown = false;
    for (GameObject* child : _owner->_children) child->GetTransform().Moved();
}

void Transform::SetLocalRotation(glm::quat rotation) noexcept {
    // Rotate feeds its products back through here, so normalizing at each step keeps rounding
    // errors from building up.
    _localRotation = glm::normalize(rotation);
    Moved();
}

glm::vec3 Transform::LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    _localRotation = Math::Euler(degrees);
    Moved();
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    const Transform* parent = Parent();
    // With an unrotated parent at (10, 0, 0) and scale 2, world (14, 0, 0) is stored as (2, 0, 0).
    // A zero scale up the chain has no inverse, hence no usable result.
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Moved();
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? glm::normalize(parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* parent = Parent();
    // Cancels the parent's turn: under a parent turned 90 degrees about y, a world turn of 120
    // about y is stored as 30.
    _localRotation = glm::normalize(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
    Moved();
}

glm::vec3 Transform::EulerAngles() const { return Math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Math::Euler(degrees)); }

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

glm::mat4 Transform::LocalMatrix() const {
    // Points are scaled first, then rotated, then moved: unrotated, with scale 2 and position (5,
    // 0, 0), local (1, 0, 0) becomes (7, 0, 0).
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), _localPosition);
    matrix *= glm::mat4_cast(_localRotation);
    return glm::scale(matrix, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (!_worldKnown) {
        const Transform* parent = Parent();
        // The parent's matrix becomes known before this one, which Moved relies on to stop early.
        _world = parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _worldKnown = true;
    }
    return _world;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const { return Rotation() * localDirection; }

glm::vec3 Transform::TransformVector(glm::vec3 localVector) const {
    // A w of 0 cancels the matrix's translation; points use 1 to keep it.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localVector, 0.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 worldVector) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldVector, 0.0f));
}

void Transform::Translate(glm::vec3 delta, Space relativeTo) {
    // A Self delta is rotated but not scaled, so (0, 0, 1) moves an object of scale 3 by one world
    // unit.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    const glm::quat turn = Math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space relativeTo) {
    const glm::quat turn = Math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 toTarget = worldTarget - Position();
    // This is a squared length: targets nearer than about 1e-6 units give no dependable direction.
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;
    SetRotation(Math::LookRotation(toTarget, worldUp));
}

void Transform::LookAt(const Transform& target, glm::vec3 worldUp) { LookAt(target.Position(), worldUp); }

const std::shared_ptr<LifeAnchor>& Transform::GetLifeAnchor() const { return _owner->GetLifeAnchor(); }

}  // namespace Engine
