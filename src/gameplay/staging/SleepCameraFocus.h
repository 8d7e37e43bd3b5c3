// Moves and turns the camera smoothly toward the bed while the creature lies in it, following the
// bed rest's travel: exactly at its own pose when the creature is home, fully offset once in bed.
// On the camera. It owns the camera's home pose: whoever frames the camera anew (a new window shape)
// moves that home through SetHomePosition rather than the camera itself, so the turn toward the bed
// is always added to the latest framing and taken off it exactly on waking.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tovrelune::Gameplay {

class CreatureBedRest;

class SleepCameraFocus : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureBedRest> bedRest;          // none: the camera is left alone
    glm::vec3 sleepOffset{-0.55f, -0.05f, 0.55f};  // world units, travel 1
    glm::vec3 sleepRotation{0.0f, -4.0f, 0.0f};    // Euler degrees about the camera's own axes, travel 1

    // The camera's pose at travel 0: where it stood when created, then where the framing puts it.
    glm::vec3 HomePosition() const noexcept { return _homePosition; }
    glm::quat HomeRotation() const noexcept { return _homeRotation; }
    // A new home position; the camera moves there at once, with the bed's share of the offset.
    void SetHomePosition(glm::vec3 position);

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    glm::vec3 _homePosition{0.0f};
    glm::quat _homeRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Tovrelune::Gameplay
