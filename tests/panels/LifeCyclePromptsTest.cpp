// The prompts of the creature's turning points: the absence recap, the name, the evolution
// question, the bedtime prompt and the lost egg.
#include "PanelScene.h"

#include "foundations/clock/OfflineResult.h"
#include "core/creature/SimulationReport.h"

namespace PanelTests {
namespace {

using Tovrelune::Foundations::Clock::OfflineResult;
using Tovrelune::Foundations::Clock::OfflineVerdict;
using Tovrelune::Core::Creature::SimulationReport;
using Tovrelune::UI::AbsenceRecapView;
using Tovrelune::UI::EvolutionPromptView;

TEST(AbsenceRecapWording, RoundsTheAbsenceToMinutesHoursOrDays) {
    // Below one hour the text is in minutes, below 48 in hours, and from 48 on in days. Halves go
    // to the even number: 1.5 and 2.5 hours both give 2, 60 hours are 2.5 days and give 2, 84
    // hours are 3.5 days and give 4. The unit is chosen before rounding, so 47.9 reads "48 heures"
    // and not "2 jours".
    const std::pair<double, const char*> cases[] = {
        {10.0 / 60.0, "10 minutes"},
        {0.5, "30 minutes"},
        {1.0 / 120.0, "0 minutes"},
        {1.0, "1 heure"},
        {1.4, "1 heure"},
        {1.5, "2 heures"},
        {2.5, "2 heures"},
        {47.9, "48 heures"},
        {48.0, "2 jours"},
        {60.0, "2 jours"},
        {84.0, "4 jours"},
    };
    for (const auto& [hours, text] : cases) EXPECT_EQ(AbsenceRecapView::DurationText(hours), text) << hours;
}

TEST(AbsenceRecapWording, TheVerbAgreesWithTheDuration) {
    // The participle follows the unit's gender and number: "heure" and "minute" are feminine,
    // "jour" is masculine, and the singular also changes the verb to "s’est".
    const std::pair<double, const char*> cases[] = {
        {0.5, "30 minutes se sont écoulées."},
        {1.0, "1 heure s’est écoulée."},
        {3.0, "3 heures se sont écoulées."},
        {60.0, "2 jours se sont écoulés."},
    };
    for (const auto& [hours, text] : cases) EXPECT_EQ(AbsenceRecapView::ElapsedSentence(hours), text) << hours;
}

TEST(AbsenceRecapWording, BodyTellsTheTimeItsCapAndWhereTheCreatureIs) {
    CreatureState state;
    state.stage = EvolutionStage::Baby;
    // The first duration is the time counted, the second the time really away. A capped absence
    // tells the counted one: 72 hours read "3 jours", where the real 100 would have read "4
    // jours".
    const OfflineResult capped(std::chrono::hours(72), std::chrono::hours(100), OfflineVerdict::Capped);
    EXPECT_EQ(AbsenceRecapView::BodyText(capped, state),
              "3 jours se sont écoulés.\n(le temps ne compte que jusqu’à un certain point)\n\nElle t’attendait.");

    // Without a trusted clock: how long the player was away, how much counted, and why.
    const OfflineResult untrusted(std::chrono::hours(4), std::chrono::hours(30), OfflineVerdict::Untrusted);
    EXPECT_EQ(AbsenceRecapView::BodyText(untrusted, state),
              "30 heures se sont écoulées.\nLe jeu n’en a compté que 4 heures\u00a0: il n’a pas pu vérifier l’heure en "
              "ligne.\n\nElle t’attendait.");
    // Both durations are equal here, so there is no difference to explain.
    const OfflineResult trustedShort(std::chrono::hours(3), std::chrono::hours(3), OfflineVerdict::Normal);
    EXPECT_EQ(AbsenceRecapView::BodyText(trustedShort, state).find("compté"), std::string::npos)
        << "an absence counted whole says nothing of a limit";

    const OfflineResult hours(std::chrono::hours(3), std::chrono::hours(3), OfflineVerdict::Normal);
    // The nickname takes the place of "Elle", and sleep changes the closing sentence.
    state.nickname = "Plume";
    state.asleep = true;
    EXPECT_EQ(AbsenceRecapView::BodyText(hours, state), "3 heures se sont écoulées.\n\nPlume dort encore.");
    // The nickname and the sleep are still set, so this shows that the egg's sentence takes
    // precedence over both.
    state.stage = EvolutionStage::Egg;
    EXPECT_EQ(AbsenceRecapView::BodyText(hours, state), "3 heures se sont écoulées.\n\nL’œuf couve toujours.");
}

TEST(AbsenceRecapWording, DetailListsWhatHappenedInItsOrder) {
    CreatureState state;
    state.stage = EvolutionStage::Child;
    // A null report is valid input and reads like an absence in which nothing happened.
    EXPECT_EQ(AbsenceRecapView::DetailText(nullptr, state), "Rien de particulier. Tout va bien.");

    SimulationReport report;
    report.Record(StatId::Health, -0.6f);
    EXPECT_EQ(AbsenceRecapView::DetailText(&report, state), "Rien de particulier. Tout va bien.")
        << "a health change under one point is not worth a line";

    // The health change of -0.6 is still in the report, yet the coin is the single line told: the
    // small change stays silent beside other news too.
    report.PrestigeFills = 1;
    EXPECT_EQ(AbsenceRecapView::DetailText(&report, state), "· 1 pièce gagnée");

    // Cleared so that the earlier -0.6 has no part in the health figure below; -2.5 alone must
    // read "2".
    report.Deltas.Clear();
    report.Record(StatId::Health, -2.5f);
    report.PrestigeFills = 3;
    report.MischiefStarted = true;
    report.ReliefHappened = true;
    report.WokeUp = true;
    report.GrewOld = true;
    report.EvolutionDue = true;
    // The last line of the list comes from the creature's present status, not from the report.
    state.status = LifeStatus::Critical;
    // The order is the view's own: health was recorded first here but comes after the creature
    // growing old.
    EXPECT_EQ(AbsenceRecapView::DetailText(&report, state),
              "· 3 pièces gagnées\n· Elle a fait une bêtise\n· Un petit accident\n· Elle s’est réveillée\n"
              "· Elle est devenue Ancienne\n· Santé en baisse de 2\n· Elle est prête à grandir\n"
              "· Elle a besoin de toi maintenant");

    SimulationReport better;
    // Exactly one point is enough for a line. Together with the silent -0.6 above, this places the
    // threshold between the two.
    better.Record(StatId::Health, 1.0f);
    state.status = LifeStatus::Alive;
    EXPECT_EQ(AbsenceRecapView::DetailText(&better, state), "· Santé remontée de 1");
    EXPECT_EQ(AbsenceRecapView::DetailText(nullptr, CreatureState{}), "Rien de particulier. Tout va bien.");
}

// These tests go through a real quit and relaunch, so the absence is worked out from the save on
// disk and the device clock, as it is for a player.
class AbsenceRecap : public PanelScene {
protected:
    // Quits the named game and starts it again `away` later on the device clock.
    void ReturnAfter(std::chrono::system_clock::duration away) {
        app->Quit();
        // The clock is set from the last-seen time in the save, not from the present hour. That
        // makes the absence exact to the second, which the ten-minute limit needs, and it is why
        // the game has to quit first.
        device.SetDeviceUtcNow(OnDisk().LastSeenUtc() + away);
        LaunchAndWait();
    }
};

TEST_F(AbsenceRecap, TellsAnAbsenceOfTenMinutesButNotOneSecondLess) {
    Named();
    ReturnAfter(9min + 59s);
    PassTitle();
    EXPECT_FALSE(views.recap->IsOpen());

    // This absence is counted from the save as it now stands, so it is ten minutes by itself and
    // owes nothing to the 9 min 59 s before it.
    ReturnAfter(10min);
    EXPECT_FALSE(views.recap->IsOpen()) << "its turn comes after the title";
    PassTitle();
    EXPECT_TRUE(views.recap->IsOpen());
    EXPECT_TRUE(Shows("Pendant ton absence"));
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // body begins and leaves the rest of it free.
    EXPECT_EQ(TextOf("AbsenceRecapView/Panel/Card/Body").rfind("10 minutes se sont écoulées.", 0), 0u)
        << TextOf("AbsenceRecapView/Panel/Card/Body");
    EXPECT_TRUE(Shows("Plume t’attendait."));
    EXPECT_EQ(TextOf("AbsenceRecapView/Panel/Card/Dismiss/Label"), "Me voilà");

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "AbsenceRecapView/Panel/Card/Dismiss"), TapResult::Tapped);
    EXPECT_FALSE(views.recap->IsOpen());
}

