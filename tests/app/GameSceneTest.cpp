// The assembled game scene, headless: it starts a new game with an egg standing in a lit room under
// the time of day's sky, plays its music, stays between the interface's bars whatever the creature's
// size, counts gameplay actions for the ads, and writes the save when the game is closed.
#include "HeadlessGame.h"

#include "core/creature/CreatureState.h"
#include "foundations/save/SaveData.h"
#include "foundations/save/SaveSystem.h"
#include "gameplay/GameplayActions.h"
#include "gameplay/services/EvolutionService.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/FeedPanelView.h"
#include "ui/ShopPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/math/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <vector>

namespace AppTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;

// Everything the creature draws, in world space.
Engine::Bounds CreatureBounds(const Engine::GameObject& creature) {
    std::vector<Engine::MeshRenderer*> renderers;
    creature.GetComponentsInChildren(renderers);
    Engine::Bounds bounds;
    // The flag makes the first drawn renderer replace the default box instead of growing it, so
    // whatever a fresh Bounds holds cannot pull the result's edges outward.
    bool any = false;
    for (const Engine::MeshRenderer* renderer : renderers) {
        // Renderers that are not drawn are left out, or a hidden model would stretch the box and
        // falsify the floor and screen checks built on it.
        if (!renderer->IsDrawn()) continue;
        if (!any) {
            bounds = renderer->WorldBounds();
            any = true;
        } else {
            bounds.Encapsulate(renderer->WorldBounds());
        }
    }
    // A gtest ASSERT needs a function returning void, so an empty creature is recorded as a
    // failure here and the caller still receives the default box.
    EXPECT_TRUE(any) << "the creature draws nothing";
    return bounds;
}

// Launch comes first in each test, since Wear goes through the pointers it fills. Inside this
// namespace the fixture's name hides the application's own GameScene, which is why the reload
// below spells out Tovrelune::App::GameScene.
class GameScene : public HeadlessGame {
protected:
    // Changes the living creature directly, without going through the evolution ceremony. The
    // three fields are written before SyncAppearance and NotifyChanged so that neither works on a
    // half-changed look, and the frame stepped at the end lets the scene follow before a test
    // measures it.
    void Wear(EvolutionStage stage, const std::string& form, Lineage lineage) {
        auto& state = *objects.controller->State();
        state.stage = stage;
        state.lineage = lineage;
        state.speciesId = form;
        state.SyncAppearance();
        objects.controller->NotifyChanged();
        app->Step(1.0 / 60.0);
    }
};

TEST_F(GameScene, ANewGameShowsAnEggInTheLitRoomUnderTheSkyOfTheHourWithItsMusic) {
    Launch(March10(12h));
    // These are asserted rather than expected because the lines below go straight through the
    // pointers.
    ASSERT_TRUE(objects.creature && objects.visualizer && objects.camera && objects.sun && objects.lighting);
    EXPECT_TRUE(objects.bootstrap->IsNewGame());
    EXPECT_EQ(objects.controller->State()->stage, EvolutionStage::Egg);

    // The egg's model stands under the creature's root, on the creature's layer.
    const Engine::GameObject* model = objects.visualizer->CurrentModel();
    ASSERT_NE(model, nullptr) << log.Dump();
    EXPECT_TRUE(model->IsChildOf(*objects.creature));
    // The floor is at height zero: a lowest point anywhere from -0.05 to 0.05 passes, while a
    // floating or sunken egg fails.
    EXPECT_NEAR(CreatureBounds(*objects.creature).Min().y, 0.0f, 0.05f) << "it stands on the floor";

    // The camera the renderer looks through, the sun and ambient light, the sky of noon.
    EXPECT_EQ(Engine::Camera::Main(app->GetScene()), objects.camera.Get());
    EXPECT_EQ(objects.lighting->sun.Get(), objects.sun.Get());
    EXPECT_EQ(objects.sky->CurrentLabel(), "Midi");
    ASSERT_NE(objects.lighting->skybox, nullptr);
    // Compares identity, not looks: the lighting must hold the very material the sky component
    // blends, or later changes of the sky would not reach the screen.
    EXPECT_EQ(objects.lighting->skybox, objects.sky->BlendedSky());
    EXPECT_EQ(objects.lighting->skybox->Shader(), Engine::ShaderKind::BlendedSky);
    EXPECT_GT(objects.sun->intensity, 1.0f);

    // The synthesised tune loops on the music source.
    const Engine::AudioSource* music = objects.audio->musicSource.Get();
    ASSERT_NE(music, nullptr);
    // Checked before the clips are compared, since two null clips would also be equal and a silent
    // build would pass.
    ASSERT_NE(objects.audio->Bank()->ambientMusic, nullptr) << "the build synthesises assets/sounds/ambientMusic.ogg";
    EXPECT_EQ(music->Clip(), objects.audio->Bank()->ambientMusic);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IsPlaying());
    // Calling back() on an empty history is undefined, so the test stops here if nothing was ever
    // played.
    ASSERT_FALSE(music->History().empty());
    EXPECT_TRUE(music->History().back().loop);
}

