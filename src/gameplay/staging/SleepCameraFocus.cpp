// The camera's turn toward the bed, following the creature's travel.
#include "gameplay/staging/SleepCameraFocus.h"

#include "gameplay/staging/CreatureBedRest.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

void SleepCameraFocus::Awake() {
    _homePosition = GetTransform().Position();
    _homeRotation = GetTransform().Rotation();
}

void SleepCameraFocus::LateUpdate() {
    const CreatureBedRest* bed = bedRest.Get();
    if (bed == nullptr) return;
    Engine::Transform& transform = GetTransform();
    // Someone framed the camera anew since our last frame: that framing is the new home pose.
    if (!_written || transform.Position() != _writtenPosition || transform.Rotation() != _writtenRotation) {
        _homePosition = transform.Position() - sleepOffset * (_written ? _writtenShare : 0.0f);
        _homeRotation = transform.Rotation() *
                        glm::inverse(Engine::Math::Euler(sleepRotation * (_written ? _writtenShare : 0.0f)));
    }
    const float k = CreatureBedRest::SmoothStep(std::clamp(bed->Travel(), 0.0f, 1.0f));
    transform.SetPosition(_homePosition + sleepOffset * k);
    transform.SetRotation(_homeRotation * Engine::Math::Euler(sleepRotation * k));
    _writtenPosition = transform.Position();
    _writtenRotation = transform.Rotation();
    _writtenShare = k;
    _written = true;
}

}  // namespace Tovrelune::Gameplay
