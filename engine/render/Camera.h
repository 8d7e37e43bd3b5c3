// A perspective camera: what the room looks like from where the player stands. It looks along its
// object's forward (+z) with its up (+y); its aspect ratio follows the screen.
//   viewport point: x, y in 0..1 from the bottom-left of the screen, z = depth in world units in
//                   front of the camera (negative behind it)
//   screen point:   the same x, y in pixels
// The main camera is the enabled camera on an active object tagged "MainCamera".
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/render/CameraClear.h"

#include <glm/glm.hpp>

namespace Engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 100.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int depth = 0;                // cameras draw in increasing depth
    float aspectOverride = 0.0f;  // > 0: use this width / height instead of the screen's

    // Width / height: the override, or the screen's.
    float Aspect() const noexcept;

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The inverse: a viewport or screen point (x, y) at depth z in front of the camera.
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The ray from the near plane through a viewport or screen point.
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // For a GL renderer: world -> eye space looking down -z, and eye -> clip space (-1..1 depth).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // The main camera of the active scene, or of `scene`; null when there is none.
    static Camera* Main();
    static Camera* Main(const Scene& scene);
};

}  // namespace Engine
