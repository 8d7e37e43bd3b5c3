// The end of a life and the start of the next, played through the assembled game: a form found on
// the way, old age during an absence, the egg it leaves put aside, a new start from a basic egg,
// the kept egg brooded from the collection instead, the options kept across a restart, and the
// album kept across a new game.
#include "AssembledGame.h"

#include "ui/CollectionPanelView.h"
#include "ui/EggCollectionView.h"
#include "ui/EggStoredView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/FormDiscoveryView.h"
#include "ui/HatchSummaryView.h"
#include "ui/OptionsPanelView.h"
#include "ui/RenaissanceView.h"

#include "audio/AudioService.h"

#include "engine/ui/InputField.h"

namespace PlaythroughTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;

class EndOfLifeGame : public AssembledGame {
protected:
    Tovrelune::UI::PanelViews& Views() { return steps.panels.views; }
    void Tap(std::string_view path) { ASSERT_EQ(InterfaceProbe::Tap(Scene(), path), TapResult::Tapped) << path; }
    // Steps until `done` holds, at most `seconds` of game frames.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        for (double waited = 0.0; waited < seconds && !done(); waited += 1.0 / 60.0) Frame();
        return done();
    }
    void FromTheMenu(const char* entry) {
        Frame();  // as a player's next touch would: the menu's button is back once the last card has gone
        Tap("GameMenuView/Open");
        Tap(std::string("GameMenuView/Menu/Panel/Card/") + entry);
    }
    void Restart(std::chrono::system_clock::duration away) {
        app->Quit();
        device.SetDeviceUtcNow(OnDisk().LastSeenUtc() + away);
        LaunchAndWait();
    }
};

