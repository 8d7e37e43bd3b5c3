// The HUD's action buttons: care buttons greyed while the creature would refuse, the sleep button
// named after what sleep allows, and the rescue offer shown only while a rescue can be bought.
#include "HudScene.h"

#include "gameplay/care/CareRefusal.h"
#include "ui/CareButtonView.h"
#include "ui/SleepButtonView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace HudTests;
using Tovrelune::Gameplay::CareRefusal;

namespace {

// Launches a HUD over a baby creature, edits the creature's state through Change, and reads back
// the colour, label and visibility of the buttons. The care and sleep tests let a frame run
// between the edit and the reading, while the rescue tests mostly read visibility straight after
// Change. Taps go through the real buttons, so their effect is checked on the creature's state, on
// the refusals raised by the controller, or in the log. CountRefusals dereferences the controller,
// so it is called after Launch, and the refusals it gathers stay in the fixture for the test to
// compare.
struct Buttons : HudScene {
    glm::vec4 FaceColor(std::string_view button) const {
        return Widget<Engine::Image>(std::string(button) + "/Face")->Color();
    }
    std::vector<CareRefusal> refusals;
    Engine::Subscription onRefused;
    void CountRefusals() {
        onRefused = controller->ActionRefused.Subscribe(
            [this](const Tovrelune::Gameplay::CareAction&, CareRefusal reason) { refusals.push_back(reason); });
    }
};

}  // namespace

TEST_F(Buttons, EveryButtonOfTheBarIsLabelledUnderItsFace) {
    Launch(Baby());
    for (const char* label : {"Nourrir", "Laver", "Jouer", "Dormir", "Apprendre", "Ranger", "Gronder", "Boutique"}) {
        EXPECT_TRUE(Shows(label)) << label;
    }
}

TEST_F(Buttons, ACareButtonGreysWithinAFrameWhileTheCreatureWouldRefuseAndStillActsWhenPressed) {
    Launch(Baby());
    // At 30 the gauge has room to rise, so washing is accepted now and the last check of this test
    // can see it go up.
    Change([](CreatureState& s) { s.Set(StatId::Hygiene, 30.0f); });
    Frames(1);
    EXPECT_TRUE(SameColor(FaceColor("Care_laver"), White));

    // Listening starts just before the creature falls asleep, so the exact comparison below proves
    // that one tap gives one refusal, not merely that a refusal happened.
    CountRefusals();
    Change([](CreatureState& s) {
        s.asleep = true;
        s.sleepKind = 0;
        s.sleepHoursRemaining = 1.0f;
    });
    Frames(1);
    EXPECT_TRUE(SameColor(FaceColor("Care_laver"), Grey));
    EXPECT_EQ(Tap("Care_laver"), Engine::TapResult::Tapped);
    EXPECT_EQ(refusals, std::vector{CareRefusal::Asleep}) << "a grey button still asks the creature";
    Frames(1);
    EXPECT_TRUE(Shows("Zzz...")) << "the creature says why";

    Change([](CreatureState& s) { s.asleep = false; });
    Frames(1);
    EXPECT_TRUE(SameColor(FaceColor("Care_laver"), White));
    // Read after waking and with no frame before the tap, so a higher value can come from the wash
    // alone.
    const float before = State().Get(StatId::Hygiene);
    EXPECT_EQ(Tap("Care_laver"), Engine::TapResult::Tapped);
    EXPECT_GT(State().Get(StatId::Hygiene), before);
}

TEST_F(Buttons, ACareButtonWithNothingToApplyWarns) {
    Launch(Baby());
    Engine::GameObject& loose = scene->CreateGameObject("Bouton perdu");
    // The component is added bare, with neither creature nor action assigned, and Apply is called
    // by hand because no tap would reach an object outside the HUD.
    auto& view = loose.AddComponent<Tovrelune::UI::CareButtonView>();
    view.Apply();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[CareButton] Bouton perdu : creature ou action manquante."))
        << log.Dump();
}

TEST_F(Buttons, TheSleepButtonOffersWhatSleepAllowsNowAndGreysWhenNothingCanStart) {
    Launch(Baby());
    // Pins the hour, so the label doesn't depend on the clock of the machine running the test.
    sleep->useDebugHour = true;
    struct Case {
        float hour;
        float energy;
        int sleepKind;  // -1 awake
        const char* label;
        glm::vec4 tint;
    };
    // At 14 h an energy of 80 allows nothing, while 10 allows a nap; at 22 h the same 80 allows
    // the night's sleep. A nap (kind 0) can be ended by the button, a night (kind 1) can't, hence
    // the grey face at 23 h.
    const Case cases[] = {
        {14.0f, 80.0f, -1, "Dormir", Grey},    {14.0f, 10.0f, -1, "Sieste", White}, {22.0f, 80.0f, -1, "Dormir", White},
        {14.0f, 30.0f, 0, "Réveiller", White}, {23.0f, 30.0f, 1, "Dormir", Grey},
    };
    for (const Case& c : cases) {
        sleep->debugHour = c.hour;
        Change([&](CreatureState& s) {
            s.Set(StatId::Energy, c.energy);
            s.asleep = c.sleepKind >= 0;
            // Turns the -1 of an awake case into kind 0; the asleep flag alone then says that the
            // creature is awake. Each case rewrites all these fields, so nothing carries over from
            // the one before.
            s.sleepKind = std::max(c.sleepKind, 0);
            s.sleepHoursRemaining = s.asleep ? 1.0f : 0.0f;
        });
        Frames(1);
        EXPECT_EQ(Read("Sleep/Label"), c.label) << c.hour << " h, energy " << c.energy;
        EXPECT_TRUE(SameColor(FaceColor("Sleep"), c.tint)) << c.label << " at " << c.hour << " h";
    }
}