TEST_F(AbsenceRecap, SaysNothingOfACreatureThatIsGone) {
    Named();
    controller->State()->status = LifeStatus::Gone;
    SimulationReport report;
    // The view is called directly with three hours, far beyond the ten-minute limit, so the Gone
    // status is what keeps it shut.
    views.recap->OnResumed(OfflineResult(std::chrono::hours(3), std::chrono::hours(3), OfflineVerdict::Normal),
                           &report);
    EXPECT_FALSE(views.recap->IsOpen());
}

class NamingPrompt : public PanelScene {
protected:
    // The field is looked up afresh on each call, so no test holds a pointer from before a launch.
    Engine::InputField* Field() {
        return InterfaceProbe::FindWidget<Engine::InputField>(Scene(), "NamingPrompt/Panel/Card/Field");
    }
};

TEST_F(NamingPrompt, OffersASuggestionAndNamesWithARandomOneWhenLeftBlank) {
    ScriptedRandom random;
    // The scripted source must be in place before the prompt opens, because opening it already
    // draws the suggestion.
    Base::SetSharedRandom(&random);
    // The indices are used up in order: 3 gives "Praline" for the field, 8 gives "Plume" on
    // confirming.
    random.indices = {3, 8};  // the pre-filled name, then the one drawn for a blank field
    StartHatched();
    ASSERT_TRUE(views.naming->IsOpen());
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->GetText(), "Praline");
    EXPECT_TRUE(Field()->IsFocused());

    // Three spaces are not an empty text, but they count as a blank name and so lead to the second
    // draw.
    Field()->SetText("   ");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "NamingPrompt/Panel/Card/Confirm"), TapResult::Tapped);
    EXPECT_FALSE(views.naming->IsOpen());
    EXPECT_EQ(controller->State()->nickname, "Plume");
    EndFrame();
    EXPECT_EQ(OnDisk().creature->nickname, "Plume");
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was said.
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back(), "Je m’appelle Plume\u202f!");
}

