// The game's panels on the headless backend, built with the game's own assembly steps: the
// creature, every service, the interface (the HUD, whose "Nourrir" and shop buttons open the bag
// and the shop) and the panels on the HUD's panel layer, on a temporary data folder and untrusted
// device time. A test may change the panels' references before they are built, and can quit and
// start the game again on the same folder, later on the device clock.
#pragma once

#include "support/PlayedScene.h"
#include "gameplay/services/IOpenView.h"
#include "ui/AbsenceRecapView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/FeedPanelView.h"
#include "ui/IOpenablePanel.h"
#include "ui/IncubationPanelView.h"
#include "ui/LostEggView.h"
#include "ui/NightPromptView.h"
#include "ui/PanelLayout.h"
#include "ui/ShopPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace PanelTests {

using namespace std::chrono_literals;
using Engine::InterfaceProbe;
using Engine::TapResult;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

using TestSupport::Afternoon;

// A random source whose index draws are scripted (then 0), and whose ranges give their middle.
class ScriptedRandom final : public Base::IRandomSource {
public:
    std::vector<int> indices;

    int Index(int count) override {
        if (count <= 0) return 0;
        int next = 0;
        if (!indices.empty()) {
            next = indices.front();
            indices.erase(indices.begin());
        }
        return std::clamp(next, 0, count - 1);
    }
    float Range(float min, float max) override { return max <= min ? min : (min + max) * 0.5f; }
};

// A view of another part (discovery card, hatch summary, stored egg, egg collection, options),
// open or not as the test says, counting the times it was opened.
class StandInView final : public Engine::Component,
                          public Tovrelune::Gameplay::IOpenView,
                          public Tovrelune::UI::IOpenablePanel {
public:
    bool open = false;
    int opened = 0;

    bool IsOpen() const override { return open; }
    void Open() override {
        ++opened;
        open = true;
    }
};

class PanelScene : public TestSupport::PlayedScene {
protected:
    // A fresh application with the scene; `configure` may change fields and the panels' references
    // before the panels are built and the first frame runs. Steps until the bootstrap is ready (the
    // title screen is then still up).
    void LaunchAndWait(const std::function<void()>& configure = {}) {
        Engine::Scene& scene = NewScene();
        steps.creature = Tovrelune::App::CreatureStep::Build(scene, assets);
        steps.services = Tovrelune::App::ServicesStep::Build(scene, assets, steps.creature, steps.room);
        steps.interface =
            Tovrelune::App::InterfaceStep::Build(scene, assets, steps.camera, steps.creature, steps.services);
        references = Tovrelune::App::PanelsStep::References(assets, steps.creature, steps.services, steps.interface);
        bagButton = references.bagButton.Get();
        if (configure) configure();
        steps.panels = Tovrelune::App::PanelsStep::Build(steps.interface, references, evolution);
        StartUp();
    }

    // From a fresh start to a hatched creature without a name, the title gone, the nest left as it is.
    void StartHatched(Lineage lineage = Lineage::Feu) {
        LaunchAndWait();
        PassTitle();
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), lineage == Lineage::Feu ? "EggChoiceView/Panel/Card/Fire"
                                                                       : "EggChoiceView/Panel/Card/Ice"),
                  TapResult::Tapped);
        views.tutorial->Finish();  // the deck holds the screen: nothing hatches over it
        CreatureState& state = *controller->State();
        state.stageHours = 1.0;  // due: the ceremony hatches it within a few frames
        controller->NotifyChanged();
        Frames(6.0);  // the turn, the pause, the shake, the burst, the look around and the name of the new form
        ASSERT_EQ(controller->State()->stage, EvolutionStage::Baby);
    }

    // A baby with a name, awake and well: past every start-up prompt.
    CreatureState& Named(std::string name = "Plume") {
        StartHatched();
        CreatureState& state = *controller->State();
        state.nickname = std::move(name);
        controller->NotifyChanged();
        bootstrap->SetTutorialDone(true);
        views.tutorial->Finish();
        Frame();
        return state;
    }

    bool IsActive(std::string_view path) {
        const Engine::GameObject* object = InterfaceProbe::Find(Scene(), path, true);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Replaces the bag's contents with these counts.
    void Stock(std::initializer_list<std::pair<const char*, int>> counts) {
        std::vector<std::string> ids;
        std::vector<std::int32_t> amounts;
        for (const auto& [id, count] : counts) {
            ids.emplace_back(id);
            amounts.push_back(count);
        }
        inventory->Load(&ids, &amounts, false);
    }

    // A stand-in view on its own object of the scene being built (call it inside `configure`).
    StandInView& StandIn(const char* name) { return Scene().CreateGameObject(name).AddComponent<StandInView>(); }

    Engine::GameObject*& creatureObject = steps.creature.root;
    Tovrelune::Gameplay::ShopService*& shop = steps.services.shop;
    Engine::Canvas*& canvas = steps.interface.canvas;
    Engine::Button* bagButton = nullptr;  // the HUD's "Nourrir"
    Tovrelune::UI::PanelReferences references;
    Tovrelune::UI::PanelViews& views = steps.panels.views;
};

}  // namespace PanelTests
