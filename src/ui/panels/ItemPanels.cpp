// The bag and the shop: their tabs, their grids of item tiles, their notices and buttons.
#include "ui/panels/PanelBuilders.h"

#include "gameplay/care/ItemCategory.h"
#include "ui/FeedPanelView.h"
#include "ui/ItemSlotView.h"
#include "ui/PanelAppear.h"
#include "ui/PanelLayout.h"
#include "ui/PanelSprites.h"
#include "ui/ShopPanelView.h"

#include <algorithm>
#include <string>

namespace Tovrelune::UI::Panels {

namespace {

// A row of the shop: its name with the price on the right, what it does on up to two lines below.
constexpr float ShopSlotHeight = 88.0f;
constexpr float PriceWidth = 120.0f;  // the coin, the price and how many the bag holds

// One tile of the bag or one row of the shop: the picture (when the game has item pictures), the
// name, and the count, or the price after a small coin.
ItemSlotView& MakeSlot(GameObject& parent, const std::string& name, vec2 position, vec2 size,
                       const std::shared_ptr<const ItemIconSet>& icons, bool withCoin) {
    GameObject& tile = Box(parent, name.c_str(), {0.0f, 1.0f}, position, size);
    auto& slot = tile.AddComponent<ItemSlotView>();
    auto& background = Paint(tile, White, PanelSprites::Card());
    auto& button = tile.AddComponent<Engine::Button>();
    button.targetGraphic = background;
    const float textLeft = icons ? 70.0f : 18.0f;
    if (icons) {
        slot.icon = Picture(Box(tile, "Icon", {0.0f, 0.5f}, {10.0f, 0.0f}, {52.0f, 52.0f}));
        slot.icons = icons;
    }
    slot.button = button;
    slot.background = background;
    GameObject& nameBox = Node(tile, "Name");
    if (!withCoin) {
        RectOf(nameBox).Stretch({textLeft, 36.0f}, {-8.0f, -4.0f});
        GameObject& detailBox = Node(tile, "Detail");
        RectOf(detailBox).Stretch({textLeft, 4.0f}, {-8.0f, -(size.y - 34.0f)});
        slot.nameLabel = Write(nameBox, "", 20.0f, Ink, TextAnchor::MiddleLeft, 13.0f);
        slot.detailLabel = Write(detailBox, "", 20.0f, Ink, TextAnchor::MiddleLeft, 13.0f);
        tile.SetActive(false);
        return slot;
    }
    // The shop's texts stay at a legible size: the row is wide enough for them.
    RectOf(nameBox).Stretch({textLeft, size.y - 38.0f}, {-PriceWidth, -4.0f});
    slot.coinIcon = Paint(Box(tile, "Coin", {1.0f, 1.0f}, {0.0f, 1.0f}, {-PriceWidth + 6.0f, -9.0f}, {24.0f, 24.0f}),
                          White, PanelSprites::Coin(), false);
    GameObject& detailBox = Node(tile, "Detail");
    RectOf(detailBox).Stretch({size.x - PriceWidth + 36.0f, size.y - 38.0f}, {-8.0f, -4.0f});
    GameObject& effects = Node(tile, "Effects");
    RectOf(effects).Stretch({textLeft, 6.0f}, {-8.0f, -38.0f});
    slot.nameLabel = Write(nameBox, "", 21.0f, Ink, TextAnchor::MiddleLeft, SmallestTextSize);
    slot.detailLabel = Write(detailBox, "", 20.0f, Ink, TextAnchor::MiddleLeft, SmallestTextSize);
    slot.effectLabel = Write(effects, "", 17.0f, SoftInk, TextAnchor::MiddleLeft, SmallestTextSize);
    tile.SetActive(false);
    return slot;
}

// Tiles in `columns` columns from the top of `area`, row after row.
std::vector<Engine::Ref<ItemSlotView>> MakeGrid(GameObject& area, int count, float width, int columns,
                                                const std::shared_ptr<const ItemIconSet>& icons, bool withCoin) {
    const float height = withCoin ? ShopSlotHeight : SlotHeight;
    std::vector<Engine::Ref<ItemSlotView>> slots;
    const float tileWidth = (width - static_cast<float>(columns - 1) * SlotGap) / static_cast<float>(columns);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % columns) * (tileWidth + SlotGap);
        const float y = -static_cast<float>(i / columns) * (height + SlotGap);
        slots.emplace_back(MakeSlot(area, "Slot" + std::to_string(i), {x, y}, {tileWidth, height}, icons, withCoin));
    }
    return slots;
}

