// The items' pictures on the shop's and the bag's tiles, painted from the items' models when a
// tile first shows them.
#include "PanelScene.h"

#include "gameplay/care/ShopCatalog.h"
#include "gameplay/care/ShopItem.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace PanelTests {
namespace {

using Tovrelune::Gameplay::ShopCatalog;
using Tovrelune::Gameplay::ShopItem;

// These tests read the sprites straight from the tiles' Icon images and compare them with the
// painter's own count, which tells a picture painted anew from one used again.
class ItemPictures : public PanelScene {
protected:
    static std::string Slot(const char* panel, std::size_t index) {
        const bool listed = std::string_view(panel) == "ShopPanelView";  // the shop's rows scroll
        return std::string(panel) + (listed ? "/Panel/Card/Slots/Viewport/Content/Slot" : "/Panel/Card/Slots/Slot") +
               std::to_string(index) + "/Icon";
    }
    // The picture a tile draws, or null when it draws none.
    std::shared_ptr<Engine::Sprite> Picture(const char* panel, std::size_t index) {
        const Engine::Image* image = InterfaceProbe::FindWidget<Engine::Image>(Scene(), Slot(panel, index), true);
        // An Image may still hold a sprite while it is disabled or under an inactive parent.
        // Nothing is drawn then, so both count as no picture.
        if (image == nullptr || !image->Enabled() || !image->GetGameObject().ActiveInHierarchy()) return nullptr;
        return image->GetSprite();
    }
    // Share of the picture's pixels the model covers.
    static double Covered(const Engine::Sprite& sprite) {
        const auto& pixels = sprite.GetTexture()->Pixels();
        std::size_t opaque = 0;
        // Any alpha above zero counts as covered, so soft edges count in full: 16 such pixels out
        // of 64 give 0.25. A texture without pixels gives 0 instead of a division by zero.
        for (const auto& pixel : pixels) opaque += pixel.a > 0 ? 1 : 0;
        return pixels.empty() ? 0.0 : static_cast<double>(opaque) / static_cast<double>(pixels.size());
    }
    void OpenShop() {
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
        ASSERT_TRUE(views.shop->IsOpen());
    }
};

TEST_F(ItemPictures, EveryShippedItemHasAPicturePaintedOnlyOnceTheShopOpens) {
    Named();
    Stock({{"pomme", 2}, {"ragout", 1}});
    const auto icons = references.itemIcons;
    ASSERT_NE(icons, nullptr);
    // This has to be read before the shop opens, since opening it paints the pictures.
    EXPECT_EQ(icons->PaintedCount(), 0u) << "nothing is painted while no shop or bag has been open";

    // Cleared here so that the check for warnings and errors below covers the painting and not the
    // launch.
    log.Clear();
    OpenShop();
    const auto& items = content.catalog->items;
    ASSERT_EQ(items.size(), 10u);
    // The same index serves the tile and the catalogue, as the shop lists its items in catalogue
    // order.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::shared_ptr<Engine::Sprite> picture = Picture("ShopPanelView", i);
        ASSERT_NE(picture, nullptr) << items[i]->id;
        EXPECT_GT(Covered(*picture), 0.12) << items[i]->id << ": the model fills a fair part of its picture";
        EXPECT_LT(Covered(*picture), 0.9) << items[i]->id << ": on a transparent ground";
    }
    EXPECT_EQ(icons->PaintedCount(), items.size());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u) << log.Dump();

    // The bag draws the same pictures without painting them again.
    const std::shared_ptr<Engine::Sprite> apple = Picture("ShopPanelView", 0);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopPanelView/Panel/Card/Close"), TapResult::Tapped);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped);
    ASSERT_TRUE(views.bag->IsOpen());
    // Comparing the pointers asks for the very same sprite object; a second painting that merely
    // looked alike would fail.
    EXPECT_EQ(Picture("FeedPanelView", 0), apple);
    // The bag lists just what was stocked, so its second tile is the stew, which is the third in
    // the shop.
    EXPECT_NE(Picture("FeedPanelView", 1), nullptr) << "ragout";
    EXPECT_EQ(icons->PaintedCount(), items.size());
}

TEST_F(ItemPictures, AnItemWithoutAModelShowsNoPictureAndLogsNothing) {
    // One item names an icon no model answers, another names none at all.
    auto catalog = std::make_shared<ShopCatalog>(*content.catalog);
    // The copied catalogue still points to the original items, so the item is copied as well
    // before it is changed. Slot 8 is treated the same way.
    auto unknown = std::make_shared<ShopItem>(*catalog->items[7]);
    unknown->icon = "sans_modele";
    catalog->items[7] = unknown;
    auto plain = std::make_shared<ShopItem>(*catalog->items[8]);
    plain->icon.clear();
    catalog->items[8] = plain;
    // The altered catalogue goes in before the shop is opened, so that its tiles are filled from
    // it.
    content.catalog = catalog;

    Named();
    log.Clear();
    OpenShop();
    EXPECT_EQ(Picture("ShopPanelView", 7), nullptr);
    EXPECT_EQ(Picture("ShopPanelView", 8), nullptr);
    // The untouched neighbour still has its picture, so the two nulls above come from the changed
    // icons and not from a shop without pictures.
    EXPECT_NE(Picture("ShopPanelView", 6), nullptr);
    // A missing picture must not cost the tile its other contents: the name is still shown.
    EXPECT_EQ(TextOf("ShopPanelView/Panel/Card/Slots/Viewport/Content/Slot7/Name"), unknown->DisplayName());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u) << log.Dump();
}

}  // namespace
}  // namespace PanelTests
