// The creature and its staging: the root object that stands in the room, its controller on the
// shipped balance, the visualizer that builds its model under the root, and the point above its
// head where the speech bubble starts.
#pragma once

#include "app/GameAssets.h"

#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureVisualizer.h"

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

    // At home, facing the player, on the assets' balance; without a visual table it has no model.
    static CreatureStep Build(Engine::Scene& scene, const GameAssets& assets);
};

}  // namespace Tovrelune::App