TEST_F(EndOfLifeGame, FromAnAdultsOldAgeToTheNextLineAndANewGame) {
    LaunchAndWait();
    PassTitle();
    Tap("EggChoiceView/Panel/Card/Fire");
    Frame();
    Tap("TutorialView/Panel/Card/Skip");

    // It hatches and is named.
    controller->State()->stageHours = 1.0;
    controller->NotifyChanged();
    ASSERT_TRUE(FramesUntil([&] { return naming->IsOpen() || Views().hatchSummary->IsOpen(); }));
    if (Views().hatchSummary->IsOpen()) Tap("HatchSummaryView/Panel/Card/Dismiss");
    ASSERT_TRUE(FramesUntil([&] { return naming->IsOpen(); }));
    ASSERT_TRUE(InterfaceProbe::TypeInto(Scene(), "NamingPrompt/Panel/Card/Field", "Braise", true));

    // Years later, a teen at the end of its growth becomes an adult of a form never seen before.
    Tovrelune::Core::Creature::CreatureState& teen = *controller->State();
    teen.stage = EvolutionStage::Teen;
    teen.speciesId = "braisillon";
    teen.SyncAppearance();
    teen.stageHours = 31.0;
    teen.ageHours = 143.0;
    controller->NotifyChanged();
    ASSERT_TRUE(FramesUntil([&] { return Views().evolution->IsOpen(); })) << log.Dump();
    Tap("EvolutionPromptView/Panel/Card/Accept");
    ASSERT_TRUE(FramesUntil([&] { return controller->State()->stage == EvolutionStage::Adult; }));
    ASSERT_TRUE(FramesUntil([&] { return Views().discovery->IsOpen(); }));
    EXPECT_TRUE(Shows("Nouvelle forme\u202f!"));
    EXPECT_TRUE(Shows("Charbonneux"));
    EXPECT_EQ(TextOf("FormDiscoveryView/Panel/Card/Progress"), "1 / 10");
    Frames(1.0);
    Tap("FormDiscoveryView/Panel/Card/Dismiss");
    EXPECT_FALSE(Views().discovery->IsOpen());
    Frames(1.0);
    EXPECT_FALSE(Views().discovery->IsOpen()) << "revealed once";
    EXPECT_EQ(OnDisk().unlockedForms, std::vector<std::string>{"charbonneux"});

    // It dies of old age while the game is closed: the rescue is not offered, the renaissance is.
    Restart(2h);
    PassTitle();
    ASSERT_EQ(controller->State()->status, LifeStatus::Gone);
    ASSERT_TRUE(controller->State()->diedOfOldAge);
    ASSERT_TRUE(FramesUntil([&] { return Views().renaissance->IsOpen(); }));
    EXPECT_TRUE(Shows("Une longue vie"));
    EXPECT_TRUE(Shows("Braise s’est éteinte paisiblement après 6 jours."));

    // Its egg is put aside and the game starts again on a basic egg, of ice this time.
    Tap("RenaissanceView/Panel/Card/Store");
    ASSERT_TRUE(Views().eggStored->IsOpen());
    EXPECT_FALSE(eggChoice->IsOpen());
    Tap("EggStoredView/Panel/Card/Basic");
    ASSERT_TRUE(FramesUntil([&] { return eggChoice->IsOpen(); }));
    Tap("EggChoiceView/Panel/Card/Ice");
    EXPECT_EQ(controller->State()->lineage, Lineage::Glace);
    EXPECT_EQ(controller->State()->genetics.generation, 0);
    ASSERT_EQ(OnDisk().storedEggs.size(), 1u);

    // While the new one is still an egg, the kept one takes its place from the collection.
    Frames(0.5);
    FromTheMenu("Eggs");
    ASSERT_TRUE(Views().eggCollection->IsOpen());
    EXPECT_EQ(TextOf("EggCollectionView/Panel/Card/Headline"), "Tes œufs  ·  1");
    Tap("EggCollectionView/Panel/Card/Scroll/Viewport/Content/EggSlot_0/Pick");
    EXPECT_FALSE(Views().eggCollection->IsOpen());
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_EQ(controller->State()->lineage, Lineage::Feu) << "the mother's line";
    EXPECT_EQ(controller->State()->genetics.generation, 1);
    EXPECT_TRUE(OnDisk().storedEggs.empty());
    Frames(0.5);
    EXPECT_FALSE(eggChoice->IsOpen());

    // The options: a later wake hour and quieter sounds, kept across a restart.
    FromTheMenu("Options");
    ASSERT_TRUE(Views().options->IsOpen());
    Tap("OptionsPanelView/Panel/Card/Wake/Wake2");
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "OptionsPanelView/Panel/Card/Music", 0.3f));
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "OptionsPanelView/Panel/Card/Effects", 0.6f));
    Tap("OptionsPanelView/Panel/Card/Close");
    ASSERT_NE(steps.singletons.audio, nullptr);
    EXPECT_FLOAT_EQ(steps.singletons.audio->musicVolume, 0.3f) << "the music follows at once";
    Restart(1min);
    EXPECT_EQ(settings->WakeHour(), 8);
    EXPECT_FLOAT_EQ(sleep->WakeHour(), 8.0f);
    EXPECT_FLOAT_EQ(settings->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(settings->EffectsVolume(), 0.6f);
    Frame();
    EXPECT_FLOAT_EQ(steps.singletons.audio->musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(steps.singletons.audio->effectsVolume, 0.6f);

    // A new game from the title's options, after a confirmation, keeps the album.
    Frames(0.7);
    Tap("TitleScreenView/Veil/Options");
    Tap("OptionsPanelView/Panel/Card/Reset");
    EXPECT_TRUE(Views().options->IsOpen());
    EXPECT_EQ(TextOf("OptionsPanelView/Panel/Card/Reset/Label"), "Confirmer\u202f? Tout sera perdu");
    Frames(1.0);  // the confirming press counts after a pause
    Tap("OptionsPanelView/Panel/Card/Reset");
    EXPECT_FALSE(Views().options->IsOpen());
    Tap("TitleScreenView/Veil/Play");
    Tap("EggChoiceView/Panel/Card/Fire");
    ASSERT_TRUE(FramesUntil([&] { return tutorial->IsOpen(); })) << "a new game explains itself again";
    Tap("TutorialView/Panel/Card/Skip");
    FromTheMenu("Album");
    ASSERT_TRUE(Views().album->IsOpen());
    EXPECT_EQ(TextOf("CollectionPanelView/Panel/Card/Headline/Progress"), "1 / 10");
    EXPECT_TRUE(Shows("Charbonneux"));
    EXPECT_FALSE(Views().discovery->IsOpen()) << "a form kept from before is not discovered again";
}

}  // namespace
}  // namespace PlaythroughTests