TEST_F(NamingPrompt, WaitsForTheAbsenceRecapOfACreatureLeftUnnamed) {
    StartHatched();
    app->Quit();
    // Three hours are well over the recap's ten minutes, so both prompts are due at this launch:
    // the recap for the absence and the naming for the creature left without a name.
    device.SetDeviceUtcNow(OnDisk().LastSeenUtc() + 3h);
    LaunchAndWait();
    PassTitle();
    ASSERT_TRUE(views.recap->IsOpen());
    EXPECT_FALSE(views.naming->IsOpen()) << "not stacked over the recap";
    Frames(0.5);  // the recap fades in
    EXPECT_FALSE(views.naming->IsOpen());

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "AbsenceRecapView/Panel/Card/Dismiss"), TapResult::Tapped);
    // The dismissal itself need not open the naming prompt; one frame later it must be up.
    Frame();
    EXPECT_TRUE(views.naming->IsOpen()) << "asked as soon as the recap is read";
}

TEST_F(NamingPrompt, KeepsATypedNameWithoutItsSurroundingBlanks) {
    StartHatched();
    // The field opens with a suggestion in it, which is removed so that the typed text stands
    // alone.
    Field()->SetText("");
    // Confirm is not tapped here: typing with the final argument true is enough to submit the name
    // and close the prompt.
    ASSERT_TRUE(InterfaceProbe::TypeInto(Scene(), "NamingPrompt/Panel/Card/Field", "  Câlin d'or  ", true));
    EXPECT_FALSE(views.naming->IsOpen());
    // Only the blanks at the ends are cut; the space and the apostrophe inside the name stay.
    EXPECT_EQ(controller->State()->nickname, "Câlin d'or");
}

TEST_F(NamingPrompt, WithNoSuggestionABlankNameLeavesItOpen) {
    StartHatched();
    // The list is emptied after the prompt has opened, so the suggestion already in the field has
    // to be removed separately. Confirming then finds neither a typed name nor one to draw, and
    // the creature must not end up with an empty name.
    views.naming->suggestions.clear();
    Field()->SetText("");
    views.naming->Confirm();
    EXPECT_TRUE(views.naming->IsOpen());
    EXPECT_TRUE(controller->State()->nickname.empty());
}

