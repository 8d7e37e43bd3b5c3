// The lookups of the care and shop assets: refusal lines and finding an item by its save key.
#include "gameplay/care/CareAction.h"
#include "gameplay/care/ShopCatalog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tovrelune::Gameplay;

// Checks two lookups on plain data built inside each test, with no scene or controller. An action
// turns a refusal reason into its own text, a fixed line or nothing, and a catalog turns a save
// key into a pointer to one of the items it holds. Items are compared by address, so a match must
// be the stored object and not an equal copy.
TEST(CareAction, RefusalMessageSaysTheLineOfEachReason) {
    CareAction action;
    action.refusalWhenFull = "plein";
    action.refusalWhenTired = "las";
    action.refusalWhenUnwilling = "boude";
    action.refusalWhenNothing = "innocente";
    EXPECT_EQ(action.RefusalMessage(CareRefusal::Full), "plein");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::TooTired), "las");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::NotInTheMood), "boude");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::NoMischief), "innocente");
    // The action has no text set for this reason or the next two, so their lines are fixed ones.
    EXPECT_EQ(action.RefusalMessage(CareRefusal::Gone), "...");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::Asleep), "Zzz...");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::Incubating), "L’œuf incube encore...");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::None), "");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::OutOfStock), "");
    EXPECT_EQ(action.RefusalMessage(CareRefusal::Disobeyed), "");
}

TEST(ShopCatalog, FindsAnItemWithoutIdUnderItsAssetNameButNeverAnEmptyId) {
    auto named = std::make_shared<ShopItem>();
    named->name = "Pomme";
    auto keyed = std::make_shared<ShopItem>();
    keyed->name = "asset-croquettes";
    keyed->id = "croquettes";
    auto twin = std::make_shared<ShopItem>(*keyed);
    ShopCatalog catalog;
    // The null entry comes first, so the search has to step over it before it can reach an item.
    catalog.items = {nullptr, named, keyed, twin};

    EXPECT_EQ(catalog.Find("Pomme"), named.get());
    EXPECT_EQ(named->Id(), "Pomme");
    EXPECT_EQ(named->DisplayName(), "Pomme");
    EXPECT_EQ(catalog.Find("croquettes"), keyed.get());  // the first of two
    // Once an item has an id, its asset name no longer finds it.
    EXPECT_EQ(catalog.Find("asset-croquettes"), nullptr);
    EXPECT_EQ(catalog.Find("CROQUETTES"), nullptr);
    EXPECT_EQ(catalog.Find(""), nullptr);
}

}  // namespace
