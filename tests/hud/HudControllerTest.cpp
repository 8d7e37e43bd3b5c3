// The head-up display in the running scene: egg and creature layouts, the hatching bar, the status
// line and its mood, the gauges with their arrows, the prestige band, the resume log, and a HUD
// that writes nothing while nothing changes.
#include "HudScene.h"

#include "foundations/clock/OfflineResult.h"
#include "foundations/clock/OfflineVerdict.h"
#include "core/creature/EvolutionTable.h"
#include "core/creature/SimulationReport.h"
#include "core/stats/CreatureConfigLookup.h"
#include "gameplay/assets/AssetReport.h"
#include "gameplay/assets/ContentLoader.h"
#include "ui/CoinPanelView.h"
#include "ui/HudController.h"
#include "ui/StatTrend.h"

#include "engine/platform/Format.h"
#include "engine/ui/RichText.h"
#include "support/EventTestSeam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace HudTests;
using Tovrelune::Core::Creature::SimulationReport;
using Tovrelune::UI::HudController;
using Tovrelune::UI::StatTrend;

namespace {

// Changes a creature through its controller and reads what the HUD then shows: which layout is
// visible, the texts, the fill of the bars and the arrows. Change and NotifyChanged refresh the
// HUD in the same call, so most tests need no frame, while the falling arrow needs simulated time.
// The mood and trend tests launch no scene: they build a state by hand and call the HUD's static
// functions with it. Read gives the text as displayed, whereas GetText keeps the markup, a
// difference that several checks rest on.
struct Hud : HudScene {};

}  // namespace

TEST_F(Hud, HatchingSwapsTheHatchingBarForTheGaugesAndTheCareButtonsInOneRefresh) {
    Launch(Egg());
    EXPECT_TRUE(IsShown("Hatching"));
    EXPECT_FALSE(IsShown("Gauges"));
    EXPECT_FALSE(IsShown("CareBar"));
    // A hidden button answers Hidden, so the care actions can't be reached before hatching.
    EXPECT_EQ(Tap("Care_laver"), Engine::TapResult::Hidden);
    EXPECT_TRUE(Shows("Éclosion  "));

    // Only the stage changes, and no frame follows: the three checks below must all hold after a
    // single refresh.
    Change([](CreatureState& s) { s.stage = EvolutionStage::Baby; });
    EXPECT_FALSE(IsShown("Hatching"));
    EXPECT_TRUE(IsShown("Gauges"));
    EXPECT_TRUE(IsShown("CareBar"));
    EXPECT_TRUE(Shows("Satiété  80"));
    EXPECT_FALSE(Shows("Éclosion"));

    // Starting over with a new egg must bring the first layout back, not just leave it once.
    controller->Initialize(Egg());
    EXPECT_TRUE(IsShown("Hatching"));
    EXPECT_FALSE(IsShown("Gauges"));
    EXPECT_FALSE(IsShown("CareBar"));
}

TEST_F(Hud, TheHatchingBarFollowsTheBroodingTimeAndIsFullWhenNoBroodingIsNeeded) {
    Launch(Egg());
    const float brooding = content.evolutionTable->MinAgeFor(EvolutionStage::Baby);
    ASSERT_GT(brooding, 0.0f);
    // 37.71 % of the brooding time: the label cuts it to 37 while the bar, which moves in small
    // steps, stands at 0.378.
    Change([&](CreatureState& s) { s.stageHours = brooding * 0.3771; });
    EXPECT_EQ(Read("Hatching/Label"), "Éclosion  37\u202f%");
    EXPECT_NEAR(Widget<Engine::Image>("Hatching/Track/Fill")->FillAmount(), 0.378f, 1e-6f);

    // An empty table asks for no brooding time at all; the bar must then read full instead of
    // dividing by zero.
    parts.controller->evolutionTable = std::make_shared<Tovrelune::Core::Creature::EvolutionTable>();
    // Replacing the table tells the HUD nothing, so the refresh is asked for by hand.
    controller->NotifyChanged();
    EXPECT_EQ(Read("Hatching/Label"), "Éclosion  100\u202f%");
    EXPECT_FLOAT_EQ(Widget<Engine::Image>("Hatching/Track/Fill")->FillAmount(), 1.0f);
}

