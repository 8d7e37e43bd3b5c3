// The camera moved so that the room's framed point sits in the middle of the HUD's free band.
#include "ui/RoomBandFraming.h"

#include "gameplay/staging/SleepCameraFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::UI {

void RoomBandFraming::Awake() {
    if (!camera) camera = GetComponent<Engine::Camera>();
    const Engine::Camera* lens = camera.Get();
    if (lens == nullptr) return;
    const Engine::Transform& transform = lens->GetTransform();
    _framedPosition = transform.Position();
    _forward = transform.Forward();
    _up = transform.Up();
    _right = transform.Right();
    // The point the tuned placement shows at the reference band's centre.
    const float halfHeight = std::tan(glm::radians(lens->fieldOfView) * 0.5f);
    const glm::vec2 centre(referenceBand.x + referenceBand.z * 0.5f, referenceBand.y + referenceBand.w * 0.5f);
    const float depth = std::max(focusDistance, 0.1f);
    _focus = transform.Position() + _forward * depth + _up * ((2.0f * centre.y - 1.0f) * depth * halfHeight) +
             _right * ((2.0f * centre.x - 1.0f) * depth * halfHeight * referenceAspect);
}

glm::vec3 RoomBandFraming::PositionFor(glm::vec4 band, float aspect) const {
    const Engine::Camera* lens = camera.Get();
    const float halfHeight = lens != nullptr ? std::tan(glm::radians(lens->fieldOfView) * 0.5f) : 0.5f;
    const float width = std::max(band.z, 0.05f);
    const float height = std::max(band.w, 0.05f);
    aspect = std::max(aspect, 0.05f);
    // Farther back when the band is lower or narrower (in world terms) than the reference one. A
    // landscape band is tall and narrow between the HUD's columns: fitting the whole floor's width
    // in it would take the camera out through the room's front; it frames by the height, and the
    // creature keeps to what the band shows.
    const float byHeight = referenceBand.w / height;
    const float byWidth = (referenceBand.z * referenceAspect) / (width * aspect);
    const float share = aspect > 1.0f ? std::clamp(byHeight, closestShare, 1.0f) : std::max(byHeight, byWidth);
    const float depth = std::max(focusDistance, 0.1f) * share;
    const glm::vec2 centre(band.x + width * 0.5f, band.y + height * 0.5f);
    return _focus - _forward * depth - _up * ((2.0f * centre.y - 1.0f) * depth * halfHeight) -
           _right * ((2.0f * centre.x - 1.0f) * depth * halfHeight * aspect);
}

void RoomBandFraming::LateUpdate() {
    Engine::Camera* lens = camera.Get();
    const HudArrangement* hud = arrangement.Get();
    const glm::vec2 screen = Engine::Screen::Size();
    if (lens == nullptr || hud == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) return;
    const glm::vec4 band = hud->RoomBand();
    if (glm::all(glm::lessThan(glm::abs(band - _framed), glm::vec4(0.5f)))) return;
    _framed = band;
    const glm::vec4 fractions(band.x / screen.x, band.y / screen.y, band.z / screen.x, band.w / screen.y);
    _framedPosition = PositionFor(fractions, lens->Aspect());
    if (Gameplay::SleepCameraFocus* focus = sleepFocus.Get()) {
        focus->SetHomePosition(_framedPosition);
    } else {
        lens->GetTransform().SetPosition(_framedPosition);
    }
}

}  // namespace Tovrelune::UI
