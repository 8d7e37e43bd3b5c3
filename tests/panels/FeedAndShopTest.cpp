// The bag of food and the shop, driven through the HUD's buttons and their slots.
#include "PanelScene.h"

#include "engine/time/Time.h"
#include "ui/ItemSlotView.h"
#include "ui/ShopPanelView.h"

#include <string_view>

namespace PanelTests {
namespace {

// The shop tests compare these with a tile's colour by exact equality, so they must hold the very
// values the shop view puts on the tile's image.
constexpr glm::vec4 Available{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Blocked{0.62f, 0.66f, 0.72f, 0.85f};

// The shop's rows lie in its scrolled list; the bag's tiles straight in their grid.
std::string SlotPath(const char* panel, int index, const char* part = nullptr) {
    // The string_view makes this a comparison of characters; two const char* compared directly
    // would compare addresses.
    const bool listed = std::string_view(panel) == "ShopPanelView";
    std::string path = std::string(panel) +
                       (listed ? "/Panel/Card/Slots/Viewport/Content/Slot" : "/Panel/Card/Slots/Slot") +
                       std::to_string(index);
    // Without a part the path names the tile itself, which is what a test taps.
    // SlotPath("FeedPanelView", 2, "Name") gives "FeedPanelView/Panel/Card/Slots/Slot2/Name".
    if (part != nullptr) path += std::string("/") + part;
    return path;
}

// Bag tests first put a named creature on the scene and stock the inventory, then open the bag
// through the HUD's own button, so the button's conditions are tested along with the panel.
class Bag : public PanelScene {
protected:
    std::string Slot(int index, const char* part = nullptr) { return SlotPath("FeedPanelView", index, part); }
    // A failed ASSERT leaves this helper but not the test that called it, so tests that need the
    // bag open check IsOpen() themselves.
    void OpenBag() { ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped); }
};

TEST_F(Bag, StaysShutWhileTheCreatureSleepsOrIsGone) {
    struct Case {
        bool asleep;
        LifeStatus status;
        const char* said;
    };
    CreatureState& state = Named();
    // The second case sets asleep back to false, so its "..." can come only from the Gone status
    // and not from sleep left over by the first.
    for (const Case c : {Case{true, LifeStatus::Alive, "Zzz..."}, Case{false, LifeStatus::Gone, "..."}}) {
        state.asleep = c.asleep;
        state.status = c.status;
        // The whole list of spoken lines is compared below, so what was said before the tap has to
        // go first.
        spoken.clear();
        OpenBag();
        EXPECT_FALSE(views.bag->IsOpen()) << c.said;
        EXPECT_EQ(spoken, std::vector<std::string>{c.said});
    }
}

TEST_F(Bag, AnEmptyBagShowsTheWayToTheShop) {
    Named();
    // Stock replaces what the bag held instead of adding to it, so an empty list takes away the
    // starter food too.
    Stock({});
    OpenBag();
    ASSERT_TRUE(views.bag->IsOpen());
    EXPECT_TRUE(IsActive("FeedPanelView/Panel/Card/Empty"));
    EXPECT_FALSE(IsActive(Slot(0)));

    // One tap does both halves of the change: the bag closes and the shop opens, so the two panels
    // are never left stacked.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedPanelView/Panel/Card/Slots/ToShop"), TapResult::Tapped);
    EXPECT_FALSE(views.bag->IsOpen());
    EXPECT_TRUE(views.shop->IsOpen());
}

TEST_F(Bag, ListsEachKindOnItsTabFoodsFirstEachInCatalogueOrderWithItsCount) {
    Named();
    // The items are given out of catalogue order on purpose: the apple comes last here and still
    // has to land in the first food tile.
    Stock({{"balle", 2}, {"savon", 1}, {"gateau", 3}, {"pomme", 1}});
    OpenBag();
    EXPECT_FALSE(IsActive("FeedPanelView/Panel/Card/Empty"));
    EXPECT_FALSE(IsActive("FeedPanelView/Panel/Card/Slots/ToShop"));
    // A tab counts units, not kinds: three cakes and one apple make 4, though they fill just two
    // tiles.
    EXPECT_EQ(TextOf("FeedPanelView/Panel/Card/Tabs/Food/Label"), "Repas\n(4)");
    EXPECT_EQ(TextOf("FeedPanelView/Panel/Card/Tabs/Care/Label"), "Soins\n(1)");
    EXPECT_EQ(TextOf("FeedPanelView/Panel/Card/Tabs/Toys/Label"), "Jouets\n(2)");
    EXPECT_EQ(TextOf(Slot(0, "Name")), "Pomme");
    EXPECT_EQ(TextOf(Slot(0, "Detail")), "x1");
    EXPECT_EQ(TextOf(Slot(1, "Name")), "Gâteau au miel");
    EXPECT_EQ(TextOf(Slot(1, "Detail")), "x3");
    EXPECT_FALSE(IsActive(Slot(2)));
    EXPECT_EQ(InterfaceProbe::Find(Scene(), Slot(0, "Coin"), true), nullptr) << "no price, no coin in the bag";

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedPanelView/Panel/Card/Tabs/Care"), TapResult::Tapped);
    // The tabs share one set of tiles, so Slot0 now shows the soap where it showed the apple
    // before, and Slot1, used by the food tab, must be switched off again.
    EXPECT_EQ(TextOf(Slot(0, "Name")), "Savon moussant");
    EXPECT_FALSE(IsActive(Slot(1)));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedPanelView/Panel/Card/Tabs/Toys"), TapResult::Tapped);
    EXPECT_EQ(TextOf(Slot(0, "Name")), "Balle rebondissante");
    EXPECT_EQ(TextOf(Slot(0, "Detail")), "x2");

    // A bag without food opens on what it holds; the food tab then offers the shop.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedPanelView/Panel/Card/Close"), TapResult::Tapped);
    Stock({{"peluche", 1}});
    OpenBag();
    EXPECT_EQ(views.bag->ShownTab(), Tovrelune::Gameplay::ItemCategory::Toy);
    EXPECT_EQ(TextOf(Slot(0, "Name")), "Peluche doudou");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedPanelView/Panel/Card/Tabs/Food"), TapResult::Tapped);
    EXPECT_FALSE(IsActive(Slot(0)));
    EXPECT_TRUE(IsActive("FeedPanelView/Panel/Card/Empty"));
    EXPECT_TRUE(IsActive("FeedPanelView/Panel/Card/Slots/ToShop"));
    // This rules out the sentence for a wholly empty bag and leaves the wording used here free.
    EXPECT_NE(TextOf("FeedPanelView/Panel/Card/Empty"), "Ton sac est vide.\nLa boutique vend de quoi manger.")
        << "the bag is not empty, only its food";
}

TEST_F(Bag, FoodsBeyondItsSlotsAreNotListed) {
    Named();
    // The list of slots is cut before the bag opens, since opening is what fills it. Four foods
    // then meet two slots: in catalogue order the apple and the croquettes get them, and the other
    // two are dropped without an error.
    views.bag->slots.resize(2);
    Stock({{"pomme", 1}, {"croquettes", 1}, {"ragout", 1}, {"gateau", 1}});
    OpenBag();
    EXPECT_EQ(TextOf(Slot(1, "Name")), "Croquettes");
    EXPECT_FALSE(IsActive(Slot(2)));
    EXPECT_FALSE(IsActive(Slot(3)));
}

TEST_F(Bag, AFoodTappedFeedsTheCreatureAndClosesTheBag) {
    CreatureState& state = Named();
    // A low satiety leaves room for a meal; at its maximum the same tap is refused, as the next
    // test shows.
    state.Set(StatId::Satiety, 5.0f);
    Stock({{"croquettes", 3}});
    OpenBag();
    spoken.clear();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(0)), TapResult::Tapped);
    EXPECT_FALSE(views.bag->IsOpen());
    EXPECT_GT(controller->State()->Get(StatId::Satiety), 5.0f);
    EXPECT_EQ(inventory->Count(Item("croquettes").get()), 2);
    // The expected line is read from the item, so rewording it in the catalogue does not break
    // this test.
    EXPECT_EQ(spoken, std::vector<std::string>{Item("croquettes")->eatenLine});
}