float GridHeight(int count, float slotHeight = SlotHeight, int columns = 2) {
    const int rows = (count + columns - 1) / columns;
    return static_cast<float>(rows) * slotHeight + static_cast<float>(std::max(rows - 1, 0)) * SlotGap;
}

int CountItems(const Gameplay::ShopCatalog* catalog) {
    if (catalog == nullptr) return 0;
    return static_cast<int>(
        std::count_if(catalog->items.begin(), catalog->items.end(), [](const auto& item) { return item != nullptr; }));
}

// The most items of one kind the catalogue holds: the bag lists one kind at a time.
int CountLargestKind(const Gameplay::ShopCatalog* catalog) {
    if (catalog == nullptr) return 0;
    int largest = 0;
    for (const auto kind : {Gameplay::ItemCategory::Food, Gameplay::ItemCategory::Care, Gameplay::ItemCategory::Toy}) {
        largest = std::max(largest, static_cast<int>(std::count_if(
                                        catalog->items.begin(), catalog->items.end(),
                                        [kind](const auto& item) { return item && item->category == kind; })));
    }
    return largest;
}

}  // namespace

FeedPanelView& BuildBag(GameObject& root, const PanelReferences& refs, const Gameplay::ShopCatalog* catalog) {
    constexpr float TabHeight = PanelLayout::MinimumTouchSize;
    constexpr float TabGap = 8.0f;
    const int count = std::clamp(CountLargestKind(catalog), 1, PanelLayout::MaximumBagSlots);
    const float gridWidth = CardWidth - 2.0f * Margin;
    const float gridHeight = std::max(GridHeight(count), 2.0f * SlotHeight + SlotGap);
    const float tabsTop = Margin + 44.0f + 12.0f;
    const float gridTop = tabsTop + TabHeight + 12.0f;
    const float height = gridTop + gridHeight + 16.0f + ButtonHeight + Margin;
    Modal modal = MakeModal(root, "FeedPanelView", {CardWidth, height});
    auto& bag = ModalView<FeedPanelView>(modal);
    Headline(*modal.card, "Ton sac");
    // Foods first, then care products, then toys: one tab each, the count in stock after its name.
    struct TabText {
        Gameplay::ItemCategory category;
        const char* name;
        const char* caption;
        const char* empty;
    };
    const TabText kinds[] = {
        {Gameplay::ItemCategory::Food, "Food", "Repas", "Plus rien à manger dans ton sac.\nLa boutique en vend."},
        {Gameplay::ItemCategory::Care, "Care", "Soins", "Aucun soin dans ton sac.\nLa boutique en vend."},
        {Gameplay::ItemCategory::Toy, "Toys", "Jouets", "Aucun jouet dans ton sac.\nLa boutique en vend."},
    };
    GameObject& tabRow = Band(*modal.card, "Tabs", tabsTop, TabHeight);
    const float tabWidth = (gridWidth - 2.0f * TabGap) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const TabText& kind = kinds[i];
        GameObject& place = Box(tabRow, kind.name, {0.0f, 0.5f}, {static_cast<float>(i) * (tabWidth + TabGap), 0.0f},
                                {tabWidth, TabHeight});
        ButtonParts tab = MakeButton(place, kind.caption, false, 22.0f);
        FeedPanelView::Tab made;
        made.category = kind.category;
        made.button = *tab.button;
        made.background = *tab.background;
        made.label = *tab.label;
        made.caption = kind.caption;
        made.emptyText = kind.empty;
        bag.tabs.push_back(std::move(made));
    }
    GameObject& grid = Band(*modal.card, "Slots", gridTop, gridHeight);
    bag.slots = MakeGrid(grid, count, gridWidth, 2, refs.itemIcons, false);
    GameObject& empty = Band(*modal.card, "Empty", gridTop, gridHeight * 0.5f - 8.0f);
    bag.emptyBagText = "Ton sac est vide.\nLa boutique vend de quoi manger.";
    bag.emptyLabel = Write(empty, bag.emptyBagText, BodySize, SoftInk, TextAnchor::MiddleCenter);
    ButtonParts toShop = MakeButton(Box(grid, "ToShop", {0.5f, 0.0f}, {0.0f, 8.0f}, {300.0f, ButtonHeight}),
                                    "Aller à la boutique", true);
    bag.shopButton = *toShop.button;
    bag.closeButton = CloseButton(*modal.card);
    bag.openButton = refs.bagButton;
    bag.feed = refs.feed;
    bag.inventory = refs.inventory;
    bag.creature = refs.creature;
    return bag;
}

