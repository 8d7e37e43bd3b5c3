// The room camera's placement.
#include "gameplay/staging/RoomLayout.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace Tovrelune::Gameplay::RoomLayout {

// Writes the room's fixed camera constants in one call, turning the angles into a rotation; other
// camera settings are left as they were.
void FrameCamera(Engine::Camera& camera) {
    Engine::Transform& transform = camera.GetTransform();
    transform.SetPosition(CameraPosition);
    transform.SetRotation(Engine::Math::Euler(CameraAngles));
    camera.fieldOfView = CameraFieldOfView;
}

}  // namespace Tovrelune::Gameplay::RoomLayout
