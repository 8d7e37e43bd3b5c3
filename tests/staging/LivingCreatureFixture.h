// A hatched creature standing in a headless scene with its animated model, as the staging parts
// see it: a controller with the design balance, a visualizer building a small rigged model that
// the shared creature animation drives, and the creature's root at the origin facing +z.
#pragma once

#include "gameplay/controller/ControllerFixture.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/models/ModelTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace StagingTests {

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

inline constexpr const char* SmallRiggedModel = R"({
  "name": "Petit",
  "root": {"name": "Top", "children": [{"name": "root", "children": [
    {"name": "body", "position": [0, 0.4, 0], "mesh": {"kind": "sphere", "radius": 0.4, "segments": 8, "rings": 6}},
    {"name": "eyeL", "position": [-0.12, 0.55, 0.35], "mesh": {"kind": "sphere", "radius": 0.05, "segments": 6, "rings": 4}},
    {"name": "eyeR", "position": [0.12, 0.55, 0.35], "mesh": {"kind": "sphere", "radius": 0.05, "segments": 6, "rings": 4}}
  ]}]}
})";

inline std::shared_ptr<const Engine::ModelTemplate> ParseModel(const char* json) {
    std::string error;
    auto model = Engine::ModelTemplate::Parse(json, "test", error);
    EXPECT_TRUE(model) << error;
    return model;
}

class LivingCreature : public TestSupport::ControllerScene {
protected:
    explicit LivingCreature(float modelScale = 1.0f) : root(controller.GetGameObject()) {
        auto table = std::make_shared<Tovrelune::Gameplay::CreatureVisualTable>();
        table->controller = Tovrelune::Gameplay::CreatureAnimation::Controller();
        for (const EvolutionStage stage : {EvolutionStage::Egg, EvolutionStage::Baby}) {
            Tovrelune::Gameplay::CreatureVisualEntry entry;
            entry.stage = stage;
            entry.lineage = Lineage::Feu;
            entry.prefab = ParseModel(SmallRiggedModel);
            entry.scale = modelScale;
            table->entries.push_back(entry);
        }
        visualizer = &root.AddComponent<Tovrelune::Gameplay::CreatureVisualizer>();
        visualizer->creature = controller;
        visualizer->table = table;
    }

    // The hatched baby, its model built.
    Tovrelune::Core::Creature::CreatureState& Awake(float capacity = 1.0f) {
        auto& state = Hatched(capacity);
        visualizer->Refresh();
        return state;
    }

    Engine::Animator& Animator() const {
        Engine::Animator* animator = visualizer->CurrentAnimator();
        EXPECT_NE(animator, nullptr);
        return *animator;
    }

    void Step(double seconds) { app.Step(seconds); }

    Engine::GameObject& root;
    Tovrelune::Gameplay::CreatureVisualizer* visualizer = nullptr;
};

}  // namespace StagingTests