TEST_F(Buttons, TheSleepButtonPutsATiredCreatureDownForANapAndWakesIt) {
    Launch(Baby());
    sleep->useDebugHour = true;
    sleep->debugHour = 14.0f;
    Change([](CreatureState& s) {
        s.Set(StatId::Energy, 10.0f);
        s.Set(StatId::Wisdom, 100.0f);  // a wise creature always obeys
    });
    Frames(1);
    EXPECT_EQ(Tap("Sleep"), Engine::TapResult::Tapped);
    EXPECT_TRUE(State().IsNapping());
    Frames(1);
    EXPECT_EQ(Read("Sleep/Label"), "Réveiller");
    EXPECT_EQ(Tap("Sleep"), Engine::TapResult::Tapped);
    EXPECT_FALSE(State().asleep);
}

TEST_F(Buttons, TheRescueOfferShowsOnlyInDistressAndCountsTheRescuesLeft) {
    Launch(Baby());
    EXPECT_FALSE(IsShown("Rescue"));
    Change([](CreatureState& s) {
        s.status = LifeStatus::Critical;
        s.Set(StatId::Health, 0.0f);
    });
    // No frame has run since Change, so the notification itself must bring the offer up.
    EXPECT_TRUE(IsShown("Rescue"));
    EXPECT_EQ(Read("Rescue/Label"), "Sauver ma créature\n(vidéo, 2 restants)");
    // One rescue used out of two leaves one, which also switches the label to the singular.
    Change([](CreatureState& s) { s.rescuesUsed = 1; });
    EXPECT_EQ(Read("Rescue/Label"), "Sauver ma créature\n(vidéo, 1 restant)");
    Change([](CreatureState& s) { s.rescuesUsed = 2; });
    EXPECT_FALSE(IsShown("Rescue")) << "no rescue left in this life";
    // Old age is no distress a video can mend: a rescue would be undone by the next tick.
    Change([](CreatureState& s) {
        // Gives the rescues back, so that a spent count can't be what hides the offer here.
        s.rescuesUsed = 0;
        s.stage = EvolutionStage::Elder;
        s.status = LifeStatus::Gone;
        s.diedOfOldAge = true;
    });
    EXPECT_FALSE(IsShown("Rescue")) << "gone of old age";
}

TEST_F(Buttons, TappingTheRescueSavesTheCreatureHidesTheOfferAndLogsTheOutcome) {
    Launch(Baby());
    Change([](CreatureState& s) {
        s.status = LifeStatus::Gone;
        s.Set(StatId::Health, 0.0f);
    });
    ASSERT_TRUE(IsShown("Rescue"));
    EXPECT_EQ(Tap("Rescue"), Engine::TapResult::Tapped);
    // With the provider set up by Launch the video ends inside the tap, so the creature is already
    // alive before another frame runs.
    EXPECT_EQ(State().status, LifeStatus::Alive);
    EXPECT_FALSE(IsShown("Rescue"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Rescue] Resultat : Granted")) << log.Dump();
}

TEST_F(Buttons, TheRescueOfferHidesWhileItsVideoPlays) {
    Launch(Baby());
    // From here a video stays open until FinishVideo is called, which leaves time to look at the
    // HUD while it plays.
    UseFakeNetwork();
    Change([](CreatureState& s) {
        s.status = LifeStatus::Critical;
        s.Set(StatId::Health, 0.0f);
    });
    EXPECT_EQ(Tap("Rescue"), Engine::TapResult::Tapped);
    Frames(1);
    EXPECT_FALSE(IsShown("Rescue")) << "the video is playing";
    // A skipped video ends as Declined: the creature stays critical and no rescue is spent, so the
    // offer returns.
    network->FinishVideo(Tovrelune::Monetization::Ads::RewardedOutcome::Skipped);
    Frames(1);
    EXPECT_TRUE(IsShown("Rescue")) << "an interrupted video leaves the offer open";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Rescue] Resultat : Declined")) << log.Dump();
}
