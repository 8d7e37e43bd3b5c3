// The creature's root object and the components that live on it from the start.
#include "app/assembly/CreatureStep.h"

#include "gameplay/staging/RoomLayout.h"
#include "gameplay/staging/TouchableProp.h"

#include "engine/math/Math.h"

namespace Tovrelune::App {

namespace {

// The creature's life on screen, on its root, and the camera's part in it.
void Stage(CreatureStep& made, Engine::GameObject& creature, const GameAssets& assets, const CameraStep& camera,
           const RoomStep& room) {
    namespace Layout = Gameplay::RoomLayout;
    Gameplay::CreatureController& controller = *made.controller;
    Gameplay::CreatureVisualizer& visualizer = *made.visualizer;

    // How it feels, on its model: the stroll, the idle life and the breathing take their pace from it.
    auto& condition = creature.AddComponent<Gameplay::CreatureConditionLook>();
    condition.creature = controller;
    condition.visualizer = visualizer;
    made.condition = &condition;

    auto& bedRest = creature.AddComponent<Gameplay::CreatureBedRest>();
    bedRest.creature = controller;
    bedRest.visualizer = visualizer;
    if (room.bedSlot != nullptr) bedRest.bedSlot = *room.bedSlot;
    bedRest.lyingSinkUnits = Layout::LyingSinkUnits;
    bedRest.headEnd = room.bedHeadEnd;
    bedRest.footEnd = room.bedFootEnd;
    bedRest.headTop = room.bedHeadTop;
    bedRest.footTop = room.bedFootTop;
    made.bedRest = &bedRest;

    // The free floor left of the bowl and in front of the bed; the camera and the HUD trim it.
    auto& wander = creature.AddComponent<Gameplay::CreatureWander>();
    wander.creature = controller;
    wander.visualizer = visualizer;
    wander.bedRest = bedRest;
    wander.condition = condition;
    wander.areaCenter = {-0.4f, 0.3f};
    wander.areaSize = {1.3f, 1.3f};
    wander.restingYaw = 0.0f;  // the camera looks down -z: facing +z is facing the player
    if (camera.camera != nullptr) wander.view = *camera.camera;
    made.wander = &wander;

    auto& idle = creature.AddComponent<Gameplay::CreatureIdleLife>();
    idle.visualizer = visualizer;
    idle.creature = controller;
    idle.condition = condition;
    made.idleLife = &idle;
    auto& body = creature.AddComponent<Gameplay::CreatureBodyMotion>();
    body.visualizer = visualizer;
    body.creature = controller;
    body.condition = condition;
    made.body = &body;

    auto& reactions = creature.AddComponent<Gameplay::CareReactionView>();
    reactions.creature = controller;
    reactions.visualizer = visualizer;
    reactions.bodyMotion = body;
    reactions.idleLife = idle;
    made.reactions = &reactions;

    auto& area = creature.AddComponent<Engine::CapsuleCollider>();
    auto& touch = creature.AddComponent<Gameplay::CreatureTouch>();
    touch.creature = controller;
    touch.visualizer = visualizer;
    touch.idleLife = idle;
    touch.bodyMotion = body;
    touch.reactions = reactions;
    touch.touchArea = area;
    made.touch = &touch;

    auto& mess = creature.AddComponent<Gameplay::RoomMessView>();
    mess.creature = controller;
    if (room.messArea != nullptr) mess.area = *room.messArea;
    mess.spreadRadius = Layout::MessSpread;
    for (const auto& [name, food] : assets.foods) mess.mischiefProps.push_back(food);
    made.mess = &mess;

    if (room.ball != nullptr) {
        // The play care sends the creature to its ball; so does a tap on the ball when it is well.
        auto& game = room.ball->AddComponent<Gameplay::BallGame>();
        game.creature = controller;
        game.wander = wander;
        game.idleLife = idle;
        game.body = body;
        if (auto* prop = room.ball->GetComponent<Gameplay::TouchableProp>()) game.touchable = *prop;
        game.playAction = assets.content.Action("jouer");
        game.areaMin = Layout::BallAreaMin;
        game.areaMax = Layout::BallAreaMax;
        made.ballGame = &game;
    }

    if (camera.camera == nullptr) return;
    Engine::GameObject& view = camera.camera->GetGameObject();
    auto& taps = view.AddComponent<Gameplay::PropTouchController>();
    taps.creature = controller;
    taps.view = *camera.camera;
    made.taps = &taps;
    auto& focus = view.AddComponent<Gameplay::SleepCameraFocus>();
    focus.bedRest = bedRest;
    made.sleepCamera = &focus;
}

}  // namespace

// Makes the root with its controller and visualizer first, records them in the step, and lets
// Stage add the components that refer to them. With the default empty camera and room steps the
// creature is still built, only without the parts that need them.
CreatureStep CreatureStep::Build(Engine::Scene& scene, const GameAssets& assets, const CameraStep& camera,
                                 const RoomStep& room) {
    CreatureStep made;
    Engine::GameObject& creature = scene.CreateGameObject("Creature");
    creature.SetLayer(Layer);
    creature.GetTransform().SetPosition(Gameplay::RoomLayout::CreatureHome);
    creature.GetTransform().SetRotation(Engine::Math::Euler(0.0f, 0.0f, 0.0f));
    Gameplay::CreatureController& controller = creature.AddComponent<Gameplay::CreatureController>();
    controller.config = assets.content.config;
    controller.evolutionTable = assets.content.evolutionTable;
    Gameplay::CreatureVisualizer& visualizer = creature.AddComponent<Gameplay::CreatureVisualizer>();
    visualizer.creature = controller;
    visualizer.table = assets.visuals;
    // The model is anchored to the root itself, so it goes wherever the root is moved.
    visualizer.anchor = creature;

    // A little above the tallest creature's head.
    Engine::GameObject& speechAnchor = scene.CreateGameObject("speechAnchor", &creature);
    // The offset is local to the root: as a child, the anchor follows the creature on its strolls,
    // staying 1.35 units above its feet while the root is unscaled.
    speechAnchor.GetTransform().SetLocalPosition({0.0f, 1.35f, 0.0f});

    made.root = &creature;
    made.controller = &controller;
    made.visualizer = &visualizer;
    made.speechAnchor = &speechAnchor.GetTransform();
    Stage(made, creature, assets, camera, room);
    return made;
}

}  // namespace Tovrelune::App