TEST_F(Bag, ARefusedFoodKeepsTheBagOpenAndTheFood) {
    CreatureState& state = Named();
    // MaxFor gives this creature's own ceiling, so the meal is refused whatever that ceiling is. A
    // refusal must cost nothing: the count stays at 3 and the tile still says so.
    state.Set(StatId::Satiety, state.MaxFor(StatId::Satiety));
    Stock({{"croquettes", 3}});
    OpenBag();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(0)), TapResult::Tapped);
    EXPECT_TRUE(views.bag->IsOpen());
    EXPECT_EQ(inventory->Count(Item("croquettes").get()), 3);
    EXPECT_EQ(TextOf(Slot(0, "Detail")), "x3");
}

// Shop tests choose the balance first and then open the panel, because the price tints and
// missing-coin notices are worked out from the wallet.
class Shop : public PanelScene {
protected:
    std::string Slot(int index, const char* part = nullptr) { return SlotPath("ShopPanelView", index, part); }
    // The tint is read from the Image on the tile's root object, not from its icon or its texts.
    glm::vec4 Tint(int index) { return InterfaceProbe::FindWidget<Engine::Image>(Scene(), Slot(index), true)->Color(); }
    void OpenShop(int coins) {
        Named();
        // The balance is set before the tap so that the tiles are already tinted for it when the
        // shop opens.
        wallet->Load(coins, false);
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
        ASSERT_TRUE(views.shop->IsOpen());
    }
    std::string Notice() { return TextOf("ShopPanelView/Panel/Card/Notice"); }
};

