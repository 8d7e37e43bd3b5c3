// The shop: a sale moves the coins and one item, asks for its save before its sound and its
// announcement (written at the end of the frame), and every refusal changes nothing.
#include "EconomyScene.h"

#include "gameplay/services/EconomySounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tovrelune::Gameplay;

namespace {

// Buys from the shop in a launched game and records each signal it causes, in order, so that the
// sequence of a sale can be compared as text. Listen fills the journal from the wallet, the
// inventory, the sounds and the shop, and Asked marks the entries raised once a save had been
// requested. Disk turns the save file into text, which shows that the request and the writing are
// two steps with EndFrame between them.
struct Shop : EconomyTests::EconomyScene {
    std::vector<std::string> journal;
    // Keeps the subscriptions for as long as the fixture lives, so the journal goes on receiving
    // entries after Listen returns.
    std::vector<Engine::Subscription> listening;

    // Tests call this after wallet->Load, because a load raises Changed too and would put an extra
    // entry in the journal.
    void Listen() {
        listening.push_back(
            wallet->Changed.Subscribe([this] { journal.push_back("Wallet " + std::to_string(wallet->Coins())); }));
        listening.push_back(inventory->Changed.Subscribe([this] { journal.push_back("Inventory"); }));
        listening.push_back(
            economySounds->Cued.Subscribe([this](EconomySound) { journal.push_back("Sound" + Asked()); }));
        listening.push_back(shop->Purchased.Subscribe(
            [this](const ShopItem& item) { journal.push_back("Purchased " + item.Id() + Asked()); }));
    }
    std::string Asked() const { return gameSave->Requested() ? ", save asked" : ""; }
    // What the file holds now: the balance and the bag.
    std::string Disk() const {
        if (!SaveExists()) return "(no file)";
        const SaveData saved = OnDisk();
        std::string text = "[coins " + std::to_string(saved.softCurrency);
        // The two arrays run in parallel: the count at an index belongs to the id at the same
        // index.
        for (std::size_t i = 0; i < saved.inventoryIds.size(); ++i) {
            text += ", " + saved.inventoryIds[i] + " " + std::to_string(saved.inventoryCounts[i]);
        }
        return text + "]";
    }
};

}  // namespace

TEST_F(Shop, BuyingAtExactlyTheBalanceLeavesNothingAndAsksForItsSaveBeforeTheSoundAndTheAnnouncement) {
    LaunchAndWait();
    const ShopItem* ragout = Item("ragout");
    ASSERT_NE(ragout, nullptr);
    // Loads exactly the price, the lowest balance that still allows the sale.
    wallet->Load(ragout->price, false);
    Listen();

    ASSERT_TRUE(shop->CanAfford(ragout));
    EXPECT_TRUE(shop->TryBuy(ragout));

    EXPECT_EQ(journal,
              (std::vector<std::string>{"Wallet 0", "Inventory", "Sound, save asked", "Purchased ragout, save asked"}));
    EXPECT_EQ(Disk(), "(no file)");
    EndFrame();
    // The croquettes come from the new game's starter allowance; the sale added only the ragout.
    EXPECT_EQ(Disk(), "[coins 0, croquettes 6, ragout 1]");
    EXPECT_EQ(inventory->Count(ragout), 1);
    EXPECT_FALSE(shop->CanAfford(ragout));
    EXPECT_FALSE(shop->TryBuy(ragout)) << "the balance is now short";
    // Still the four entries of the first sale, so the refused one raised nothing.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(Shop, AFreeItemLooksAffordableButCannotBeBought) {
    LaunchAndWait();
    // A copy, so setting the price to 0 leaves the catalogue's own apple alone.
    auto gift = std::make_shared<ShopItem>(*Item("pomme"));
    gift->price = 0;
    wallet->Load(0, false);
    Listen();
    // A balance of 0 covers a price of 0, but the wallet refuses to spend 0, so the two answers
    // differ.
    EXPECT_TRUE(shop->CanAfford(gift.get()));
    EXPECT_FALSE(shop->TryBuy(gift.get()));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(inventory->Count(gift.get()), 0);
    EXPECT_FALSE(SaveExists());
}

TEST_F(Shop, AMissingPartRefusesTheSaleWithoutTouchingTheCoins) {
    LaunchAndWait();
    const ShopItem* pomme = Item("pomme");
    wallet->Load(50, false);
    Listen();
    EXPECT_FALSE(shop->TryBuy(nullptr));
    EXPECT_FALSE(shop->CanAfford(nullptr));
    shop->inventory = nullptr;
    EXPECT_FALSE(shop->TryBuy(pomme));
    // Put back before the wallet is removed, so each refusal has a single missing part as its
    // cause.
    shop->inventory = inventory;
    shop->wallet = nullptr;
    EXPECT_FALSE(shop->CanAfford(pomme));
    EXPECT_FALSE(shop->TryBuy(pomme));
    EXPECT_TRUE(journal.empty());
    // Only the shop's pointer was cleared; the fixture still reaches the wallet itself.
    EXPECT_EQ(wallet->Coins(), 50);
    EXPECT_FALSE(SaveExists());
}

TEST_F(Shop, WithoutTheSaveComponentTheSaleStillGoesThroughUnsaved) {
    LaunchAndWait();
    wallet->Load(5, false);
    shop->save = nullptr;
    Listen();
    EXPECT_TRUE(shop->TryBuy(Item("pomme")));
    // The apple costs 1, so 5 coins become 4.
    EXPECT_EQ(wallet->Coins(), 4);
    // No "save asked" ending: the sale was announced without any save being requested.
    EXPECT_EQ(journal.back(), "Purchased pomme");
    EndFrame();
    EXPECT_FALSE(SaveExists());
}
