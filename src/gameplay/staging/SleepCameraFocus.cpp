// The camera's turn toward the bed, following the creature's travel.
#include "gameplay/staging/SleepCameraFocus.h"

#include "gameplay/staging/CreatureBedRest.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

// Every later pose is computed from this home and not from the current transform, so the offset
// cannot pile up from frame to frame.
void SleepCameraFocus::Awake() {
    _homePosition = GetTransform().Position();
    _homeRotation = GetTransform().Rotation();
}

void SleepCameraFocus::SetHomePosition(glm::vec3 position) {
    _homePosition = position;
    Apply();
}

void SleepCameraFocus::LateUpdate() {
    if (bedRest) Apply();
}

void SleepCameraFocus::Apply() {
    const CreatureBedRest* bed = bedRest.Get();
    // Without a bed rest k is 0, so SetHomePosition then places the camera exactly at home.
    const float k = bed != nullptr ? CreatureBedRest::SmoothStep(std::clamp(bed->Travel(), 0.0f, 1.0f)) : 0.0f;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(_homePosition + sleepOffset * k);
    // Multiplying on the right turns about the camera's own axes; on the left it would turn about
    // the parent's.
    transform.SetRotation(_homeRotation * Engine::Math::Euler(sleepRotation * k));
}

}  // namespace Tovrelune::Gameplay
