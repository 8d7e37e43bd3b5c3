// The coin balance and the item counts: loads, changes, the starter allowance and the save arrays.
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Tovrelune::Gameplay;

namespace {

// Tests the wallet and the inventory as bare components on one object, with no launched game, save
// file or ads. The fixture counts every Changed signal, so a test can tell a call that did
// something from one that was ignored. UseCatalog is called only where a test needs it, because
// loading, adding and counting by id work without a catalogue, while totals by category and the
// starter allowance depend on one.
std::shared_ptr<const ShopItem> Item(const char* id, ItemCategory category, std::int32_t price = 3) {
    auto item = std::make_shared<ShopItem>();
    // The name differs from the id on purpose: a count kept under the wrong one would not be
    // found.
    item->name = std::string(id) + "_asset";
    item->id = id;
    item->category = category;
    item->price = price;
    return item;
}

// Members are built in this order and destroyed in reverse. The application must come before the
// object in its scene, and the components before the subscriptions to them, which are then
// released first.
struct Economy : ::testing::Test {
    Engine::Application app;
    Engine::GameObject& object = app.GetScene().CreateGameObject("Economie");
    PlayerWallet& wallet = object.AddComponent<PlayerWallet>();
    InventoryService& inventory = object.AddComponent<InventoryService>();
    std::shared_ptr<const ShopItem> pomme = Item("pomme", ItemCategory::Food, 1);
    std::shared_ptr<const ShopItem> croquettes = Item("croquettes", ItemCategory::Food, 2);
    std::shared_ptr<const ShopItem> savon = Item("savon", ItemCategory::Care);
    std::shared_ptr<const ShopItem> balle = Item("balle", ItemCategory::Toy);
    int walletChanges = 0;
    int inventoryChanges = 0;
    Engine::Subscription onWallet = wallet.Changed.Subscribe([this] { ++walletChanges; });
    Engine::Subscription onInventory = inventory.Changed.Subscribe([this] { ++inventoryChanges; });

    void UseCatalog(std::int32_t starterCount = 6) {
        auto catalog = std::make_shared<ShopCatalog>();
        // The empty slot checks that a hole in the catalogue is passed over.
        catalog->items = {pomme, nullptr, croquettes, savon, balle};
        catalog->starterItem = croquettes;
        catalog->starterCount = starterCount;
        inventory.catalog = catalog;
    }
};

}  // namespace

TEST_F(Economy, WalletLoadsTheStartingSumOnANewGameAndNeverANegativeBalance) {
    wallet.startingCoins = 20;
    // On a new game the saved sum is ignored: 500 is passed in and the starting 20 is kept.
    wallet.Load(500, true);
    EXPECT_EQ(wallet.Coins(), 20);
    wallet.Load(-3, false);
    EXPECT_EQ(wallet.Coins(), 0);
    wallet.Load(42, false);
    EXPECT_EQ(wallet.Coins(), 42);
    // Each load announces itself, the corrected negative one included.
    EXPECT_EQ(walletChanges, 3);
}

