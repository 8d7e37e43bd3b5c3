// Feeding from the bag: the stock check, the controller's judgement, one unit out, the eating
// sound, the line, the save on disk and then Fed, in that order.
#include "CareScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace CareTests;
using Tovrelune::Gameplay::CareRefusal;

// Feeds the creature through the service and checks what a meal leaves behind in the bag, the
// creature, the journal and the save. The journal matters most, since it shows the order of the
// effects and which part spoke up. A meal that is refused must leave both the stock and the disk
// as they were, and the last test takes the service's parts away one after another.
class FeedServiceTest : public CareScene {
protected:
    std::int32_t SavedCount(const SaveData& data, const std::string& id) const {
        // Ids and counts are parallel lists, so the position of the id gives its count; an id that
        // is absent counts as zero.
        const auto found = std::find(data.inventoryIds.begin(), data.inventoryIds.end(), id);
        return found == data.inventoryIds.end() ? 0 : data.inventoryCounts[found - data.inventoryIds.begin()];
    }
};

TEST_F(FeedServiceTest, AMealIsAppliedTakenFromTheBagHeardSpokenAndSavedBeforeFedIsRaised) {
    LaunchAndWait();
    CreatureState& state = Hatched();
    state.Set(StatId::Satiety, 20.0f);
    const auto* croquettes = Item("croquettes");
    ASSERT_EQ(inventory->Count(croquettes), 6);  // the starter allowance
    const float careBefore = state.careScore;

    ASSERT_TRUE(feed->TryFeed(croquettes));

    // The creature takes the item before the bag loses its unit, and Fed comes after the save
    // request, so its listeners see a finished meal.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"ItemConsumed croquettes", "Changed", "Inventory", "Sound creatureEat",
                                        "Spoke " + croquettes->eatenLine, "Save asked", "Fed croquettes"}));
    EXPECT_EQ(inventory->Count(croquettes), 5);
    // The croquettes add 35 to the 20 set above.
    EXPECT_FLOAT_EQ(state.Get(StatId::Satiety), 55.0f);
    EXPECT_FLOAT_EQ(state.careScore, careBefore + 0.5f);
    app->Step(1.0 / 60.0);  // written at the end of the frame
    const SaveData saved = OnDisk();
    EXPECT_EQ(SavedCount(saved, "croquettes"), 5);
    ASSERT_TRUE(saved.creature.has_value());
    EXPECT_FLOAT_EQ(saved.creature->Get(StatId::Satiety), 55.0f);
}

TEST_F(FeedServiceTest, AnItemNoLongerInTheBagIsOnlyRegretted) {
    LaunchAndWait();
    const auto* cake = Item("gateau");
    ASSERT_EQ(inventory->Count(cake), 0);

    EXPECT_FALSE(feed->TryFeed(cake));
    EXPECT_TRUE(Journal().empty()) << "an egg says nothing";

    CreatureState& state = Hatched();
    state.Set(StatId::Satiety, 20.0f);
    EXPECT_FALSE(feed->TryFeed(cake));
    // No ItemRefused appears: the empty stock is noticed before the controller is asked to judge
    // the item.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Spoke Il n’y en a plus..."}));
    EXPECT_FLOAT_EQ(state.Get(StatId::Satiety), 20.0f);
    EXPECT_FALSE(SaveExists());
}

TEST_F(FeedServiceTest, ARefusedItemKeepsItsUnitAndSavesNothing) {
    LaunchAndWait();
    const auto* croquettes = Item("croquettes");
    struct Case {
        // Lambdas that capture nothing convert to plain function pointers, so the table of cases
        // needs no std::function.
        const char* why;
        void (*prepare)(CreatureState&);
        CareRefusal reason;
    };
    for (const Case c : {
             Case{"asleep", [](CreatureState& s) { s.asleep = true; }, CareRefusal::Asleep},
             Case{"full", [](CreatureState& s) { s.Set(StatId::Satiety, s.MaxFor(StatId::Satiety)); },
                  CareRefusal::Full},
         }) {
        CreatureState& state = Hatched();
        c.prepare(state);
        EXPECT_FALSE(feed->TryFeed(croquettes)) << c.why;
        // A refusal by the controller is raised as an event with its reason, and the service adds
        // no line, sound or save of its own.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"ItemRefused croquettes " + ToString(c.reason)})) << c.why;
        EXPECT_EQ(inventory->Count(croquettes), 6) << c.why;
        EXPECT_FALSE(SaveExists()) << c.why;
        // Wakes the creature so that the next case is refused for being full and not for sleeping.
        state.asleep = false;
    }
}

TEST_F(FeedServiceTest, WithoutABagACreatureOrAnItemNothingHappens) {
    LaunchAndWait();
    // Hungry enough to accept the croquettes, so each refusal below comes from the missing part.
    Hatched().Set(StatId::Satiety, 20.0f);
    EXPECT_FALSE(feed->TryFeed(nullptr));
    feed->inventory = nullptr;
    EXPECT_FALSE(feed->TryFeed(Item("croquettes")));
    // The bag goes back before the creature is taken away, so one part is missing at a time.
    feed->inventory = inventory;
    feed->creature = nullptr;
    EXPECT_FALSE(feed->TryFeed(Item("croquettes")));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(inventory->Count(Item("croquettes")), 6);

    // Without the save component the meal still goes through; only the save is skipped.
    feed->creature = controller;
    feed->save = nullptr;
    EXPECT_TRUE(feed->TryFeed(Item("croquettes")));
    EXPECT_FALSE(SaveExists());
}

}  // namespace