TEST_F(Hud, TheStatusGivesNameStageAgeToTheNearestTenthAndMood) {
    Launch(Baby());
    // Compared with its markup, to check the smaller, fainter second line; the cases below compare
    // the plain text.
    EXPECT_EQ(Widget<Engine::Text>("Status")->GetText(),
              "Câline   ·   Bébé\n<size=22><color=#FFFFFFC0>30.0 h   ·   En pleine forme</color></size>");

    struct Case {
        double age;
        const char* nickname;
        EvolutionStage stage;
        const char* expected;
    };
    // The age is rounded in tenths of an hour, with halves going to the even side: 12.25 is 122.5
    // tenths and gives 12.2, while 12.35 is 123.5 and gives 12.4. A nickname that is empty or made
    // of spaces becomes "Sans nom".
    const Case cases[] = {
        {12.25, "Câline", EvolutionStage::Child, "Câline   ·   Enfant\n12.2 h   ·   En pleine forme"},
        {12.26, "Câline", EvolutionStage::Teen, "Câline   ·   Ado\n12.3 h   ·   En pleine forme"},
        {12.35, "", EvolutionStage::Adult, "Sans nom   ·   Adulte\n12.4 h   ·   En pleine forme"},
        {0.04, "   ", EvolutionStage::Elder, "Sans nom   ·   Ancienne\n0.0 h   ·   En pleine forme"},
    };
    for (const Case& c : cases) {
        Change([&](CreatureState& s) {
            s.ageHours = c.age;
            s.nickname = c.nickname;
            s.stage = c.stage;
        });
        EXPECT_EQ(Read("Status"), c.expected);
    }
}

TEST_F(Hud, TheAgeFollowsTheDevicesDecimalSeparator) {
    // Set before Launch, so that the first text written already uses the comma.
    device.UseFrenchNumbers();
    Launch(Baby());
    EXPECT_TRUE(Shows("30,0 h")) << Read("Status");
}

TEST(HudMood, TheMostPressingNeedSpeaksFirstThenSleepThenHappiness) {
    Tovrelune::Gameplay::AssetReport report;
    auto content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
    auto config = std::make_shared<Tovrelune::Core::Stats::CreatureConfig>(*content.config);
    // Fixes the critical threshold at 10 for needs and 0 for the rest, so the expected words don't
    // move with the balance of the game. The copy above keeps the loaded content unchanged.
    for (auto& stat : config->stats) stat.criticalThreshold = stat.isNeed ? 10.0f : 0.0f;
    const Tovrelune::Core::Stats::CreatureConfigLookup lookup(*config);

    auto creature = [&](auto shape) {
        CreatureState state = CreatureState::NewFromEgg(*config, "placeholder", Tovrelune::Core::Creature::Lineage::Feu,
                                                        nullptr, nullptr);
        state.genetics.capacity = 1.0f;
        state.genetics.generation = 1;
        state.stage = EvolutionStage::Baby;
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) {
            // 60 is neither low enough to complain nor high enough to rejoice, so the mood comes
            // from what the shape changes.
            state.statValues[Tovrelune::Core::Stats::Index(id)] = 60.0f;
        }
        shape(state);
        // Limits are applied after the shape because it may change the capacity, on which the
        // ceilings depend.
        state.ApplyLimits(lookup);
        return HudController::MoodOf(state, &lookup);
    };
    using S = CreatureState;
    // 9 is under the critical 10 and takes the severe wording; 15 is merely low and comes second.
    EXPECT_EQ(creature([](S& s) {
                  s.Set(StatId::Satiety, 9);
                  s.Set(StatId::Hygiene, 15);
              }),
              "Meurt de faim");
    EXPECT_EQ(creature([](S& s) {
                  s.Set(StatId::Satiety, 15);
                  s.Set(StatId::Hygiene, 15);
              }),
              "A faim")
        << "on a tie the first gauge of the balance keeps its place";
    // The critical threshold itself already counts as critical.
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Hygiene, 10); }), "Vraiment sale");
    // A need is spoken of up to twice its critical threshold, 20 here, that value included.
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Hygiene, 20); }), "Besoin d’un bain");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Happiness, 8); }), "N’a plus le moral");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Happiness, 19); }), "Manque de câlins");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Energy, 5); }), "Tombe de sommeil");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Energy, 20); }), "Manque de sommeil");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Health, 10); }), "Malade");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Health, 20); }), "Patraque");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Happiness, 77); }), "En pleine forme");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Happiness, 80); }), "De bonne humeur");
    EXPECT_EQ(creature([](S& s) { s.Set(StatId::Happiness, 92); }), "Aux anges");
    // Sleep is told before hunger, even with satiety at a critical 5.
    EXPECT_EQ(creature([](S& s) {
                  s.asleep = true;
                  s.sleepKind = 0;
                  s.Set(StatId::Satiety, 5);
              }),
              "Fait la sieste");
    EXPECT_EQ(creature([](S& s) {
                  s.asleep = true;
                  s.sleepKind = 1;
              }),
              "Dort à poings fermés");
    // A critical life status outranks sleep, which in turn outranks the needs.
    EXPECT_EQ(creature([](S& s) {
                  s.status = LifeStatus::Critical;
                  s.asleep = true;
                  s.sleepKind = 1;
              }),
              "Au plus mal");
    EXPECT_EQ(creature([](S& s) { s.status = LifeStatus::Gone; }), "N’est plus là");
    // An egg has no needs to voice, so a satiety of 1 doesn't count.
    EXPECT_EQ(creature([](S& s) {
                  s.stage = EvolutionStage::Egg;
                  s.Set(StatId::Satiety, 1);
              }),
              "En incubation");
    // A small creature's gauges run to half the scale: its delight is measured on its own scale.
    EXPECT_EQ(creature([](S& s) {
                  // Half capacity caps the gauge at 50, so 46 is 92 % of it, the same delight as
                  // 92 on the full scale.
                  s.genetics.capacity = 0.5f;
                  s.statValues[2] = 46.0f;
              }),
              "Aux anges");
    EXPECT_EQ(creature([](S& s) {
                  // 39 out of 50 is 78 %, enough for a good mood, though 39 on the full scale
                  // would not be.
                  s.genetics.capacity = 0.5f;
                  s.statValues[2] = 39.0f;
              }),
              "De bonne humeur");
}

