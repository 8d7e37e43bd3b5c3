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
    // The lying pose on the mattress: the bed's "sleepSpot"; null without a bed.
    Engine::Transform* bedSlot = nullptr;
    // The inner faces of the headboard and the footboard along the slot's x, from the slot (the
    // length a sleeper has), and their tops above it. All 0 without both boards.
    float bedHeadEnd = 0.0f;
    float bedFootEnd = 0.0f;
    float bedHeadTop = 0.0f;
    float bedFootTop = 0.0f;
    // The creature's ball, which it plays with; null when the room has none.
    Engine::GameObject* ball = nullptr;
    // The floor spot the creature's mess shows up around, beside the bowl.
    Engine::Transform* messArea = nullptr;

    // A model the assets lack is left out of the room. The bed, the bowl and the room's props that
    // a finger can hit carry what the creature says of them.
    static RoomStep Build(Engine::Scene& scene, const GameAssets& assets);
};

}  // namespace Tovrelune::App