TEST_F(Shop, ListsEveryItemWithItsPriceGreyingWhatIsTooDear) {
    OpenShop(5);
    EXPECT_EQ(TextOf("ShopPanelView/Panel/Card/Headline/Balance/Coins"), "5");
    // The position in this table is the slot number, so it also fixes the catalogue's order. With
    // 5 coins the cake at 5 is still available, while the balm at 7 is blocked: a price equal to
    // the balance can be paid.
    const std::pair<const char*, int> catalogue[] = {
        {"Pomme", 1},          {"Croquettes", 2},      {"Ragoût de racines", 4}, {"Gâteau au miel", 5},
        {"Savon moussant", 3}, {"Tisane des bois", 4}, {"Baume de soin", 7},     {"Balle rebondissante", 4},
        {"Peluche doudou", 6}, {"Livre d’images", 8}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(TextOf(Slot(i, "Name")), catalogue[i].first);
        EXPECT_EQ(Tint(i), catalogue[i].second <= 5 ? Available : Blocked) << catalogue[i].first;
    }
    // The detail is the price, then the number already in the bag: price 2, six held. An item not
    // held shows its price alone, as the apple does on the next line.
    EXPECT_EQ(TextOf(Slot(1, "Detail")), "2        x6") << "the starter croquettes are in the bag";
    EXPECT_EQ(TextOf(Slot(0, "Detail")), "1");
    EXPECT_TRUE(InterfaceProbe::FindWidget<Engine::Image>(Scene(), Slot(0, "Coin"))->Enabled());

    wallet->Add(3);  // prestige coins while the shop is open
    EXPECT_EQ(TextOf("ShopPanelView/Panel/Card/Headline/Balance/Coins"), "8");
    // The open shop follows the wallet without being reopened. At 8 coins both the balm at 7 and
    // the book at exactly 8 become available.
    EXPECT_EQ(Tint(6), Available);
    EXPECT_EQ(Tint(9), Available);
}

