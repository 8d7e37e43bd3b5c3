// The room: its walls and floor, the boards under the floor, the bed and the food bowl, placed from
// the room's model templates.
#pragma once

#include "app/GameAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Tovrelune::App {

struct RoomStep {
    Engine::GameObject* room = nullptr;
    // Where a meal is served: the bowl's "foodSpot", or the bowl itself; null without a bowl.
    Engine::GameObject* foodSpot = nullptr;

    // A model the assets lack is left out of the room.
    static RoomStep Build(Engine::Scene& scene, const GameAssets& assets);
};

}  // namespace Tovrelune::App