ShopPanelView& BuildShop(GameObject& root, const PanelReferences& refs,
                         const std::shared_ptr<const Gameplay::ShopCatalog>& catalog) {
    // One item a row, each wide enough for its name and what it does at a legible size, in a list
    // that scrolls where the window is too short for them all: a cut row at the foot shows there
    // is more below.
    const int count = std::clamp(CountItems(catalog.get()), 1, PanelLayout::MaximumShopSlots);
    const float width = CardWidth + 40.0f;
    const float listWidth = width - 2.0f * Margin;
    const float gridHeight = GridHeight(count, ShopSlotHeight, 1);
    constexpr float Above = Margin + 60.0f;
    constexpr float Below = 8.0f + 56.0f + 8.0f + ButtonHeight + Margin;
    constexpr float ListMargins = 16.0f;
    Modal modal = MakeModal(root, "ShopPanelView", {width, Above + ListMargins + gridHeight + Below});
    auto& appear = *modal.panel->GetComponent<PanelAppear>();
    appear.tallestCardHeight = Above + ListMargins + gridHeight + Below;
    // At the least one whole row and a part of the next.
    appear.shortestCardHeight = std::min(appear.tallestCardHeight, Above + ListMargins + 1.5f * ShopSlotHeight + Below);
    auto& shop = ModalView<ShopPanelView>(modal);
    GameObject& heading = Band(*modal.card, "Headline", Margin, 44.0f);
    Write(heading, "Boutique", HeadlineSize, Ink, TextAnchor::MiddleLeft, 20.0f);
    // The balance on the right of the heading, after a coin.
    GameObject& balance = Box(heading, "Balance", {1.0f, 0.5f}, {0.0f, 0.0f}, {120.0f, 44.0f});
    Paint(Box(balance, "Coin", {0.0f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), White, PanelSprites::Coin(), false);
    GameObject& coins = Node(balance, "Coins");
    RectOf(coins).Stretch({38.0f, 0.0f}, {0.0f, 0.0f});
    shop.balanceLabel = Write(coins, "", 28.0f, Ink, TextAnchor::MiddleLeft, 16.0f);
    GameObject& frame = Fill(*modal.card, "Slots", {Margin, Below, Margin, Above});
    const ScrollList list = MakeScrollList(frame);
    list.content->sizeDelta.y = gridHeight;
    shop.scroll = *list.scroll;
    shop.slots = MakeGrid(list.content->GetGameObject(), count, listWidth - ScrollListSides, 1, refs.itemIcons, true);
    for (const Engine::Ref<ItemSlotView>& slot : shop.slots) slot->creature = refs.creature;
    GameObject& notice =
        Box(*modal.card, "Notice", {0.5f, 0.0f}, {0.0f, Margin + ButtonHeight + 8.0f}, {listWidth, 56.0f});
    shop.noticeLabel = Write(notice, "", 20.0f, Accent, TextAnchor::MiddleCenter, SmallestTextSize);
    shop.closeButton = CloseButton(*modal.card);
    shop.openButton = refs.shopButton;
    shop.catalog = catalog;
    shop.shop = refs.shop;
    shop.wallet = refs.wallet;
    shop.inventory = refs.inventory;
    return shop;
}

}  // namespace Tovrelune::UI::Panels