TEST_F(GameScene, ThePanelsCoverTheHudAndTheHudsShortcutsAndTheEvolutionCeremonyUseThem) {
    Launch(March10(12h));
    const Tovrelune::UI::PanelViews& views = objects.panels;
    ASSERT_TRUE(views.root && views.title && views.eggChoice && views.naming && views.evolution && views.bag &&
                views.shop);
    EXPECT_TRUE(views.root->IsChildOf(objects.hud.panelLayer->GetGameObject())) << "on the HUD's panel layer";
    auto* evolution = app->GetScene().FindFirst<Tovrelune::Gameplay::EvolutionService>(true);
    ASSERT_NE(evolution, nullptr);
    // The casts bring each view to its Engine::Component base, so both sides of the comparison are
    // pointers of the same type.
    EXPECT_EQ(evolution->prompt.Get(), static_cast<Engine::Component*>(views.evolution));
    EXPECT_EQ(evolution->title.Get(), static_cast<Engine::Component*>(views.title));
    EXPECT_EQ(evolution->eggChoice.Get(), static_cast<Engine::Component*>(views.eggChoice));
    EXPECT_EQ(evolution->naming.Get(), static_cast<Engine::Component*>(views.naming));
    EXPECT_EQ(evolution->order.Get(), views.order) << "the ceremony takes its turn with the prompts";

    // The tutorial's card about the buttons counts and names the ones the HUD has.
    std::size_t buttons =
        objects.hud.careButtons.size() + objects.hud.shortcuts.size() + (objects.hud.sleepButton != nullptr ? 1 : 0);
    ASSERT_EQ(buttons, 8u);
    EXPECT_EQ(views.tutorial->cards.at(2).title, "Les huit boutons");
    for (const char* caption : {"Nourrir", "Laver", "Jouer", "Dormir", "Apprendre", "Ranger", "Gronder", "Boutique"}) {
        EXPECT_NE(views.tutorial->cards.at(2).body.find(caption), std::string::npos) << caption;
    }

    // The title covers the HUD at start; past it, the egg choice and the tutorial, a hatched
    // creature's HUD opens the bag and the shop from its shortcuts.
    EXPECT_TRUE(views.title->IsOpen());
    // Only a successful tap is ruled out; the exact reason for the refusal is left open.
    EXPECT_NE(Engine::InterfaceProbe::Tap(app->GetScene(), "ShopButton"), Engine::TapResult::Tapped);
    app->StepFor(0.7, 1.0 / 60.0);
    // Each tap from here on is asserted, because the next screen can only be reached if this one
    // took the tap.
    ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "TitleScreenView/Veil/Play"), Engine::TapResult::Tapped);
    app->Step(1.0 / 60.0);
    ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "EggChoiceView/Panel/Card/Fire"), Engine::TapResult::Tapped);
    views.tutorial->Finish();
    // Set before Wear, whose NotifyChanged then announces the name and the new stage together.
    objects.controller->State()->nickname = "Plume";  // hatched and named: the HUD shows its buttons
    Wear(EvolutionStage::Baby, "default", Lineage::Feu);
    app->StepFor(0.5, 1.0 / 60.0);
    ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "ShopButton"), Engine::TapResult::Tapped);
    EXPECT_TRUE(views.shop->IsOpen());
    // The shop is closed and given half a second before the next tap, so that it does not stand
    // between the tap and the feed button.
    ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "ShopPanelView/Panel/Card/Close"),
              Engine::TapResult::Tapped);
    app->StepFor(0.5, 1.0 / 60.0);
    ASSERT_EQ(Engine::InterfaceProbe::Tap(app->GetScene(), "FeedButton"), Engine::TapResult::Tapped);
    EXPECT_TRUE(views.bag->IsOpen());
}

TEST_F(GameScene, TheNightHasItsOwnSkyAndADimmerSun) {
    Launch(March10(12h));
    // Copied by value, because the second Launch replaces the objects this reading came from.
    const float noonSun = objects.sun->intensity;
    const auto noonFace = objects.lighting->skybox->GetTexture("_FrontTex");
    Launch(March10(23h));
    EXPECT_EQ(objects.sky->CurrentLabel(), "Nuit");
    EXPECT_LT(objects.sun->intensity, noonSun);
    ASSERT_NE(objects.lighting->skybox, nullptr);
    EXPECT_NE(objects.lighting->skybox->GetTexture("_FrontTex"), noonFace);
}

