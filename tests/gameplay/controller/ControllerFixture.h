// A headless scene holding one creature controller, a balance with the design defaults, and a
// journal of every event the controller raises, in order.
#pragma once

#include "core/stats/CreatureConfig.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameplayActions.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

using Tovrelune::Core::Stats::StatId;

// Builds the small world that the controller tests run in: a balance, an application with one
// creature object, and handlers that write each event as a line of text. The constructor wires the
// controller and starts the application but gives it no creature, so a test calls Initialize or
// Hatched first if it needs one. Tests then drive the controller or step the application, and
// compare the journal with the lines they expect. The balance is shared with the controller
// through a pointer, so a test may change it after construction.
inline std::shared_ptr<Tovrelune::Core::Stats::CreatureConfig> DesignDefaultConfig() {
    auto config = std::make_shared<Tovrelune::Core::Stats::CreatureConfig>();
    // The row order matters, because the rescue test reaches hygiene as stats[1]. Satiety alone
    // has a ceiling of 125, above its full bar of 100.
    config->stats = {
        {StatId::Satiety, "Satiété", 80, 6, 20, 125, true},   {StatId::Hygiene, "Hygiène", 80, 6, 20, 100, true},
        {StatId::Happiness, "Bonheur", 80, 6, 20, 100, true}, {StatId::Energy, "Énergie", 80, 6, 20, 100, true},
        {StatId::Health, "Santé", 100, 0, 0, 100, false},     {StatId::Wisdom, "Sagesse", 0, 0, 0, 100, false},
    };
    return config;
}

class ControllerScene : public ::testing::Test {
protected:
    using CareRefusal = Tovrelune::Gameplay::CareRefusal;
    using CreatureController = Tovrelune::Gameplay::CreatureController;
    using CreatureState = Tovrelune::Core::Creature::CreatureState;

    // The body can use config and actions because members are initialized in the order of their
    // declaration, before it runs.
    ControllerScene() : controller(app.GetScene().CreateGameObject("Creature").AddComponent<CreatureController>()) {
        controller.config = config;
        controller.actions = actions;
        subscriptions.push_back(controller.Changed.Subscribe([this] { journal.push_back("Changed"); }));
        subscriptions.push_back(controller.Ticked.Subscribe([this](const auto&) { journal.push_back("Ticked"); }));
        subscriptions.push_back(
            controller.Simulated.Subscribe([this](const auto&) { journal.push_back("Simulated"); }));
        subscriptions.push_back(controller.ActionApplied.Subscribe(
            [this](const auto& action) { journal.push_back("ActionApplied " + action.displayName); }));
        subscriptions.push_back(controller.ActionRefused.Subscribe([this](const auto& action, CareRefusal reason) {
            journal.push_back("ActionRefused " + action.displayName + " " + ToString(reason));
        }));
        subscriptions.push_back(controller.ItemConsumed.Subscribe(
            [this](const auto& item) { journal.push_back("ItemConsumed " + item.Id()); }));
        subscriptions.push_back(controller.ItemRefused.Subscribe([this](const auto& item, CareRefusal reason) {
            journal.push_back("ItemRefused " + item.Id() + " " + ToString(reason));
        }));
        subscriptions.push_back(
            controller.Spoke.Subscribe([this](const std::string& line) { journal.push_back("Spoke " + line); }));
        // Started last, so the controller already has its config and its listeners.
        app.Start();
    }

    // A hatched, awake baby with the given capacity (a later generation, so any capacity holds),
    // every need full as after its hatching (so that no mischief tempts it).
    CreatureState& Hatched(float capacity = 1.0f) {
        CreatureState state =
            CreatureState::NewFromEgg(*config, "flammeche", Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
        state.stage = Tovrelune::Core::Creature::EvolutionStage::Baby;
        state.genetics.generation = 2;
        state.genetics.capacity = capacity;
        // The local state ends with this function, so from here on the edits and the returned
        // reference go through the controller's own state.
        controller.Initialize(state);
        // The full value is asked for each need because it follows the capacity: at 0.5 a full bar
        // is 50, not 100.
        for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy}) {
            controller.State()->Set(id, controller.State()->FullFor(id));
        }
        // Initialize has raised Changed by now; clearing it lets a test list only its own events.
        journal.clear();
        return *controller.State();
    }

    // Keep config first and app before controller: the reference is bound to a component that
    // lives in the application's scene, and actions is then added through it.
    std::shared_ptr<Tovrelune::Core::Stats::CreatureConfig> config = DesignDefaultConfig();
    Engine::Application app;
    CreatureController& controller;
    Tovrelune::Gameplay::GameplayActions& actions =
        controller.GetGameObject().AddComponent<Tovrelune::Gameplay::GameplayActions>();
    std::vector<std::string> journal;
    // Declared last so that it is destroyed first, while the journal and the controller still
    // exist.
    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace TestSupport
