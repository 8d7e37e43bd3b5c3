// The main camera, framing the room for the band of the portrait screen that the HUD leaves free.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <glm/glm.hpp>

namespace Tovrelune::App {

struct CameraStep {
    // Tuned for a band of the portrait screen between the HUD's top card and its two rows of
    // buttons from 40 % to 73 % of the height from the bottom (540 × 960): the camera stands back
    // and a little higher than the room's own framing so that a grown creature strolling anywhere
    // on the open floor stays in that band, with the window's sky above. The interface step moves
    // it to the band the HUD really leaves on the screen at hand (RoomBandFraming).
    static constexpr glm::vec3 Position{0.0f, 1.2f, 5.3f};
    static constexpr glm::vec3 Angles{9.0f, 180.0f, 0.0f};  // degrees: pitch down, heading towards -z
    static constexpr float FieldOfView = 66.0f;             // vertical, degrees

    Engine::Camera* camera = nullptr;

    // Tagged as the main camera.
    static CameraStep Build(Engine::Scene& scene);
};

}  // namespace Tovrelune::App
