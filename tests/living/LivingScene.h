// The room, its camera and the living creature, built by the game's own assembly steps, with a
// hatched baby that rests only a second between strolls, so that every part of its life runs.
#pragma once

#include "app/GameAssets.h"
#include "app/assembly/CameraStep.h"
#include "app/assembly/CreatureStep.h"
#include "app/assembly/RoomStep.h"

#include "core/creature/CreatureState.h"

#include "engine/core/Application.h"

namespace LivingTests {

struct LivingScene {
    explicit LivingScene(const Tovrelune::App::GameAssets& assets) {
        Engine::Scene& scene = app.GetScene();
        camera = Tovrelune::App::CameraStep::Build(scene);
        room = Tovrelune::App::RoomStep::Build(scene, assets);
        creature = Tovrelune::App::CreatureStep::Build(scene, assets, camera, room);
        creature.wander->minRestSeconds = 1.0f;
        creature.wander->maxRestSeconds = 1.0f;
        auto baby = Tovrelune::Core::Creature::CreatureState::NewFromEgg(
            *assets.content.config, "flammeche", Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
        baby.stage = Tovrelune::Core::Creature::EvolutionStage::Baby;
        baby.SyncAppearance();
        creature.controller->Initialize(baby);
    }

    // Keeps it awake and well whatever the live simulation and the hour say, or puts it to bed.
    void Keep(bool asleep) {
        auto& state = *creature.controller->State();
        state.asleep = asleep;
        state.ageHours = 10.0;
        state.stageHours = 1.0;
        for (int stat = 0; stat < 4; ++stat) state.statValues[static_cast<std::size_t>(stat)] = 40.0f;
    }

    Engine::Application app;
    Tovrelune::App::CameraStep camera;
    Tovrelune::App::RoomStep room;
    Tovrelune::App::CreatureStep creature;
};

}  // namespace LivingTests
