// The room's objects, each model placed under the room's root at its spot of the layout.
#include "app/assembly/RoomStep.h"

#include "gameplay/staging/RoomLayout.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"

#include <memory>

namespace Tovrelune::App {

namespace {

// One room template placed at `position` under the room.
Engine::GameObject* PlaceModel(Engine::Scene& scene, Engine::GameObject& room,
                               const std::shared_ptr<const Engine::ModelTemplate>& model, glm::vec3 position) {
    if (!model) {
        return nullptr;
    }
    Engine::GameObject& placed = model->Instantiate(scene, &room);
    placed.GetTransform().SetLocalPosition(position);
    return &placed;
}

}  // namespace

RoomStep RoomStep::Build(Engine::Scene& scene, const GameAssets& assets) {
    namespace Layout = Gameplay::RoomLayout;
    RoomStep made;
    Engine::GameObject& room = scene.CreateGameObject("Room");
    made.room = &room;
    PlaceModel(scene, room, assets.room, glm::vec3(0.0f));
    // Boards laid on boards: the seams between the planks show a darker wood, never the sky.
    Engine::GameObject& underlay = scene.CreateGameObject("floorUnderlay", &room);
    underlay.GetTransform().SetLocalPosition({0.0f, -0.05f, 1.4f});
    underlay.GetTransform().SetLocalScale({3.6f, 1.0f, 6.0f});
    auto& underlayRenderer = underlay.AddComponent<Engine::MeshRenderer>();
    underlayRenderer.mesh = Engine::PrimitiveMesh(Engine::PrimitiveType::Plane);
    underlayRenderer.sharedMaterial = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "floorUnderlay");
    underlayRenderer.sharedMaterial->SetColor({0.36f, 0.25f, 0.18f, 1.0f});
    underlayRenderer.castShadows = false;
    PlaceModel(scene, room, assets.bed, Layout::BedPosition);
    if (Engine::GameObject* bowl = PlaceModel(scene, room, assets.bowl, Layout::BowlPosition)) {
        Engine::GameObject* spot = bowl->FindDescendant("foodSpot");
        made.foodSpot = spot != nullptr ? spot : bowl;
    }
    return made;
}

}  // namespace Tovrelune::App
