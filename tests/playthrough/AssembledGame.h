// The whole game scene as the game assembles it, on the headless backend, with its HUD and panels:
// a fresh device (data folder, UTC, the clock set by the test) and a time probe that fails at once
// on a closed local port, so the device's clock is the game's and nothing leaves the machine.
// Every playthrough runs twice (see CMakeLists.txt): from the build's assets folder, and from the
// packed archive laid out as an APK holds its assets, which is what a phone reads (font, sounds,
// models and content alike); TOVRELUNE_PLAYTHROUGH_ASSETS=packed in the test's environment says which.
#pragma once

#include "support/PlayedScene.h"

#include "core/creature/CreatureState.h"
#include "foundations/save/SaveData.h"
#include "foundations/save/SaveSystem.h"

#include "ui/AbsenceRecapView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/FeedPanelView.h"
#include "ui/IncubationPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/assets/AssetSource.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace PlaythroughTests {

using namespace std::chrono_literals;
using Engine::InterfaceProbe;
using Engine::TapResult;
using TestSupport::Afternoon;

enum class AssetForm { Folder, Packed };

// The form this run reads its assets from.
inline AssetForm RunsFrom() {
    const char* form = std::getenv("TOVRELUNE_PLAYTHROUGH_ASSETS");
    return form != nullptr && std::string_view(form) == "packed" ? AssetForm::Packed : AssetForm::Folder;
}

class AssembledGame : public TestSupport::PlayedScene {
protected:
    AssembledGame() { UseAssets(RunsFrom()); }
    ~AssembledGame() override { Engine::AssetSource::SetCurrent(std::nullopt); }

    // Before launching: the game reads everything it ships from `form`.
    void UseAssets(AssetForm form) {
        _form = form;
        if (form == AssetForm::Packed) {
            Engine::AssetSource::SetCurrent(Engine::AssetSource::Archive(TOVRELUNE_PACKED_ASSETS));
            assets = Tovrelune::App::GameAssets::Load();
        }
    }

    // A new application with the assembled scene, stepped until the game has started up (the title
    // screen is then still up).
    void LaunchAndWait() {
        EXPECT_EQ(Engine::AssetSource::Current().IsArchive(), _form == AssetForm::Packed);
        AssembleGame();
        ASSERT_TRUE(title && tutorial && eggChoice && nest && naming && bag && recap);
        StartUp();
    }

    // A save of a named baby, awake and well, its tutorial seen, last played at `lastSeen`: the next
    // start has no prompt in the way. The state can be changed before it is written.
    void SaveBaby(std::chrono::system_clock::time_point lastSeen,
                  const std::function<void(Tovrelune::Core::Creature::CreatureState&)>& change = {}) {
        using namespace Tovrelune::Core;
        Tovrelune::Foundations::Save::SaveData data;
        Creature::CreatureState state = Creature::CreatureState::NewFromEgg(*content.config, "placeholder",
                                                                            Creature::Lineage::Feu, nullptr, nullptr);
        state.stage = Creature::EvolutionStage::Baby;
        state.appearanceStage = Creature::EvolutionStage::Baby;
        state.nickname = "Plume";
        if (change) change(state);
        data.creature = state;
        data.tutorialDone = true;
        data.SetLastSeenUtc(lastSeen);
        Tovrelune::Foundations::Save::SaveSystem().Save(data);
    }

    // Drags a scrolled list as a player would, from the middle of its viewport, until the centre of
    // the row at `rowPath` lies inside the viewport (at most twenty strokes); whether it does.
    bool ScrollIntoView(std::string_view listPath, std::string_view rowPath) {
        auto* list = InterfaceProbe::FindWidget<Engine::ScrollFrame>(Scene(), listPath);
        Engine::GameObject* row = InterfaceProbe::Find(Scene(), rowPath);
        if (list == nullptr || row == nullptr || !list->viewport) return false;
        for (int stroke = 0; stroke < 20; ++stroke) {
            const Engine::RectCorners corners = list->viewport->WorldCorners();
            const float bottom = std::min(corners.bottomLeft.y, corners.topRight.y);
            const float top = std::max(corners.bottomLeft.y, corners.topRight.y);
            const glm::vec2 middle = (corners.bottomLeft + corners.topRight) * 0.5f;
            const float y = InterfaceProbe::CenterOf(*row).y;
            if (y > bottom && y < top) return true;
            // Screen y grows upwards: a row below the view comes up with a stroke upwards.
            const float reach = std::clamp(middle.y - y, -(top - bottom) * 0.8f, (top - bottom) * 0.8f);
            InterfaceProbe::Drag(Scene(), middle, middle + glm::vec2(0.0f, reach));
            Frames(0.1);
        }
        return false;
    }

    Tovrelune::UI::TitleScreenView*& title = steps.panels.views.title;
    Tovrelune::UI::TutorialView*& tutorial = steps.panels.views.tutorial;
    Tovrelune::UI::EggChoiceView*& eggChoice = steps.panels.views.eggChoice;
    Tovrelune::UI::IncubationPanelView*& nest = steps.panels.views.nest;
    Tovrelune::UI::CreatureNamingPrompt*& naming = steps.panels.views.naming;
    Tovrelune::UI::FeedPanelView*& bag = steps.panels.views.bag;
    Tovrelune::UI::AbsenceRecapView*& recap = steps.panels.views.recap;

private:
    AssetForm _form = AssetForm::Folder;
};

}  // namespace PlaythroughTests
