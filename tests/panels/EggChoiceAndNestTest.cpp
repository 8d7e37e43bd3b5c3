// The lineage choice of a new game and the nest bar of a living egg.
#include "PanelScene.h"

#include "foundations/save/SaveSystem.h"
#include "gameplay/staging/CreatureVisualTable.h"

#include "engine/render/Texture.h"
#include "engine/ui/Slider.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace PanelTests {
namespace {

// Reads the file as raw bytes, so comparing two results with == notices a save even when only its
// time has changed. A file that cannot be opened gives an empty string.
std::string SaveFileText() {
    using Tovrelune::Foundations::Save::SaveSystem;
    std::ifstream stream(SaveSystem().Folder() / SaveSystem::FileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

using EggChoice = PanelScene;

TEST_F(EggChoice, NamesBothEggsAndHandsTheChoiceToTheGame) {
    LaunchAndWait();
    PassTitle();
    EXPECT_TRUE(Shows("Choisis ton œuf"));
    EXPECT_TRUE(Shows("Œuf de braise"));
    EXPECT_TRUE(Shows("Œuf de givre"));

    // No frame runs between the tap and the checks: the tap itself closes the panel, ends the
    // new-game state and writes the lineage to disk. The half second afterwards shows that the
    // panel, which can open by itself, stays closed.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Ice"), TapResult::Tapped);
    EXPECT_FALSE(views.eggChoice->IsOpen());
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(controller->State()->lineage, Lineage::Glace);
    EXPECT_EQ(OnDisk().creature->lineage, Lineage::Glace);
    Frames(0.5);
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "a choice made is not asked again";
}

TEST_F(EggChoice, ReopensByItselfOnANewGameOnceNothingElseIsOpen) {
    StandInView* stored = nullptr;
    StandInView* eggs = nullptr;
    LaunchAndWait([&] {
        stored = &StandIn("StoredEgg");
        eggs = &StandIn("EggCollection");
        references.storedEgg = *stored;
        references.eggCollection = *eggs;
    });
    PassTitle();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);

    // Both are open before the reset, so the way is not free at any point of the new game until
    // the last one closes. Nothing here calls the choice directly; each step needs a Frame to give
    // it the chance to open by itself.
    stored->open = true;
    eggs->open = true;
    bootstrap->ResetGame();
    ASSERT_TRUE(bootstrap->IsNewGame());
    Frame();
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "the stored-egg confirmation and the collection go first";
    stored->open = false;
    Frame();
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "an egg picked in the collection brings its own lineage";
    eggs->open = false;
    Frame();
    EXPECT_TRUE(views.eggChoice->IsOpen());
}

TEST_F(EggChoice, ShowsEachEggsPictureAndOnlyTheCaptionWithoutOne) {
    auto picture = std::make_shared<Engine::Sprite>(std::make_shared<Engine::Texture>(40, 60));
    LaunchAndWait([&] {
        auto table = std::make_shared<Tovrelune::Gameplay::CreatureVisualTable>();
        Tovrelune::Gameplay::CreatureVisualEntry fire;
        fire.stage = EvolutionStage::Egg;
        fire.lineage = Lineage::Feu;
        fire.previewIcon = picture;
        // The ice entry starts as a copy of the fire one and differs only in lineage and picture,
        // so a difference between the two cards can only come from those.
        Tovrelune::Gameplay::CreatureVisualEntry ice = fire;
        ice.lineage = Lineage::Glace;
        ice.previewIcon = nullptr;
        table->entries = {fire, ice};
        references.visuals = table;
    });
    PassTitle();
    const auto* fireIcon = InterfaceProbe::FindWidget<Engine::Image>(Scene(), "EggChoiceView/Panel/Card/Fire/Icon");
    const auto* iceIcon = InterfaceProbe::FindWidget<Engine::Image>(Scene(), "EggChoiceView/Panel/Card/Ice/Icon");
    ASSERT_NE(fireIcon, nullptr);
    ASSERT_NE(iceIcon, nullptr);
    EXPECT_EQ(fireIcon->GetSprite(), picture);
    EXPECT_TRUE(fireIcon->Enabled());
    EXPECT_TRUE(fireIcon->PreserveAspect());
    // Without a picture the icon's widget still exists, which is why it is found above, but its
    // image is switched off and the caption remains.
    EXPECT_FALSE(iceIcon->Enabled());
    EXPECT_TRUE(Shows("Œuf de givre"));
}

// Starts each nest test from a new fire egg with the tutorial finished. The Frame after Finish
// comes before the check that the nest is open. A failed ASSERT leaves only ToTheNest, not the
// test that called it.
class Nest : public PanelScene {
protected:
    void ToTheNest() {
        LaunchAndWait();
        PassTitle();
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
        views.tutorial->Finish();
        Frame();
        ASSERT_TRUE(views.nest->IsOpen());
    }
    const Tovrelune::Core::Creature::Incubation& Record() const { return controller->State()->incubation; }
    Engine::Slider* Slider(const char* name) {
        return InterfaceProbe::FindWidget<Engine::Slider>(Scene(), std::string("IncubationPanelView/Bar/") + name,
                                                          true);
    }
};

TEST_F(Nest, IsShownExactlyWhileTheCreatureIsALivingEgg) {
    ToTheNest();
    struct Case {
        EvolutionStage stage;
        LifeStatus status;
        bool shown;
    };
    // The nest is open when the loop starts, so the first case has to close it. The living egg
    // comes last, so the panel must also open again after three cases that kept it shut. Writing
    // the state changes nothing on screen until NotifyChanged.
    for (const Case c :
         {Case{EvolutionStage::Egg, LifeStatus::Gone, false}, Case{EvolutionStage::Egg, LifeStatus::Critical, false},
          Case{EvolutionStage::Baby, LifeStatus::Alive, false}, Case{EvolutionStage::Egg, LifeStatus::Alive, true}}) {
        controller->State()->stage = c.stage;
        controller->State()->status = c.status;
        controller->NotifyChanged();
        EXPECT_EQ(views.nest->IsOpen(), c.shown) << static_cast<int>(c.stage) << " " << static_cast<int>(c.status);
    }
}

TEST_F(Nest, SlidersSetTheBroodingInWholeStepsAndSaveIt) {
    ToTheNest();
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Warmth/Caption"), "Température · Normale");
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Humidity/Caption"), "Hydratation · Tempéré   50 %");

    // DragSlider takes a position from 0 to 1. Warmth has nine positions, from −4 to 4 steps, and
    // four steps are 50 °C, so one step is 12.5 °C. Humidity goes in tenths: 0.7 becomes 70 %.
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "IncubationPanelView/Bar/Warmth", 0.0f));
    EXPECT_EQ(Record().WarmthSteps(), -4);
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Warmth/Caption"), "Température · Fraîche   −50 °C");
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "IncubationPanelView/Bar/Warmth", 1.0f));
    EXPECT_EQ(Record().WarmthSteps(), 4);
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Warmth/Caption"), "Température · Chaude   +50 °C");
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "IncubationPanelView/Bar/Humidity", 0.7f));
    EXPECT_EQ(Record().HumidityPercent(), 70);
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Humidity/Caption"), "Hydratation · Tempéré   70 %");
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "IncubationPanelView/Bar/Humidity", 1.0f));
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Humidity/Caption"), "Hydratation · Humide   100 %");

    // The file is read only once the frame has ended. It must hold the last positions, 4 steps and
    // 100 %, not the ones passed through on the way, −4 steps and 70 %.
    EndFrame();
    const auto saved = OnDisk().creature->incubation;
    EXPECT_EQ(saved.WarmthSteps(), 4);
    EXPECT_EQ(saved.HumidityPercent(), 100);
}