TEST(HudTrend, AnArrowShowsOnlyForAGaugeMovingInAWayWorthTelling) {
    Tovrelune::Gameplay::AssetReport report;
    auto content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
    const Tovrelune::Core::Stats::CreatureConfigLookup lookup(*content.config);
    CreatureState state = CreatureState::NewFromEgg(*content.config, "placeholder",
                                                    Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
    state.genetics.capacity = 1.0f;
    state.genetics.generation = 1;
    state.ApplyLimits(lookup);
    const float critical = state.CriticalFor(StatId::Satiety);
    // The satiety cases are multiples of this threshold; at zero they would all collapse into one.
    ASSERT_GT(critical, 0.0f);

    struct Case {
        StatId stat;
        float value;
        float perHour;
        StatTrend expected;
        const char* what;
    };
    // A change has to pass a small hourly rate to count: 0.04 is ignored, 0.06 is shown. A falling
    // need must also be down to twice its critical value, whereas health warns at 50 and wisdom
    // not at all.
    const Case cases[] = {
        {StatId::Health, 50.0f, -0.04f, StatTrend::Steady, "health losing 0.04 an hour"},
        {StatId::Health, 50.0f, -0.06f, StatTrend::Falling, "health losing 0.06 an hour"},
        {StatId::Satiety, 3.0f * critical, -1.0f, StatTrend::Steady, "a need still comfortably high"},
        {StatId::Satiety, 2.0f * critical, -1.0f, StatTrend::Falling, "a need down to twice its critical value"},
        {StatId::Satiety, critical, 0.06f, StatTrend::Rising, "a need being refilled"},
        {StatId::Wisdom, 1.0f, -1.0f, StatTrend::Steady, "a progression gauge never alarms"},
    };
    for (const Case& c : cases) {
        state.Set(c.stat, c.value);
        SimulationReport step;
        step.SimulatedDuration = std::chrono::minutes(30);
        // The step lasts half an hour, so half the hourly rate is recorded. A loss of 0.06 an hour
        // is stored as 0.03, and the trend must divide by the duration to find it again.
        step.Record(c.stat, c.perHour * 0.5f);
        EXPECT_EQ(HudController::TrendOf(*lookup[c.stat], state, &step), c.expected) << c.what;
    }
    SimulationReport idle;
    // Even a large loss can't be turned into a rate when the step has no duration, so the gauge
    // reads steady.
    idle.Record(StatId::Health, -5.0f);
    EXPECT_EQ(HudController::TrendOf(*lookup[StatId::Health], state, &idle), StatTrend::Steady) << "no time passed";
    EXPECT_EQ(HudController::TrendOf(*lookup[StatId::Health], state, nullptr), StatTrend::Steady);
}

TEST_F(Hud, AGaugeInDangerShowsItsFallingArrowAsTheCreatureLivesOn) {
    // A quarter of an hour of life per tick: a mischief drawn by chance would lift the happiness.
    NoChanceEvents noChance;
    // Installed before Launch, so that the first ticks of the scene already draw from it.
    Base::SetSharedRandom(&noChance);
    Launch(Baby());
    controller->debugTimeScale = 3600.0f;  // an hour of life per second
    const float critical = State().CriticalFor(StatId::Satiety);
    // Places the gauge below twice its critical value, where a falling need earns its arrow.
    Change([&](CreatureState& s) { s.Set(StatId::Satiety, 1.5f * critical); });
    Frames(20);
    EXPECT_TRUE(Widget<Engine::Image>("Gauge_Satiety/Trend")->Enabled());
    EXPECT_FALSE(Widget<Engine::Image>("Gauge_Happiness/Trend")->Enabled()) << "happiness still falls from far above";
    // The expected number is worked out from the live state, since satiety keeps falling during
    // the frames; halves round to the even side, as on the label.
    EXPECT_TRUE(Shows("Satiété  " + std::to_string(Engine::Format::RoundHalfToEven(State().Get(StatId::Satiety)))));
}

TEST_F(Hud, ThePrestigeBandShowsWholePercentsAndFillsInSmallSteps) {
    Launch(Baby());
    Change([](CreatureState& s) { s.prestige = 42.75f; });
    EXPECT_EQ(Read("Gauges/Prestige/Label"), "Prestige  42\u202f%");
    // 42.75 % is cut to 42 in the label, but the band stands at 0.428, finer than whole percents.
    EXPECT_NEAR(Widget<Engine::Image>("Gauges/Prestige/Band/Fill")->FillAmount(), 0.428f, 1e-6f);
    // A value beyond the full gauge is shown as 100 %.
    Change([](CreatureState& s) { s.prestige = 130.0f; });
    EXPECT_EQ(Read("Gauges/Prestige/Label"), "Prestige  100\u202f%");
}

TEST_F(Hud, NothingIsRewrittenWhileNothingShownChanges) {
    Launch(Baby());
    Engine::Text& status = *Widget<Engine::Text>("Status");
    Engine::Text& satiety = *Widget<Engine::Text>("Gauge_Satiety/Label");
    Engine::Text& prestige = *Widget<Engine::Text>("Gauges/Prestige/Label");
    Engine::Text& coins = *Widget<Engine::Text>("CoinCount");
    // The marker stands in for the real text, so any rewrite, even of the same words, would wipe
    // it out and be noticed.
    status.SetText("mark");
    satiety.SetText("mark");
    prestige.SetText("mark");
    coins.SetText("mark");
    Frames(30);  // a few live ticks: the creature ages by seconds, not by a tenth of an hour
    // An addition of nothing and a bare notification both ask for a refresh, and neither may write
    // when the shown values are the same.
    wallet->Add(0);
    controller->NotifyChanged();
    EXPECT_EQ(status.GetText(), "mark");
    EXPECT_EQ(satiety.GetText(), "mark");
    EXPECT_EQ(prestige.GetText(), "mark");
    EXPECT_EQ(coins.GetText(), "mark");

    // A tenth of an hour is the smallest step the status shows, so this one has to be written.
    Change([](CreatureState& s) { s.ageHours += 0.1; });
    EXPECT_NE(status.GetText(), "mark");
    wallet->Add(1);
    // The ten coins of the launch plus one.
    EXPECT_EQ(coins.GetText(), "11");
}

TEST_F(Hud, ALongAbsenceIsLoggedWhenTheGameResumes) {
    Options options;
    // The resume event belongs to the bootstrap, which the scene builds on request.
    options.bootstrap = true;
    Launch(Baby(), options);
    SimulationReport report;
    report.Record(StatId::Health, -3.04f);
    report.StageAfter = EvolutionStage::Child;
    using Tovrelune::Foundations::Clock::OfflineResult;
    using Tovrelune::Foundations::Clock::OfflineVerdict;
    // 150 minutes are logged as 2.5 h, and the health change of -3.04 is shortened to one decimal.
    Engine::EventTestSeam::Raise(bootstrap->Resumed, OfflineResult(150min, 150min, OfflineVerdict::Normal), report);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[HUD] Absence de 2.5 h -> sante -3.0, stade Child"))
        << log.Dump();

    // Counting the lines catches any new one, whatever its wording.
    const auto before = log.Lines().size();
    // The same report with five minutes instead of 150, so the length of the absence is what
    // silences the recap.
    Engine::EventTestSeam::Raise(bootstrap->Resumed, OfflineResult(5min, 5min, OfflineVerdict::Normal), report);
    EXPECT_EQ(log.Lines().size(), before) << "a short absence is not recapped";
}

// A name typed with tags in it shows as typed wherever the game writes it, and styles nothing.
TEST_F(Hud, ATypedNameShowsAsTypedInTheStatusTheBubbleAndTheCoinPanel) {
    // Carries a colour tag and a size tag, the two kinds of markup the status itself uses.
    const std::string name = "<color=#FF0000>Rouge</color><size=80>";
    Launch(Baby());
    Change([&](CreatureState& s) { s.nickname = name; });
    // Searching backwards from position 0 tests that the text begins with the name, tags included.
    EXPECT_EQ(Read("Status").rfind(name + "   ·   Bébé\n", 0), 0u) << Read("Status");

    controller->Say("Je m’appelle " + name + "\u202f!");
    EXPECT_EQ(Read("Speech/Bubble"), "Je m’appelle " + name + "\u202f!");

    parts.coinPanel->Open();
    EXPECT_NE(Read("CoinPanel/Card/Body").find("pleine, " + name + " te rapporte"), std::string::npos)
        << Read("CoinPanel/Card/Body");
    for (const char* path : {"Status", "CoinPanel/Card/Body"}) {  // the two that do use markup
        // Parses the raw text, where a tag taken from the name would show up as a styled run.
        for (const Engine::TextRun& run : Engine::RichText::Parse(Widget<Engine::Text>(path)->GetText())) {
            // Red at full opacity is what the typed tag would give; a run without a colour differs
            // from it and passes.
            EXPECT_NE(run.color, std::optional<glm::vec4>(glm::vec4(1, 0, 0, 1))) << path << " turned red";
            EXPECT_NE(run.size, std::optional<float>(80.0f)) << path;
        }
    }
}

// A first creature's gauges stop at half: each shows its ceiling beside its number, and a tap on
// them explains the ceiling and the orange prestige band in the HUD's information panel.
TEST_F(Hud, EachGaugeShowsItsCeilingAndATapOnThemExplainsItAndThePrestige) {
    CreatureState first = Baby();
    // Set before Launch, so the gauges are built for a creature that stops at half the scale.
    first.genetics.capacity = 0.5f;
    // Below the new ceiling of 50; the usual 80 would not fit under it.
    first.statValues[Index(StatId::Satiety)] = 40.0f;
    Launch(first);
    EXPECT_TRUE(Shows("Satiété  40\u00a0/\u00a050"));
    EXPECT_TRUE(Shows("Santé  80\u00a0/\u00a0100")) << "health is never scaled";
    EXPECT_TRUE(Shows("Sagesse  30\u00a0/\u00a0100"));

    ASSERT_EQ(Tap("TopCard/Gauges"), Engine::TapResult::Tapped);
    EXPECT_TRUE(Shows("Les jauges"));
    // Half of the 100-point scale, the ceiling shown beside the satiety number.
    EXPECT_TRUE(Shows("une jauge pleine vaut 50 sur 100"));
    EXPECT_TRUE(Shows("prestige"));
    // Closed before the next tap, so that the panel seen afterwards is one newly opened.
    ASSERT_EQ(Tap("InfoPanel/Card/Close"), Engine::TapResult::Tapped);
    EXPECT_FALSE(Shows("Les jauges"));
    // A tap on one gauge, its label or the prestige band is a tap on the gauges.
    const Engine::GameObject* band = Engine::InterfaceProbe::Find(*scene, "TopCard/Gauges/Prestige/Band");
    ASSERT_NE(band, nullptr);
    // Aims at the centre of the band on the screen instead of naming the gauges, so the tap has to
    // find its way from the band to them.
    EXPECT_TRUE(Engine::InterfaceProbe::TapAt(*scene, Engine::InterfaceProbe::CenterOf(*band)));
    EXPECT_TRUE(Shows("Les jauges"));
}