// The balance stays between 0 and the largest 32-bit value. 4 less 10 stops at 0, and 7 plus the
// maximum stops at the maximum.
TEST_F(Economy, WalletAddsClampsAtZeroAndStaysSilentForNothing) {
    wallet.Load(4, false);
    // Cleared because the load above has already raised one change.
    walletChanges = 0;
    wallet.Add(0);
    EXPECT_EQ(walletChanges, 0);
    wallet.Add(-10);
    EXPECT_EQ(wallet.Coins(), 0);
    wallet.Add(7);
    EXPECT_EQ(wallet.Coins(), 7);
    EXPECT_EQ(walletChanges, 2);
    wallet.Add(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(wallet.Coins(), std::numeric_limits<std::int32_t>::max()) << "a huge sum stops, it never wraps";
}

TEST_F(Economy, WalletSpendsOnlyWhatItHolds) {
    wallet.Load(10, false);
    walletChanges = 0;
    // Nothing, a negative sum and one coin more than the balance: all three are refused without a
    // signal.
    for (std::int32_t refused : {0, -5, 11}) {
        EXPECT_FALSE(wallet.TrySpend(refused)) << refused;
    }
    EXPECT_EQ(walletChanges, 0);
    EXPECT_EQ(wallet.Coins(), 10);
    EXPECT_TRUE(wallet.TrySpend(10));
    EXPECT_EQ(wallet.Coins(), 0);
    EXPECT_EQ(walletChanges, 1);
}

TEST_F(Economy, InventoryCountsAddsAndConsumesByItemId) {
    UseCatalog();
    EXPECT_EQ(inventory.Count(pomme.get()), 0);
    inventory.Add(pomme.get(), 2);
    inventory.Add(pomme.get(), 0);
    inventory.Add(pomme.get(), -1);
    inventory.Add(nullptr, 3);
    // Of the four additions only the first counts; zero, a negative number and a null item are
    // ignored in silence.
    EXPECT_EQ(inventoryChanges, 1);
    EXPECT_EQ(inventory.Count("pomme"), 2);
    EXPECT_EQ(inventory.Count(""), 0);
    // The cast selects the overload that takes an item, as a bare nullptr could also match the one
    // that takes text.
    EXPECT_EQ(inventory.Count(static_cast<const ShopItem*>(nullptr)), 0);

    EXPECT_TRUE(inventory.TryConsume(pomme.get()));
    EXPECT_TRUE(inventory.TryConsume(pomme.get()));
    EXPECT_FALSE(inventory.TryConsume(pomme.get())) << "none left";
    EXPECT_FALSE(inventory.TryConsume(savon.get())) << "never owned";
    EXPECT_FALSE(inventory.TryConsume(nullptr));
    // One addition and two successful uses make 3; the refused uses raise nothing.
    EXPECT_EQ(inventoryChanges, 3);
    EXPECT_EQ(inventory.Count(pomme.get()), 0);

    // Filled beforehand to show that Save replaces the contents of the arrays and does not append
    // to them.
    std::vector<std::string> ids{"stale"};
    std::vector<std::int32_t> counts{9};
    inventory.Save(ids, counts);
    EXPECT_TRUE(ids.empty()) << "an item at 0 is not saved";
    EXPECT_TRUE(counts.empty());
}

TEST_F(Economy, AnItemWithoutIdIsCountedUnderItsAssetName) {
    auto unnamed = std::make_shared<ShopItem>();
    unnamed->name = "tisane";
    inventory.Add(unnamed.get(), 1);
    EXPECT_EQ(inventory.Count("tisane"), 1);
}

// The category is known only through the catalogue, so without one every total is 0. With it, 2
// apples and 3 croquettes make 5, and the 5 discontinued items are left out.
TEST_F(Economy, TotalOfSumsTheCatalogueItemsOfACategory) {
    EXPECT_EQ(inventory.TotalOf(ItemCategory::Food), 0) << "no catalogue";
    UseCatalog();
    auto discontinued = Item("ancien", ItemCategory::Food);
    inventory.Add(pomme.get(), 2);
    inventory.Add(croquettes.get(), 3);
    inventory.Add(savon.get(), 1);
    inventory.Add(discontinued.get(), 5);
    EXPECT_EQ(inventory.TotalOf(ItemCategory::Food), 5) << "items off the catalogue do not count";
    EXPECT_EQ(inventory.TotalOf(ItemCategory::Care), 1);
    EXPECT_EQ(inventory.TotalOf(ItemCategory::Toy), 0);
}

// Pairs are read in order: pomme takes 4, the empty id is skipped, retire takes 2, the counts 0
// and -1 are dropped, and the second pomme replaces 4 with 7. Seven ids meet six counts, so
// croquettes has no partner and is not read.
TEST_F(Economy, InventoryLoadKeepsOnlyValidPairsUpToTheShorterArray) {
    UseCatalog();
    const std::vector<std::string> ids{"pomme", "", "retire", "savon", "balle", "pomme", "croquettes"};
    const std::vector<std::int32_t> counts{4, 3, 2, 0, -1, 7};
    inventory.Load(&ids, &counts, false);
    EXPECT_EQ(inventoryChanges, 1);
    EXPECT_EQ(inventory.Count("pomme"), 7) << "a repeated id overwrites";
    EXPECT_EQ(inventory.Count("retire"), 2) << "kept though the catalogue no longer holds it";
    EXPECT_EQ(inventory.Count("savon"), 0);
    EXPECT_EQ(inventory.Count("balle"), 0);
    EXPECT_EQ(inventory.Count("croquettes"), 0) << "past the shorter array";

    std::vector<std::string> savedIds;
    std::vector<std::int32_t> savedCounts;
    inventory.Save(savedIds, savedCounts);
    // The repeated pomme keeps the place of its first appearance, ahead of retire.
    EXPECT_EQ(savedIds, (std::vector<std::string>{"pomme", "retire"}));
    EXPECT_EQ(savedCounts, (std::vector<std::int32_t>{7, 2}));
}

TEST_F(Economy, ArraysOfThreeAndTwoLoadTheFirstTwoPairs) {
    const std::vector<std::string> ids{"a", "b", "c"};
    const std::vector<std::int32_t> counts{1, 2};
    inventory.Load(&ids, &counts, false);
    EXPECT_EQ(inventory.Count("a"), 1);
    EXPECT_EQ(inventory.Count("b"), 2);
    EXPECT_EQ(inventory.Count("c"), 0);
}

// With no catalogue there is no starter item to grant, so the flag passed as true adds nothing and
// unknown ids load as they stand.
TEST_F(Economy, WithoutACatalogueEveryPositivePairIsKept) {
    const std::vector<std::string> ids{"inconnu", "autre"};
    const std::vector<std::int32_t> counts{3, 1};
    inventory.Load(&ids, &counts, true);
    EXPECT_EQ(inventory.Count("inconnu"), 3);
    // A load replaces the whole bag, so the 3 held before are gone even though nothing could be
    // read.
    inventory.Load(&ids, nullptr, false);
    EXPECT_EQ(inventory.Count("inconnu"), 0) << "a missing array loads nothing";
    inventory.Load(&ids, &counts, true);
    EXPECT_EQ(inventory.Count("inconnu"), 3);
    EXPECT_EQ(inventory.Count("autre"), 1);
}

// The allowance is added after the saved pairs are read: 2 and 6 make 8. With no arrays the bag is
// emptied first, which gives 6, or 0 when the flag is off.
TEST_F(Economy, TheStarterAllowanceComesOnTopOfTheSavedCount) {
    UseCatalog(6);
    const std::vector<std::string> ids{"croquettes"};
    const std::vector<std::int32_t> counts{2};
    inventory.Load(&ids, &counts, true);
    EXPECT_EQ(inventory.Count(croquettes.get()), 8);
    inventory.Load(nullptr, nullptr, true);
    EXPECT_EQ(inventory.Count(croquettes.get()), 6) << "a reset grants it on an empty bag";
    inventory.Load(nullptr, nullptr, false);
    EXPECT_EQ(inventory.Count(croquettes.get()), 0);
}

// The loaded ids come first, then the starter's croquettes, then the ball. Adding savon again
// raises its count from 1 to 2 but does not move it.
TEST_F(Economy, InventorySavesInTheOrderIdsWereFirstCounted) {
    UseCatalog();
    const std::vector<std::string> saved{"savon", "pomme"};
    const std::vector<std::int32_t> savedCounts{1, 2};
    inventory.Load(&saved, &savedCounts, true);
    inventory.Add(balle.get(), 1);
    inventory.Add(savon.get(), 1);
    std::vector<std::string> ids;
    std::vector<std::int32_t> counts;
    inventory.Save(ids, counts);
    EXPECT_EQ(ids, (std::vector<std::string>{"savon", "pomme", "croquettes", "balle"}));
    EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 2, 6, 1}));

    // The starter flag is off this time, otherwise the croquettes would grow from 6 to 12.
    inventory.Load(&ids, &counts, false);  // a round trip gives the same bag
    std::vector<std::string> again;
    std::vector<std::int32_t> againCounts;
    inventory.Save(again, againCounts);
    EXPECT_EQ(again, ids);
    EXPECT_EQ(againCounts, counts);
}