TEST_F(Nest, FollowsTheRecordWithoutWritingItBackOrSaving) {
    ToTheNest();
    Frames(0.5);  // a save from now on would carry a later time
    const std::string before = SaveFileText();
    ASSERT_TRUE(controller->State()->incubation.SetWarmthSteps(2));
    ASSERT_TRUE(controller->State()->incubation.SetHumidityPercent(20));
    controller->NotifyChanged();

    // The warmth slider counts from 0, so 2 steps stand at 2 + 4 = 6. The humidity slider counts
    // tenths, so 20 % stands at 2. Moving the sliders to follow the record must not come back as a
    // player's input, or it would write the record and save.
    EXPECT_EQ(Slider("Warmth")->Value(), 6.0f);
    EXPECT_EQ(Slider("Humidity")->Value(), 2.0f);
    EXPECT_EQ(Record().WarmthSteps(), 2);
    EXPECT_EQ(Record().HumidityPercent(), 20);
    EXPECT_EQ(SaveFileText(), before);
}

TEST_F(Nest, ConfirmedNestShowsOnlyItsReadingAndNoLongerMoves) {
    ToTheNest();
    // Three quarters of the way is slider value 6, which is 6 − 4 = 2 steps, or +25 °C in the
    // reading below.
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "IncubationPanelView/Bar/Warmth", 0.75f));
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Confirm/Label"), "Valider le nid");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "IncubationPanelView/Bar/Confirm"), TapResult::Tapped);

    for (const char* hidden : {"IncubationPanelView/Bar/Warmth", "IncubationPanelView/Bar/Humidity",
                               "IncubationPanelView/Bar/Warmth/Caption", "IncubationPanelView/Bar/Humidity/Caption",
                               "IncubationPanelView/Bar/Confirm"}) {
        EXPECT_FALSE(IsActive(hidden)) << hidden;
    }
    EXPECT_TRUE(IsActive("IncubationPanelView/Bar/Reading"));
    EXPECT_EQ(TextOf("IncubationPanelView/Bar/Reading"),
              "Température · Chaude   +25 °C\nHydratation · Tempéré   50 %\nNid validé\u00a0: il ne changera plus "
              "jusqu’à l’éclosion");
    EndFrame();
    EXPECT_TRUE(OnDisk().creature->incubation.confirmed);

    Frames(0.5);
    const std::string before = SaveFileText();
    // The sliders are hidden by now, so their handlers are called directly. The arguments are
    // slider values: unconfirmed, they would mean −4 steps and 100 %. The record must keep 2 steps
    // and 50 %, and the file must not be written again.
    views.nest->OnWarmth(0.0f);
    views.nest->OnHumidity(10.0f);
    EXPECT_EQ(Record().WarmthSteps(), 2);
    EXPECT_EQ(Record().HumidityPercent(), 50);
    EXPECT_EQ(SaveFileText(), before);
}

}  // namespace
}  // namespace PanelTests