TEST_F(NamingPrompt, WaitsForTheHatchSummaryAndStepsBackForIt) {
    StandInView* summary = nullptr;
    LaunchAndWait([&] {
        summary = &StandIn("HatchSummary");
        summary->open = true;
        references.hatchSummary = *summary;
    });
    PassTitle();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    // The stage is written directly, without a hatching, so NotifyChanged is what makes the views
    // look at the creature again.
    controller->State()->stage = EvolutionStage::Baby;
    controller->NotifyChanged();
    EXPECT_FALSE(views.naming->IsOpen()) << "the player learns whom it takes after first";

    summary->open = false;
    views.naming->Refresh();  // what the summary's dismissal does
    EXPECT_TRUE(views.naming->IsOpen());

    // The rule holds for a prompt already on screen as well: at the next change it gives way to
    // the summary.
    summary->open = true;
    controller->NotifyChanged();
    EXPECT_FALSE(views.naming->IsOpen());
}

using EvolutionPrompt = PanelScene;

TEST_F(EvolutionPrompt, AsksAboutTheNextStageAndAnswersOnce) {
    LaunchAndWait();
    std::vector<bool> answers;
    // A name of blanks counts as no name, so the body says "Elle" instead of starting with spaces.
    views.evolution->Ask("  ", EvolutionStage::Adult, [&](bool change) { answers.push_back(change); });
    EXPECT_TRUE(views.evolution->IsOpen());
    EXPECT_EQ(TextOf("EvolutionPromptView/Panel/Card/Headline"), "Faire évoluer\u202f?");
    EXPECT_EQ(TextOf("EvolutionPromptView/Panel/Card/Body"),
              "Elle est prête à devenir adulte.\n\nElle grandira dans tous les cas — à toi de dire si elle change "
              "d’apparence.");
    EXPECT_EQ(TextOf("EvolutionPromptView/Panel/Card/Accept/Label"), "Oui, qu’elle change");
    EXPECT_EQ(TextOf("EvolutionPromptView/Panel/Card/Decline/Label"), "Garder son apparence");

    views.evolution->Decline();
    // The second call must find nothing left to answer: the callback runs once for each question,
    // and the list holds a single false.
    views.evolution->Decline();
    EXPECT_FALSE(views.evolution->IsOpen());
    EXPECT_EQ(answers, std::vector<bool>{false});

    // A new question brings its own callback, so the prompt can be used again after being
    // answered.
    views.evolution->Ask("Plume", EvolutionStage::Child, [&](bool change) { answers.push_back(change); });
    views.evolution->Accept();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(EvolutionPrompt, ANameTypedWithMarkupReadsAsTyped) {
    LaunchAndWait();
    // A player may type angle brackets in a name. They must be shown as characters and not change
    // the size of the text.
    views.evolution->Ask("<size=90>Zou</size>", EvolutionStage::Teen, [](bool) {});
    EXPECT_TRUE(Shows("<size=90>Zou</size> est prête à devenir un ado."));
}

TEST(EvolutionPromptWording, NamesEveryStage) {
    // Egg is not a stage a creature grows into, but it still gets a word that fits the sentence,
    // so every value has a text.
    const std::pair<EvolutionStage, const char*> cases[] = {
        {EvolutionStage::Baby, "un bébé"}, {EvolutionStage::Child, "un enfant"}, {EvolutionStage::Teen, "un ado"},
        {EvolutionStage::Adult, "adulte"}, {EvolutionStage::Elder, "ancienne"},  {EvolutionStage::Egg, "grande"},
    };
    for (const auto& [stage, name] : cases) EXPECT_EQ(EvolutionPromptView::StageName(stage), name);
}

TEST_F(EvolutionPrompt, TheCeremonyAsksAndADeclinedChangeKeepsTheFace) {
    CreatureState& state = Named();
    // 13 hours as a baby are one more than the 12 needed, so the notification below makes the
    // evolution due.
    state.stageHours = 13.0;  // a child is due from 12 hours on
    controller->NotifyChanged();
    Frames(1.5);
    ASSERT_TRUE(views.evolution->IsOpen());
    EXPECT_TRUE(Shows("Plume est prête à devenir un enfant."));

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EvolutionPromptView/Panel/Card/Decline"), TapResult::Tapped);
    Frame();
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Child);
    // Growth and looks are held apart: declining leaves appearanceStage at Baby while the stage
    // has moved on to Child.
    EXPECT_EQ(controller->State()->appearanceStage, EvolutionStage::Baby);
}