namespace PlaythroughTests {
namespace {

TEST_F(EndOfLifeGame, TheQuestionOfTheNextEggOutlivesARestartAndNothingHatchesBehindIt) {
    // An elder of the ice line, dead of old age while the game was closed.
    SaveData save;
    save.creature = Tovrelune::Core::Creature::CreatureState::NewFromEgg(*content.config, "aurore", Lineage::Glace,
                                                                         nullptr, nullptr);
    save.creature->stage = EvolutionStage::Elder;
    save.creature->nickname = "Givre";
    save.creature->ageHours = 150.0;
    save.creature->status = LifeStatus::Gone;
    save.creature->diedOfOldAge = true;
    save.unlockedForms = {"aurore"};
    save.starterGiven = true;
    save.tutorialDone = true;
    save.SetLastSeenUtc(Afternoon - 1h);
    SaveSystem().Save(save);
    LaunchAndWait();
    PassTitle();
    ASSERT_TRUE(FramesUntil([&] { return Views().renaissance->IsOpen(); }));
    Tap("RenaissanceView/Panel/Card/Store");
    ASSERT_TRUE(Views().eggStored->IsOpen());

    // The stand-in egg is due to hatch, but the question is open: it waits.
    controller->State()->stageHours = 10.0;
    Frames(3.0);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_TRUE(Views().eggStored->IsOpen());
    EXPECT_FALSE(eggChoice->IsOpen());

    // Closed and opened again hours later: the same question, after the title.
    Restart(5h);
    EXPECT_FALSE(Views().eggStored->IsOpen()) << "nothing is asked behind the title";
    PassTitle();
    ASSERT_TRUE(FramesUntil([&] { return Views().eggStored->IsOpen(); }));
    EXPECT_FALSE(eggChoice->IsOpen()) << "the lineage is a basic egg's, asked after";
    EXPECT_NE(TextOf("EggStoredView/Panel/Card/Body").find("Avec quoi veux-tu repartir\u202f?"), std::string::npos);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_FALSE(naming->IsOpen());

    // Answered from the collection: the kept egg broods, and nothing is asked any more.
    Tap("EggStoredView/Panel/Card/FromCollection");
    ASSERT_TRUE(Views().eggCollection->IsOpen());
    const std::string slot = "EggCollectionView/Panel/Card/Scroll/Viewport/Content/EggSlot_0/";
    EXPECT_TRUE(TextOf(slot + "Honours").starts_with("Œuf de Givre, devenue Aurore\n")) << TextOf(slot + "Honours");
    EXPECT_FALSE(Shows("tes œufs l’attendent ici")) << "its egg can be brooded";
    Tap("EggCollectionView/Panel/Card/Scroll/Viewport/Content/EggSlot_0/Pick");
    EXPECT_EQ(controller->State()->lineage, Lineage::Glace);
    EXPECT_EQ(controller->State()->genetics.generation, 1);
    Restart(1min);
    PassTitle();
    Frames(1.0);
    EXPECT_FALSE(Views().eggStored->IsOpen());
    EXPECT_FALSE(eggChoice->IsOpen());
    EXPECT_FALSE(OnDisk().nextEggChoicePending);
}

}  // namespace
}  // namespace PlaythroughTests
