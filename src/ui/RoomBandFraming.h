// Keeps the room framed in the band of the screen the HUD leaves free, on every shape of screen:
// the camera keeps its heading and pitch, and moves so that the point it was framing for the
// reference band (a portrait phone's) lands in the middle of today's band, as large as the band's
// height allows and, on a portrait screen, no larger than its width keeps whole. On the reference shape it stays where
// it was set. Moved only when the band or the screen changes.
#pragma once

#include "ui/HudArrangement.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {
class SleepCameraFocus;
}

namespace Tovrelune::UI {

// On the camera's object.
class RoomBandFraming : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Camera> camera;  // the camera on this object when left empty
    Engine::Ref<HudArrangement> arrangement;
    // The camera's turn toward the bed, which owns the camera's home pose: when set, the framing
    // moves that home rather than the camera. Empty: the framing moves the camera itself.
    Engine::Ref<Gameplay::SleepCameraFocus> sleepFocus;
    // The band the camera's own placement was tuned for, as fractions of the screen (x, y of its
    // bottom-left corner, width, height), on a screen of `referenceAspect` (width / height).
    glm::vec4 referenceBand{0.0f, 0.40f, 1.0f, 0.33f};
    float referenceAspect = 540.0f / 960.0f;
    // How far in front of the camera the framed point lies (world units).
    float focusDistance = 5.2f;
    // On a landscape screen the camera comes no closer than this share of focusDistance.
    float closestShare = 0.6f;

    // Where the camera stands for a band (screen fractions) on a screen of `aspect`.
    glm::vec3 PositionFor(glm::vec4 band, float aspect) const;
    // Where the camera's framing last put it: its home pose, whatever else turns it for a while.
    glm::vec3 FramedPosition() const noexcept { return _framedPosition; }

    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec3 _focus{0.0f};  // the framed point, in the world
    glm::vec3 _forward{0.0f, 0.0f, 1.0f};
    glm::vec3 _up{0.0f, 1.0f, 0.0f};
    glm::vec3 _right{1.0f, 0.0f, 0.0f};
    glm::vec4 _framed{-1.0f};  // the band last framed, in pixels
    glm::vec3 _framedPosition{0.0f};
};

}  // namespace Tovrelune::UI
