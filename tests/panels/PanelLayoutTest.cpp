// The look every panel shares: large touch targets, texts that stay in their boxes even at their
// longest, cards that fade and grow in, and modal panels that keep taps off the room below.
#include "PanelScene.h"

#include "ui/EggCollectionView.h"
#include "ui/EggStoredView.h"
#include "ui/FormDiscoveryView.h"
#include "ui/GameMenuView.h"
#include "ui/CollectionPanelView.h"
#include "ui/HatchSummaryView.h"
#include "ui/InterfaceTextScale.h"
#include "ui/OptionsPanelView.h"
#include "ui/PanelAppear.h"
#include "ui/RenaissanceView.h"
#include "ui/LabelFit.h"

#include "engine/time/Time.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "support/EventTestSeam.h"

namespace PanelTests {
namespace {

using Tovrelune::Foundations::Clock::OfflineResult;
using Tovrelune::Foundations::Clock::OfflineVerdict;
using Tovrelune::Core::Creature::SimulationReport;
using Tovrelune::UI::PanelLayout;
using Tovrelune::UI::LabelFit;

// Takes the assembled panels from state to state and checks control sizes, texts inside their
// boxes, the fade in, taps held back by a modal panel, and panels built into a running scene. A
// test brings a panel up through its view, a service, or a direct change to the creature's state
// followed by NotifyChanged. ExpectTextsFit then lets a frame pass and measures the labels. The
// long tests carry one game through many panels, so the order of their steps matters.
class Layout : public PanelScene {
protected:
    // Every text on screen under the panels that does not fit its box, with the state it was seen in.
    void ExpectTextsFit(const std::string& state) {
        Frame();  // labels fit themselves after the frame's updates
        std::vector<Engine::Text*> labels;
        views.root->GetComponentsInChildren(labels);
        int seen = 0;
        for (Engine::Text* label : labels) {
            if (label->GetText().empty()) continue;
            ++seen;
            EXPECT_TRUE(LabelFit::Fits(*label))
                << state << ": \"" << label->GetText() << "\" in " << label->GetGameObject().Name() << " ("
                << label->Layout().width << " x " << label->Layout().height << " for " << label->Rect().Size().x
                << " x " << label->Rect().Size().y << ")";
        }
        // A state with no text at all would otherwise pass, since the loop would have had nothing
        // to measure.
        EXPECT_GT(seen, 0) << state;
    }
};

TEST_F(Layout, EveryControlIsALargeTouchTarget) {
    LaunchAndWait();
    std::vector<Engine::Selectable*> controls;
    // The flag brings in inactive objects too, so panels still closed behind the title are
    // measured without opening them.
    views.root->GetComponentsInChildren(controls, true);
    ASSERT_GT(controls.size(), 30u);
    for (const Engine::Selectable* control : controls) {
        const glm::vec2 size = control->GetGameObject().GetComponent<Engine::RectTransform>()->Size();
        // Each side is held to the minimum by itself: a button wide enough but too flat still
        // fails, on its height.
        EXPECT_GE(size.x, PanelLayout::MinimumTouchSize) << control->GetGameObject().Name();
        EXPECT_GE(size.y, PanelLayout::MinimumTouchSize) << control->GetGameObject().Name();
    }
}

// One game walked from the title to a lost egg. The steps share one creature state, so what one of
// them changes is still there for the next.
TEST_F(Layout, TextsStayInTheirBoxesEvenAtTheirLongest) {
    LaunchAndWait();
    ExpectTextsFit("titre");
    PassTitle();
    ExpectTextsFit("choix de l'œuf");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    Frame();
    // Each card is measured before Next is tapped, so the fourth tap closes the deck and leaves
    // the nest in view after the loop.
    for (int card = 1; card <= 4; ++card) {
        ExpectTextsFit("tutoriel " + std::to_string(card));
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Next"), TapResult::Tapped);
    }
    ASSERT_TRUE(controller->State()->incubation.SetWarmthSteps(-3));
    ASSERT_TRUE(controller->State()->incubation.SetHumidityPercent(100));
    // The values were written straight into the state, so the views have to be told before they
    // are measured.
    controller->NotifyChanged();
    ExpectTextsFit("nid");
    ASSERT_TRUE(controller->State()->incubation.Confirm());
    controller->NotifyChanged();
    ExpectTextsFit("nid validé");

    CreatureState& state = *controller->State();
    state.stage = EvolutionStage::Baby;
    controller->NotifyChanged();
    auto* field = InterfaceProbe::FindWidget<Engine::InputField>(Scene(), "NamingPrompt/Panel/Card/Field");
    field->SetText("Mélisande-Aurore-Océane");  // cut at the field's limit
    ExpectTextsFit("nom");
    views.naming->Confirm();
    const std::string longName = state.nickname;
    // 16 characters are kept: Mélisande (9), the hyphen and Aurore (6). The é counts as one
    // character although UTF-8 stores it in two bytes.
    EXPECT_EQ(longName, "Mélisande-Aurore");

    SimulationReport everything;
    everything.PrestigeFills = 12;
    everything.MischiefStarted = everything.ReliefHappened = everything.WokeUp = everything.GrewOld = true;
    everything.EvolutionDue = true;
    everything.Record(StatId::Health, -37.0f);
    // Critical and asleep belong to the recap step; both are undone once it is dismissed, so the
    // evolution and bedtime steps start from a living, waking creature.
    state.status = LifeStatus::Critical;
    state.asleep = true;
    views.recap->OnResumed(OfflineResult(std::chrono::hours(72), std::chrono::hours(300), OfflineVerdict::Capped),
                           &everything);
    ExpectTextsFit("retour");
    views.recap->Dismiss();
    state.status = LifeStatus::Alive;
    state.asleep = false;

    views.evolution->Ask(longName, EvolutionStage::Child, [](bool) {});
    ExpectTextsFit("évolution");
    views.evolution->Accept();

    // The hour is pinned to 22:00, so the bedtime question does not depend on when the test runs.
    sleep->useDebugHour = true;
    sleep->debugHour = 22.0f;
    sleep->Request();
    ExpectTextsFit("coucher");
    sleep->CancelNight();

    Stock({{"pomme", 99}, {"croquettes", 99}, {"ragout", 99}, {"gateau", 99}});
    views.bag->Open();
    ExpectTextsFit("sac");
    views.bag->Close();
    Stock({});
    views.bag->Open();
    ExpectTextsFit("sac vide");
    views.bag->Close();

    wallet->Load(9999, false);
    Stock({{"pomme", 99}, {"balle", 99}, {"livre", 99}});
    views.shop->Open();
    views.shop->ShowNotice("Ajouté à ton sac\u00a0: Balle rebondissante");
    ExpectTextsFit("boutique");
    wallet->Load(0, false);
    // Buy is called with a balance of 0 while the shop is still open, to measure it after a
    // purchase that cannot be paid for.
    views.shop->Buy(*Item("livre"));
    ExpectTextsFit("boutique sans pièces");
    views.shop->Close();

    // The lost egg needs both values: on a hatched creature, Gone leads to the end of a life
    // instead.
    state.stage = EvolutionStage::Egg;
    state.status = LifeStatus::Gone;
    controller->NotifyChanged();
    ExpectTextsFit("œuf perdu");
}

// The end of a life, the collections and the options at their longest, in the designed text size
// and in the larger one the options offer (every label larger, none leaving its box).
TEST_F(Layout, TheEndOfALifeTheCollectionsAndTheOptionsFitInEitherTextSize) {
    // Each pass plays a game of its own, so the state is fetched again inside the loop and the
    // application is dropped at its end.
    for (const bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "larger text" : "designed text");
        CreatureState& state = Named("Mélisande-Aurore");
        settings->SetLargerText(larger);
        EXPECT_FLOAT_EQ(Tovrelune::UI::InterfaceTextScale::Factor(),
                        larger ? Tovrelune::UI::InterfaceTextScale::Larger : 1.0f);
        auto* headline =
            InterfaceProbe::FindWidget<Engine::Text>(Scene(), "OptionsPanelView/Panel/Card/Headline", true);
        ASSERT_NE(headline, nullptr);
        views.options->Open();
        ExpectTextsFit("options");
        if (larger) {
            EXPECT_GT(headline->FontSize(), 32.0f) << "the larger text is larger";
        }
        // One call arms the reset without wiping the game. The wait goes 0.1 s past the confirm
        // delay, so the armed wording is the one measured.
        views.options->ResetGame();
        Frames(Tovrelune::UI::OptionsPanelView::ConfirmDelaySeconds + 0.1);
        ExpectTextsFit("options, remise à zéro armée");
        views.options->Close();

        views.menu->Open();
        ExpectTextsFit("menu");
        views.menu->Close();
        views.album->Open();
        ExpectTextsFit("album vide");
        // Loaded while the album is already open, so Refresh is needed for the three forms to
        // show.
        collection->Load({"charbonneux", "etoile-polaire", "forgeronne"});
        views.album->Refresh();
        ExpectTextsFit("album");
        views.album->Close();

        // An heir whose four traits all moved.
        state.genetics.generation = 12;
        state.brood.recorded = true;
        state.brood.warmth = 1.0f;
        state.brood.humidity = 1.0f;
        // Three traits fall and one rises (vigor, 0.55 to 0.6), so the summary has changes in both
        // directions to show.
        state.brood.wisdomBefore = 1.8f;
        state.brood.wisdomAfter = 1.5f;
        state.brood.vigorBefore = 0.55f;
        state.brood.vigorAfter = 0.6f;
        state.brood.capacityBefore = 1.0f;
        state.brood.capacityAfter = 0.9f;
        state.brood.sizeBefore = 1.35f;
        state.brood.sizeAfter = 0.75f;
        bootstrap->SetPendingHatchSummary(true);
        controller->NotifyChanged();
        Frames(0.3);
        ASSERT_TRUE(views.hatchSummary->IsOpen());
        ExpectTextsFit("résumé de l'éclosion");
        views.hatchSummary->Dismiss();

        Engine::EventTestSeam::Raise(collection->Discovered, "etoile-polaire");
        Frames(1.0);
        ASSERT_TRUE(views.discovery->IsOpen());
        ExpectTextsFit("nouvelle forme");
        views.discovery->Dismiss();

        // A legendary egg of an old line: every honour.
        state.stage = EvolutionStage::Elder;
        state.ageHours = 47.6;
        state.careScore = 100.0f;
        state.Set(StatId::Wisdom, 100.0f);
        state.status = LifeStatus::Gone;
        state.diedOfOldAge = true;
        controller->NotifyChanged();
        ASSERT_TRUE(views.renaissance->IsOpen());
        ExpectTextsFit("renaissance");
        // Each call opens the next panel before it returns: storing shows the stored egg, and
        // choosing from there shows the collection.
        views.renaissance->Store();
        ASSERT_TRUE(views.eggStored->IsOpen());
        ExpectTextsFit("œuf mis de côté");
        views.eggStored->ChooseFromCollection();
        ASSERT_TRUE(views.eggCollection->IsOpen());
        ExpectTextsFit("collection d'œufs");
        app.reset();
    }
}

// Time is stopped once the fade has begun, so it can finish only if it does not run on scaled game
// time.
TEST_F(Layout, PanelsFadeAndGrowInOverAFifthOfASecondEvenWhenPaused) {
    LaunchAndWait();
    PassTitle();
    ASSERT_TRUE(views.eggChoice->IsOpen());
    auto* fade = InterfaceProbe::Find(Scene(), "EggChoiceView/Panel")->GetComponent<Engine::FadeGroup>();
    auto* card = InterfaceProbe::FindWidget<Engine::RectTransform>(Scene(), "EggChoiceView/Panel/Card");
    EXPECT_LT(fade->alpha, 0.5f);
    EXPECT_LT(card->localScale.x, 1.0f);
    EXPECT_TRUE(Shows("Choisis ton œuf")) << "readable by the probe from its first frame";

    Engine::Time::SetTimeScale(0.0f);
    Frames(0.1);
    EXPECT_GT(fade->alpha, 0.05f);
    EXPECT_LT(fade->alpha, 1.0f);
    // 0.1 and 0.12 s make 0.22 s, just past the fifth of a second.
    Frames(0.12);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
    EXPECT_FLOAT_EQ(card->localScale.x, 1.0f);
    // The time scale is global to the engine and could otherwise stay at 0 for the tests that run
    // next.
    Engine::Time::SetTimeScale(1.0f);
}

// Both buttons belong to the HUD: the first opens the bag, which then lies over the second. The
// shop is checked as well as the tap's result, so a covered button that still reacts would fail.
TEST_F(Layout, AModalPanelKeepsTapsOffTheHudBelow) {
    Named();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped);
    ASSERT_TRUE(views.bag->IsOpen());
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Covered);
    EXPECT_FALSE(views.shop->IsOpen());
}

// The second set is built from the same references as the first. Its title opens by itself and its
// bag listens to the HUD's own button, so one click reaches the new bag.
TEST_F(Layout, PanelsBuiltDuringPlayWakeUpWired) {
    LaunchAndWait();
    Engine::GameObject& second = Scene().CreateGameObject("Second");
    auto& canvas2 = second.AddComponent<Engine::Canvas>();
    canvas2.sortingOrder = 5;
    Tovrelune::UI::PanelViews later = PanelLayout::Build(canvas2, references);
    EXPECT_TRUE(later.title->IsOpen());
    EXPECT_FALSE(later.bag->IsOpen());
    EXPECT_FALSE(later.naming->IsOpen());
    EXPECT_EQ(later.bag->openButton.Get(), bagButton);
    Engine::EventTestSeam::Raise(bagButton->Clicked);  // the HUD hides its buttons while the creature is still an egg
    EXPECT_TRUE(later.bag->IsOpen());
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "")) << log.Dump();
}

}  // namespace
}  // namespace PanelTests
