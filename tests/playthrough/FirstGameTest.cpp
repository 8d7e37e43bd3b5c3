// A first game from a fresh install, played as a player would: every step is a tap, a slider or
// typed text, and every check reads the screen or the save the next start reads.
#include "AssembledGame.h"

#include "engine/ui/InputField.h"

#include <algorithm>

#include <array>

namespace PlaythroughTests {
namespace {

using FirstGame = AssembledGame;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

constexpr std::array<StatId, 4> Needs{StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy};

TEST_F(FirstGame, FromTheEggToAReturnThreeHoursLater) {
    // The title covers the game until the player starts.
    LaunchAndWait();
    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_TRUE(Shows("Tovrelune"));
    PassTitle();

    // An ice egg.
    ASSERT_TRUE(Shows("Choisis ton œuf"));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Ice"), TapResult::Tapped);
    EXPECT_EQ(OnDisk().creature->lineage, Lineage::Glace);

    // The tutorial starts at once: its first card is about the egg.
    Frame();
    ASSERT_TRUE(Shows("Ton œuf"));
    EXPECT_TRUE(Shows("1 / 4"));
    for (int card = 0; card < 3; ++card) {
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Next"), TapResult::Tapped);
    }
    ASSERT_TRUE(Shows("C’est parti\u202f!"));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Next"), TapResult::Tapped);
    EXPECT_FALSE(tutorial->IsOpen());
    EndFrame();  // the save asked for is written at the end of the frame
    EXPECT_TRUE(OnDisk().tutorialDone);

    // A cool, humid nest, fixed for good.
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "IncubationPanelView/Bar/Warmth", 0.25f));
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "IncubationPanelView/Bar/Humidity", 0.8f));
    EXPECT_TRUE(Shows("Température · Fraîche   −25 °C"));
    EXPECT_TRUE(Shows("Hydratation · Humide   80 %"));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "IncubationPanelView/Bar/Confirm"), TapResult::Tapped);
    EXPECT_TRUE(Shows("Nid validé\u00a0: il ne changera plus jusqu’à l’éclosion"));
    EndFrame();
    EXPECT_TRUE(OnDisk().creature->incubation.confirmed);

    // It hatches by itself a few minutes later and asks for a name.
    for (int frame = 0; frame < 8 * 60 * 4 && controller->State()->stage == EvolutionStage::Egg; ++frame) Frame(0.25);
    ASSERT_EQ(controller->State()->stage, EvolutionStage::Baby);
    EXPECT_FALSE(nest->IsOpen());
    Frames(4.0);  // the burst and the form's name first
    // The brooding moved its traits: whom it takes after comes first, then its name.
    ASSERT_TRUE(Shows("Ta première créature"));
    EXPECT_FALSE(naming->IsOpen());
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "HatchSummaryView/Panel/Card/Dismiss"), TapResult::Tapped);
    ASSERT_TRUE(naming->IsOpen());
    auto* field = InterfaceProbe::FindWidget<Engine::InputField>(Scene(), "NamingPrompt/Panel/Card/Field");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->GetText().empty()) << "a name is offered";
    field->SetText("");
    ASSERT_TRUE(InterfaceProbe::TypeInto(Scene(), "NamingPrompt/Panel/Card/Field", "Plume", true));
    EXPECT_FALSE(naming->IsOpen());
    EndFrame();
    EXPECT_EQ(OnDisk().creature->nickname, "Plume");
    EXPECT_FALSE(OnDisk().pendingHatchSummary) << "the summary is not shown twice";
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Je m’appelle Plume\u202f!"), spoken.end());
    Frames(1.0);
    EXPECT_FALSE(tutorial->IsOpen()) << "the tutorial was already done";

    // A meal from the bag: the starter croquettes.
    const float hungry = controller->State()->Get(StatId::Satiety);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped);
    ASSERT_TRUE(Shows("Croquettes"));
    EXPECT_TRUE(Shows("x6"));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedPanelView/Panel/Card/Slots/Slot0"), TapResult::Tapped);
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_GT(controller->State()->Get(StatId::Satiety), hungry);
    EXPECT_EQ(inventory->Count(Item("croquettes").get()), 5);

    // An apple from the shop with the starting coins.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
    EXPECT_EQ(TextOf("ShopPanelView/Panel/Card/Headline/Balance/Coins"), "10");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopPanelView/Panel/Card/Slots/Viewport/Content/Slot0"), TapResult::Tapped);
    EXPECT_TRUE(Shows("Ajouté à ton sac\u00a0: Pomme"));
    EXPECT_EQ(TextOf("ShopPanelView/Panel/Card/Headline/Balance/Coins"), "9");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopPanelView/Panel/Card/Close"), TapResult::Tapped);
    EndFrame();
    EXPECT_EQ(OnDisk().softCurrency, 9);

    // A well-kept creature fills its prestige bar and earns coins (the live simulation sped up, as
    // a designer watches it).
    controller->debugTimeScale = 60.0f;
    for (int frame = 0; frame < 20 * 60 * 4 && wallet->Coins() <= 9; ++frame) Frame(0.25);
    controller->debugTimeScale = 1.0f;
    const int earned = wallet->Coins();
    ASSERT_GT(earned, 9) << "prestige paid no coin";
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
    EXPECT_EQ(TextOf("ShopPanelView/Panel/Card/Headline/Balance/Coins"), std::to_string(earned));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopPanelView/Panel/Card/Close"), TapResult::Tapped);

    // Quit, and come back three hours later.
    app->Quit();
    const SaveData left = OnDisk();
    ASSERT_TRUE(left.creature.has_value());
    EXPECT_EQ(left.softCurrency, earned);
    device.SetDeviceUtcNow(left.LastSeenUtc() + 3h);
    LaunchAndWait();
    EXPECT_FALSE(bootstrap->IsNewGame());
    PassTitle();
    ASSERT_TRUE(recap->IsOpen());
    EXPECT_TRUE(Shows("Pendant ton absence"));
    EXPECT_EQ(TextOf("AbsenceRecapView/Panel/Card/Body").rfind("3 heures se sont écoulées.", 0), 0u)
        << TextOf("AbsenceRecapView/Panel/Card/Body");
    EXPECT_TRUE(Shows("Plume t’attendait."));
    for (const StatId need : Needs) {
        EXPECT_LT(controller->State()->Get(need), left.creature->Get(need)) << static_cast<int>(need);
    }
    EXPECT_FALSE(naming->IsOpen());
    EXPECT_FALSE(eggChoice->IsOpen());
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "AbsenceRecapView/Panel/Card/Dismiss"), TapResult::Tapped);
    Frames(1.0);
    EXPECT_FALSE(recap->IsOpen());
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "")) << log.Dump();
}

}  // namespace
}  // namespace PlaythroughTests
