// What a ray cast hit: the collider, where, facing which way, how far.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    // The object holding the hit collider (null when nothing was hit).
    GameObject* GetGameObject() const noexcept;
};

}  // namespace Engine