TEST_F(Shop, EachTileSaysWhatItsItemDoesFromTheItemsOwnEffects) {
    OpenShop(5);
    // The no-break spaces tie each stat to its figure and each dot to the figure before it, so a
    // line can break only after a dot.
    const std::pair<int, const char*> tiles[] = {
        {0, "Satiété\u00A0+18\u00A0· Santé\u00A0+2"},
        {3, "Satiété\u00A0+25\u00A0· Bonheur\u00A0+25\u00A0· Hygiène\u00A0\u22126"},  // a cost with a true minus sign
        {6, "Santé\u00A0+50"},
        {9, "Sagesse\u00A0+10\u00A0· Bonheur\u00A0+10"},
    };
    for (const auto& [slot, words] : tiles) EXPECT_EQ(TextOf(Slot(slot, "Effects")), words) << slot;

    // Made of the item's effects, whatever they are: a fraction keeps its comma, a zero says nothing.
    Tovrelune::Gameplay::ShopItem made;
    // Three cases in one item: 2.5 is written "+2,5", the zero is left out along with its
    // separator, and -10 gets the true minus sign.
    made.effects = {{StatId::Energy, 2.5f}, {StatId::Hygiene, 0.0f}, {StatId::Happiness, -10.0f}};
    EXPECT_EQ(Tovrelune::UI::ItemSlotView::EffectsText(made, nullptr),
              "Énergie\u00A0+2,5\u00A0· Bonheur\u00A0\u221210");
    // No effects must give an empty text, not a stray separator.
    made.effects.clear();
    EXPECT_EQ(Tovrelune::UI::ItemSlotView::EffectsText(made, nullptr), "");
}

TEST_F(Shop, TellsHowManyCoinsAreMissing) {
    // Three coins give one plural and one singular: the cake at 5 lacks 2 "pièces", the ball at 4
    // lacks 1 "pièce".
    OpenShop(3);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(3)), TapResult::Tapped);
    EXPECT_EQ(Notice(), "Il te manque 2 pièces pour «\u00a0Gâteau au miel\u00a0»");
    views.shop->scroll->SetVerticalNormalizedPosition(0.0f);  // the list's foot, where the ball is
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(7)), TapResult::Tapped);
    EXPECT_EQ(Notice(), "Il te manque 1 pièce pour «\u00a0Balle rebondissante\u00a0»");
    // Two refused purchases have taken nothing from the wallet.
    EXPECT_EQ(wallet->Coins(), 3);
}

TEST_F(Shop, BuyingPutsTheItemInTheBagAndSaysSo) {
    OpenShop(10);
    // The bag is stocked while the shop is open, so the "x2" below also shows that the tiles
    // follow the inventory.
    Stock({{"pomme", 2}});
    EXPECT_EQ(TextOf(Slot(0, "Detail")), "1        x2");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(0)), TapResult::Tapped);
    EXPECT_EQ(Notice(), "Ajouté à ton sac\u00a0: Pomme");
    EXPECT_EQ(wallet->Coins(), 9);
    EXPECT_EQ(TextOf(Slot(0, "Detail")), "1        x3");
    EXPECT_EQ(TextOf("ShopPanelView/Panel/Card/Headline/Balance/Coins"), "9");
    // The purchase is looked for on disk only once the frame has ended.
    EndFrame();
    EXPECT_EQ(OnDisk().softCurrency, 9);
}

TEST_F(Shop, ANoticeClearsAfterThreeRealSecondsAndANewOneStartsAgain) {
    OpenShop(10);
    Engine::Time::SetTimeScale(0.0f);  // a paused game still clears its notices
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(0)), TapResult::Tapped);
    // The first notice is shown at 0 s and the second at 2 s. At 4.5 s the first one's time is
    // long over but the second runs until 5 s; at 5.1 s it must be gone.
    Frames(2.0);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(1)), TapResult::Tapped);
    EXPECT_EQ(Notice(), "Ajouté à ton sac\u00a0: Croquettes");
    Frames(2.5);
    EXPECT_EQ(Notice(), "Ajouté à ton sac\u00a0: Croquettes") << "the second notice has its own three seconds";
    Frames(0.6);
    EXPECT_EQ(Notice(), "");
    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(Shop, OpeningAgainClearsAnOldNotice) {
    // With no coins the first tap is refused, which is enough to raise a notice. The test runs no
    // frames before reopening, so it is the opening that clears the text and not the three-second
    // delay.
    OpenShop(0);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(0)), TapResult::Tapped);
    ASSERT_FALSE(Notice().empty());
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopPanelView/Panel/Card/Close"), TapResult::Tapped);
    EXPECT_FALSE(views.shop->IsOpen());
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
    EXPECT_EQ(Notice(), "");
}

}  // namespace
}  // namespace PanelTests
