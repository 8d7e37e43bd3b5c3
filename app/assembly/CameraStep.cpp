// The main camera's object and its framing.
#include "app/assembly/CameraStep.h"

#include "gameplay/staging/RoomLayout.h"

#include "engine/core/Tags.h"
#include "engine/math/Math.h"

#include <string>

namespace Tovrelune::App {

// Creates the tagged main camera, takes the room's framing as a base and then sets this step's own
// position, angles and lens over it. The scene keeps the camera; the returned step only points to
// it.
CameraStep CameraStep::Build(Engine::Scene& scene) {
    Engine::GameObject& view = scene.CreateGameObject("Main Camera");
    view.SetTag(std::string(Engine::Tags::MainCamera));
    Engine::Camera& camera = view.AddComponent<Engine::Camera>();
    Gameplay::RoomLayout::FrameCamera(camera);
    // This has to follow FrameCamera, or the room's framing could replace these values.
    camera.GetTransform().SetPosition(Position);
    camera.GetTransform().SetRotation(Engine::Math::Euler(Angles));
    camera.fieldOfView = FieldOfView;
    camera.clearFlags = Engine::CameraClear::Skybox;
    camera.backgroundColor = {0.93f, 0.88f, 0.8f, 1.0f};  // the room's cream, should a wall ever gap
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 30.0f;
    CameraStep made;
    made.camera = &camera;
    return made;
}

}  // namespace Tovrelune::App
