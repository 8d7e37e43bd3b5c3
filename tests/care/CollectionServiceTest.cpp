// The form collection: a collectible form is unlocked the first time the creature wears it (sound,
// Discovered, save), other forms never are, and the set outlives creatures and resets.
#include "CareScene.h"

#include "core/creature/EvolutionRule.h"

#include <gtest/gtest.h>

namespace {

using namespace CareTests;
using Tovrelune::Core::Creature::EvolutionRule;
using Tovrelune::Core::Creature::EvolutionTable;
using Tovrelune::Gameplay::CollectionService;

// Follows a form from the creature's state into the collection and out to the save file. The scene
// tests put a form on the creature with Become, which ends in a change notification, then read the
// result from the shared journal, the service and the file on disk. The last test needs no
// creature: it hands the service its own table and checks loading, saving and counting directly.
class CollectionTest : public CareScene {
protected:
    // The id is written before the notification, so whoever listens to the change already reads
    // the new form.
    void Become(const std::string& form) {
        controller->State()->speciesId = form;
        controller->NotifyChanged();
    }
    std::vector<std::string> Unlocked() const { return OnDisk().unlockedForms; }
};

TEST_F(CollectionTest, ACollectibleFormIsDiscoveredOnceHeardAnnouncedAndSaved) {
    LaunchAndWait();
    Hatched();
    Become("charbonneux");
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Changed", "Sound discovery", "Discovered charbonneux", "Save asked"}));
    EXPECT_TRUE(collection->IsUnlocked("charbonneux"));
    app->Step(1.0 / 60.0);  // written at the end of the frame
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"charbonneux"}));

    journal.clear();
    Become("charbonneux");
    app->StepFor(1.0);  // every live tick checks again
    const std::vector<std::string> notes = Journal();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "Discovered charbonneux"), 0);

    // A later creature reaching the same form finds it already there.
    bootstrap->Renaissance();
    Hatched();
    // Cleared after the rebirth and the hatching, so the list below holds what Become itself
    // causes.
    journal.clear();
    Become("charbonneux");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Changed"}));
}

TEST_F(CollectionTest, FormsThatAreNotCollectibleAreNeverAdded) {
    LaunchAndWait();
    Hatched();
    // "Charbonneux" differs from the collectible "charbonneux" by its capital alone.
    for (const char* form : {"tison", "", "Charbonneux", "inconnu"}) Become(form);
    EXPECT_EQ(collection->Save(), std::vector<std::string>{});
    EXPECT_EQ(collection->UnlockedCount(), 0);
    EXPECT_FALSE(SaveExists());
}

TEST_F(CollectionTest, DiscoveriesSurviveAResetAndANewStart) {
    LaunchAndWait();
    Hatched();
    Become("salamandre");
    bootstrap->ResetGame();
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_TRUE(collection->IsUnlocked("salamandre"));
    // No frame is stepped here after the discovery, so the form must be on disk by the time
    // ResetGame returns.
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"salamandre"}));

    LaunchAndWait();
    EXPECT_TRUE(collection->IsUnlocked("salamandre"));
    EXPECT_EQ(collection->UnlockedCount(), 1);
    EXPECT_EQ(collection->TotalCount(), 10);
}

TEST_F(CollectionTest, AStoppedCollectionOrOneWithoutATableChecksNothing) {
    LaunchAndWait();
    Hatched();
    collection->SetEnabled(false);
    Become("phenix");
    // The creature still wears phenix here, so the final check also shows that enabling the
    // service unlocks nothing by itself.
    collection->SetEnabled(true);
    collection->table = nullptr;
    Become("phenix");
    EXPECT_FALSE(collection->IsUnlocked("phenix"));
    EXPECT_EQ(collection->TotalCount(), 0);
}

TEST(CollectionService, LoadKeepsEachNamedFormOnceAndCountsTheCollectibleRules) {
    Engine::Application app;
    CollectionService& collection = app.GetScene().CreateGameObject("Collection").AddComponent<CollectionService>();
    auto table = std::make_shared<EvolutionTable>();
    auto rule = [](std::string form, bool collectible) {
        EvolutionRule r;
        r.stage = EvolutionStage::Adult;
        r.resultFormId = std::move(form);
        r.collectible = collectible;
        return r;
    };
    // Collectible rules with a named form are braise, braise and givre, hence the total of 3; the
    // empty id and tison are left out.
    table->rules = {rule("braise", true), rule("braise", true), rule("", true), rule("tison", false),
                    rule("givre", true)};
    collection.table = table;
    int discoveries = 0;
    const Engine::Subscription counting = collection.Discovered.Subscribe([&](const std::string&) { ++discoveries; });

    // Loading drops the empty id and the repeat but does not consult the table: tison stays in the
    // set although its rule is not collectible. It adds nothing to UnlockedCount, which finds
    // braise under two rules.
    collection.Load({"braise", "", "braise", "tison", "Givre"});
    EXPECT_EQ(collection.Save(), (std::vector<std::string>{"braise", "tison", "Givre"}));
    EXPECT_FALSE(collection.IsUnlocked(""));
    EXPECT_FALSE(collection.IsUnlocked("givre")) << "ids are compared exactly";
    EXPECT_EQ(collection.TotalCount(), 3);
    EXPECT_EQ(collection.UnlockedCount(), 2) << "a form named by two collectible rules counts twice";
    EXPECT_EQ(discoveries, 0);

    // Loading replaces the set instead of adding to it.
    collection.Load({});
    EXPECT_EQ(collection.UnlockedCount(), 0);
}

}  // namespace
