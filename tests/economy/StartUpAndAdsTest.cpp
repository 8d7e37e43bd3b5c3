// The economy inside the running game: the absence's prestige paid at start-up in one payment, and
// the player's care counted for the ad manager's interstitial pacing.
#include "EconomyScene.h"

#include "gameplay/services/EconomySounds.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Stats::StatId;
using namespace std::chrono_literals;

namespace {

// Starts the game from a prepared save, or runs it for a while, and checks what the other parts of
// the economy make of it. Two tests write their save before launching, because start-up is when it
// is read, when the absence is paid and when the bag is filled. The third acts on a running game
// and reads the ad manager's count of actions.
struct StartUp : EconomyTests::EconomyScene {};

}  // namespace

TEST_F(StartUp, AnAbsencePaysAllItsPrestigeFillsInOnePayment) {
    SaveData save;
    save.creature =
        CreatureState::NewFromEgg(*content.config, "tison", Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
    save.creature->stage = Tovrelune::Core::Creature::EvolutionStage::Child;
    save.creature->prestige = 350.0f;  // fills waiting to be counted
    save.softCurrency = 7;
    save.starterGiven = true;
    save.SetLastSeenUtc(EconomyTests::Afternoon - 1h);
    SaveSystem().Save(save);
    int coinSounds = 0;
    // Assembling and starting are separate here so that the listener is in place before start-up
    // pays; after LaunchAndWait the sound would already have gone by.
    Assemble();
    auto hearing =
        economySounds->Cued.Subscribe([&](EconomySound sound) { coinSounds += sound == EconomySound::CoinGain; });
    StepUntilReady();

    // Taken from the start-up report because the hour away may add to the prestige already
    // waiting; the payment is then checked against the same number.
    const std::int32_t fills = bootstrap->LastReport().PrestigeFills;
    EXPECT_GE(fills, 3);
    EXPECT_EQ(wallet->Coins(), 7 + fills * content.config->coinsPerPrestigeFill);
    // One sound however many fills there were, which is how a single payment shows.
    EXPECT_EQ(coinSounds, 1);
}

TEST_F(StartUp, AppliedCareCountsTowardsTheNextInterstitial) {
    LaunchAndWait();
    CreatureState& state = Hatched();
    // A low satiety leaves the creature room for the apple.
    state.Set(StatId::Satiety, 5.0f);
    ASSERT_TRUE(controller->TryConsume(Item("pomme"), 0.5f));
    EXPECT_FALSE(controller->TryConsume(nullptr, 0.5f));
    // Two attempts but one action: the refused one does not count.
    EXPECT_EQ(ads->ActionsSinceLastInterstitial(), 1);
}

TEST_F(StartUp, ItemsTheCatalogueNoLongerHoldsStayInTheSave) {
    // The apple is gone from this build's catalogue (its file missing, say); the player's apples are not.
    auto catalog = std::make_shared<ShopCatalog>(*content.catalog);
    std::erase_if(catalog->items, [](const auto& item) { return item && item->Id() == "pomme"; });
    // The starter item must not be the removed apple either, so another remaining item takes its
    // place.
    if (catalog->starterItem && catalog->starterItem->Id() == "pomme") catalog->starterItem = catalog->items.front();
    // Replaced before the launch, so the game starts with the smaller catalogue.
    content.catalog = catalog;
    SaveData save;
    save.creature =
        CreatureState::NewFromEgg(*content.config, "tison", Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
    save.inventoryIds = {"pomme", "croquettes"};
    save.inventoryCounts = {3, 2};
    // Marked as given, or the starter allowance could add to the counts checked below.
    save.starterGiven = true;
    save.SetLastSeenUtc(EconomyTests::Afternoon - 1h);
    SaveSystem().Save(save);

    LaunchAndWait();
    // The 2 croquettes only; the 3 apples are held but left out of the total.
    EXPECT_EQ(inventory->TotalOf(ItemCategory::Food), 2) << "what the catalogue does not sell does not count";
    gameSave->WriteNow();
    const SaveData saved = OnDisk();
    ASSERT_EQ(saved.inventoryIds.size(), saved.inventoryCounts.size());
    // Starts at 0, so an apple entry lost from the save fails the last check.
    std::int32_t apples = 0;
    for (std::size_t i = 0; i < saved.inventoryIds.size(); ++i) {
        if (saved.inventoryIds[i] == "pomme") apples = saved.inventoryCounts[i];
    }
    EXPECT_EQ(apples, 3) << "a later build that sells apples again gives them back";
}
