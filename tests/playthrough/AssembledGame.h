// The whole game scene as the game assembles it, on the headless backend, with its HUD and panels:
// a fresh device (data folder, UTC, the clock set by the test) and a time probe that fails at once
// on a closed local port, so the device's clock is the game's and nothing leaves the machine.
// A playthrough made a FromEitherAssets<...> fixture runs twice: from the build's assets folder, and
// from the packed archive laid out as an APK holds its assets, which is what a phone reads (font,
// sounds, models and content alike).
#pragma once

#include "support/PlayedScene.h"

#include "core/creature/CreatureState.h"
#include "core/save/SaveData.h"
#include "core/save/SaveSystem.h"

#include "ui/AbsenceRecapView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/FeedPanelView.h"
#include "ui/IncubationPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/assets/AssetSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace PlaythroughTests {

using namespace std::chrono_literals;
using Engine::InterfaceProbe;
using Engine::TapResult;
using TestSupport::Afternoon;

enum class AssetForm { Folder, Packed };

inline void PrintTo(AssetForm form, std::ostream* out) { *out << (form == AssetForm::Packed ? "packed" : "folder"); }

inline std::string FormName(const ::testing::TestParamInfo<AssetForm>& info) {
    return info.param == AssetForm::Packed ? "FromThePackedAssets" : "FromTheAssetsFolder";
}

class AssembledGame : public TestSupport::PlayedScene {
protected:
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
        Save::SaveData data;
        Creature::CreatureState state =
            Creature::CreatureState::NewFromEgg(*content.config, "placeholder", Creature::Lineage::Feu, nullptr, nullptr);
        state.stage = Creature::EvolutionStage::Baby;
        state.appearanceStage = Creature::EvolutionStage::Baby;
        state.nickname = "Plume";
        if (change) change(state);
        data.creature = state;
        data.tutorialDone = true;
        data.SetLastSeenUtc(lastSeen);
        Save::SaveSystem::Save(data);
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

// The playthrough `Game`, once from each form of the assets (TEST_P, instantiated with Values(Folder,
// Packed) and FormName).
template <class Game>
class FromEitherAssets : public Game, public ::testing::WithParamInterface<AssetForm> {
protected:
    FromEitherAssets() { this->UseAssets(GetParam()); }
};

}  // namespace PlaythroughTests
