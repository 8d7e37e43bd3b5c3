// The creature and its staging: the root object that stands in the room, its controller on the
// shipped balance, the visualizer that builds its model under the root, the point above its head
// where the speech bubble starts, and what makes it live on screen: its strolls, idle life and
// body motion, how it feels shown on its model, its trips to bed with the camera following, its answer to a tap (and
// the room's props' answers), and the mess it leaves on the floor.
#pragma once

#include "app/GameAssets.h"
#include "app/assembly/CameraStep.h"
#include "app/assembly/RoomStep.h"

#include "gameplay/CreatureController.h"
#include "gameplay/staging/BallGame.h"
#include "gameplay/staging/CareReactionView.h"
#include "gameplay/staging/CreatureBedRest.h"
#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureConditionLook.h"
#include "gameplay/staging/CreatureIdleLife.h"
#include "gameplay/staging/CreatureTouch.h"
#include "gameplay/staging/CreatureVisualizer.h"
#include "gameplay/staging/CreatureWander.h"
#include "gameplay/staging/PropTouchController.h"
#include "gameplay/staging/RoomMessView.h"
#include "gameplay/staging/SleepCameraFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Tovrelune::App {

struct CreatureStep {
    // The creature's objects are on this layer, so a touch can be cast at it alone.
    static constexpr int Layer = 8;

    Engine::GameObject* root = nullptr;  // it stands on the floor, its model below it
    Gameplay::CreatureController* controller = nullptr;
    Gameplay::CreatureVisualizer* visualizer = nullptr;
    Engine::Transform* speechAnchor = nullptr;
    Gameplay::CreatureWander* wander = nullptr;  // its guards are the HUD's, wired by the interface step
    Gameplay::CreatureIdleLife* idleLife = nullptr;
    Gameplay::CreatureBodyMotion* body = nullptr;
    Gameplay::CreatureConditionLook* condition = nullptr;  // how it feels, on its model
    Gameplay::CreatureBedRest* bedRest = nullptr;
    Gameplay::CreatureTouch* touch = nullptr;
    Gameplay::CareReactionView* reactions = nullptr;    // its answer to a care that worked
    Gameplay::PropTouchController* taps = nullptr;      // on the camera; null without one
    Gameplay::SleepCameraFocus* sleepCamera = nullptr;  // on the camera; null without one
    Gameplay::RoomMessView* mess = nullptr;
    Gameplay::BallGame* ballGame = nullptr;  // on the room's ball; null without one

    // At home, facing the player, on the assets' balance; without a visual table it has no model.
    // It strolls in view of `camera`, sleeps in the room's bed and messes up the room's floor; a
    // scene without them (a test's) has a creature that sleeps where it stands and no taps.
    static CreatureStep Build(Engine::Scene& scene, const GameAssets& assets, const CameraStep& camera = {},
                              const RoomStep& room = {});
};

}  // namespace Tovrelune::App