// The prompt is driven through the sleep service: a request raises it, and its buttons send the
// answer back, so the tests check both the view and the creature's sleep.
class NightPrompt : public PanelScene {
protected:
    void AtBedtime() {
        Named();
        // With the debug hour the service takes 22:00 as the time, so the outcome does not depend
        // on when the tests are run.
        sleep->useDebugHour = true;
        sleep->debugHour = 22.0f;
        // Naming the creature makes it speak, and the story test compares the full list of lines.
        spoken.clear();
    }
};

TEST_F(NightPrompt, FollowsTheSleepServiceAndTellsAStory) {
    AtBedtime();
    EXPECT_FALSE(views.night->IsOpen());
    sleep->Request();
    ASSERT_TRUE(views.night->IsOpen());

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "NightPromptView/Panel/Card/Story"), TapResult::Tapped);
    EXPECT_FALSE(views.night->IsOpen());
    EXPECT_TRUE(controller->State()->IsNightSleep());
    // Both the lines and their order matter: the remark on the story comes before the good night.
    EXPECT_EQ(spoken, (std::vector<std::string>{"Encore une\u202f!", "Bonne nuit..."}));
}

TEST_F(NightPrompt, CancelLeavesTheCreatureAwake) {
    AtBedtime();
    sleep->Request();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "NightPromptView/Panel/Card/Cancel"), TapResult::Tapped);
    EXPECT_FALSE(views.night->IsOpen());
    // Cancelling must do more than close the panel: the creature has to remain awake.
    EXPECT_FALSE(controller->State()->asleep);
}

TEST_F(NightPrompt, ShowsAPromptAlreadyUpWhenItWakes) {
    AtBedtime();
    // While disabled the view does not react to the request. On being enabled it has to look at
    // the service's present state, or a prompt raised in between would never be shown.
    views.night->SetEnabled(false);
    sleep->Request();
    EXPECT_FALSE(views.night->IsOpen());
    views.night->SetEnabled(true);
    EXPECT_TRUE(views.night->IsOpen());
}

using LostEgg = PanelScene;

TEST_F(LostEgg, WaitsForTheTitleThenOffersANewEgg) {
    LaunchAndWait();
    PassTitle();
    // The ice egg fixes the lineage that the replacement egg must keep, checked below as Glace.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Ice"), TapResult::Tapped);
    views.tutorial->Finish();
    // The relaunch brings the title back, so the loss can be set while the title still covers the
    // game.
    app->Quit();
    LaunchAndWait();
    controller->State()->status = LifeStatus::Gone;
    controller->NotifyChanged();
    Frames(0.3);
    EXPECT_FALSE(views.lostEgg->IsOpen()) << "nothing is told behind the title";

    PassTitle();
    ASSERT_TRUE(views.lostEgg->IsOpen());
    EXPECT_TRUE(Shows("L’œuf n’a pas éclos"));
    EXPECT_TRUE(Shows("Tu gardes tes pièces et tes provisions."));
    EXPECT_EQ(TextOf("LostEggView/Panel/Card/Accept/Label"), "Un nouvel œuf");
    // The balance is noted before accepting, so that the promise to keep the coins can be checked
    // against it.
    const int coins = wallet->Coins();

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "LostEggView/Panel/Card/Accept"), TapResult::Tapped);
    EXPECT_FALSE(views.lostEgg->IsOpen());
    // Accepting starts the same game over with a living egg: status and stage are reset, lineage
    // and coins are kept.
    EXPECT_EQ(controller->State()->status, LifeStatus::Alive);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_EQ(controller->State()->lineage, Lineage::Glace);
    EXPECT_EQ(wallet->Coins(), coins);
    // The egg choice is looked for one frame after the acceptance, not within the tap itself.
    Frame();
    EXPECT_TRUE(views.eggChoice->IsOpen()) << "a first line may choose its lineage again";
}

}  // namespace
}  // namespace PanelTests