TEST_F(GameScene, EveryStageStandsInTheOpenBetweenTheTopCardAndTheButtonBar) {
    Launch(March10(12h));
    // The band the HUD leaves the room, as laid out on this screen.
    const auto edge = [&](const char* path, bool top) {
        const Engine::GameObject* object = Engine::InterfaceProbe::Find(app->GetScene(), path, true);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) return 0.0f;
        const Engine::RectCorners corners = object->GetComponent<Engine::RectTransform>()->WorldCorners();
        return (top ? corners.topLeft.y : corners.bottomLeft.y) / static_cast<float>(Engine::Screen::Height());
    };
    const float bandBottom = edge("Hud/SafeArea/CareBar", true);
    const float bandTop = edge("Hud/SafeArea/TopCard", false);
    ASSERT_LT(bandBottom, bandTop);
    struct Look {
        EvolutionStage stage;
        const char* form;
        Lineage lineage;
    };
    // One row for each of five stages, with the lineages mixed, so the framing is tried on
    // differently shaped models in one scene.
    const Look looks[] = {{EvolutionStage::Egg, "placeholder", Lineage::Glace},
                          {EvolutionStage::Baby, "flammeche", Lineage::Feu},
                          {EvolutionStage::Teen, "givron", Lineage::Glace},
                          {EvolutionStage::Adult, "phenix", Lineage::Feu},
                          {EvolutionStage::Elder, "serac", Lineage::Glace}};
    const Engine::Camera& camera = *objects.camera;
    for (const Look& look : looks) {
        Wear(look.stage, look.form, look.lineage);
        const Engine::Bounds bounds = CreatureBounds(*objects.creature);
        // Feet and head are the bottom and top of the drawn box, taken at its centre, not parts of
        // the model.
        const glm::vec3 feet = camera.WorldToViewportPoint({bounds.center.x, bounds.Min().y, bounds.center.z});
        const glm::vec3 head = camera.WorldToViewportPoint({bounds.center.x, bounds.Max().y, bounds.center.z});
        EXPECT_GT(feet.y, bandBottom) << look.form << ": its feet above the care buttons";
        EXPECT_LT(head.y, bandTop) << look.form << ": its head under the top card";
        EXPECT_NEAR(feet.x, 0.5f, 0.05f) << look.form << ": in the middle of the screen";
        // A minimum height, since a creature shrunk to almost nothing would fit the band without
        // proving anything.
        EXPECT_GT(bounds.Size().y, 0.3f) << look.form;
    }
}

TEST_F(GameScene, GameplayActionsCountTowardsTheNextInterstitial) {
    Launch(March10(12h));
    ASSERT_TRUE(objects.ads);
    // Read after Launch, so actions counted during start-up do not matter; only the difference of
    // one is tested.
    const auto before = objects.ads->ActionsSinceLastInterstitial();
    auto* actions = app->GetScene().FindFirst<Tovrelune::Gameplay::GameplayActions>(true);
    ASSERT_NE(actions, nullptr);
    actions->Count();
    EXPECT_EQ(objects.ads->ActionsSinceLastInterstitial(), before + 1);

    // A scene built again brings new services; the manager kept from the first counts their actions.
    Tovrelune::Monetization::Ads::AdManager* kept = objects.ads.Get();
    // Replaces the scene inside the same application, unlike Launch, which builds a new
    // application.
    app->LoadScene([this](Engine::Scene& scene) { Tovrelune::App::GameScene::Assemble(scene, assets); });
    app->Step(0.1);
    // This must stop the test on a mismatch: had the manager been replaced, the kept pointer could
    // be dangling, and the lines below read through it.
    ASSERT_EQ(Tovrelune::Monetization::Ads::AdManager::Instance(), kept);
    actions = app->GetScene().FindFirst<Tovrelune::Gameplay::GameplayActions>(true);
    ASSERT_NE(actions, nullptr);
    // A fresh baseline, as the reload itself may have moved the counter.
    const auto afterReload = kept->ActionsSinceLastInterstitial();
    actions->Count();
    EXPECT_EQ(kept->ActionsSinceLastInterstitial(), afterReload + 1);
}

TEST_F(GameScene, ClosingTheGameWritesTheSaveTheNextStartReads) {
    Launch(March10(12h));
    const std::filesystem::path file =
        Tovrelune::Foundations::Save::SaveSystem().Folder() / Tovrelune::Foundations::Save::SaveSystem::FileName;
    // Clears any save written during start-up, so the file found later can only come from closing.
    // Removing a file that does not exist is not an error.
    std::filesystem::remove(file);
    // No NotifyChanged and no frame follow, so the name reaches the disk only if closing saves the
    // state as it stands.
    objects.controller->State()->nickname = "Pixou";
    app->Quit();
    ASSERT_TRUE(std::filesystem::exists(file)) << log.Dump();
    Tovrelune::Foundations::Save::SaveData saved;
    ASSERT_TRUE(Tovrelune::Foundations::Save::SaveSystem().TryLoad(saved));
    ASSERT_TRUE(saved.creature.has_value());
    EXPECT_EQ(saved.creature->nickname, "Pixou");

    // The fixture's device outlives the first application, so this start finds the same data
    // folder, one hour later on the clock.
    Launch(March10(13h));
    EXPECT_EQ(objects.controller->State()->nickname, "Pixou");
}

}  // namespace
}  // namespace AppTests
