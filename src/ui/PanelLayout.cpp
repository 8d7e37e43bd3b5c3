// The panels' look and placement: cards, buttons, sliders and slots, and the wiring of each view.
#include "ui/PanelLayout.h"

#include "gameplay/care/ItemCategory.h"
#include "gameplay/services/PromptOrder.h"
#include "gameplay/staging/PortraitPainter.h"
#include "ui/AbsenceRecapView.h"
#include "ui/AdSafeArea.h"
#include "ui/CollectionPanelView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggBlasonView.h"
#include "ui/EggChoiceView.h"
#include "ui/EggCollectionView.h"
#include "ui/EggGlowOutline.h"
#include "ui/EggStoredView.h"
#include "ui/EvolutionMomentView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/FeedPanelView.h"
#include "ui/FormDiscoveryView.h"
#include "ui/GameMenuView.h"
#include "ui/HatchSummaryView.h"
#include "ui/IncubationPanelView.h"
#include "ui/ItemSlotView.h"
#include "ui/LargerTextSetting.h"
#include "ui/LostEggView.h"
#include "ui/NeglectFarewellView.h"
#include "ui/NightPromptView.h"
#include "ui/LandscapeDock.h"
#include "ui/OptionsPanelView.h"
#include "ui/PanelAppear.h"
#include "ui/PanelSprites.h"
#include "ui/RenaissanceView.h"
#include "ui/ShopPanelView.h"
#include "ui/LabelFit.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"
#include "ui/UpdatePromptView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalStack.h"

#include <algorithm>
#include <string>

namespace Tovrelune::UI {

namespace {

using Engine::GameObject;
using Engine::TextAnchor;
using glm::vec2;
using glm::vec4;

// Calm backgrounds, dark ink, one warm accent with white text (contrast above 4.5 : 1).
constexpr vec4 Ink{0.18f, 0.16f, 0.22f, 1.0f};
constexpr vec4 SoftInk{0.40f, 0.37f, 0.44f, 1.0f};
constexpr vec4 Cream{0.99f, 0.97f, 0.93f, 1.0f};
constexpr vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vec4 DimRoom{0.05f, 0.05f, 0.10f, 0.55f};
constexpr vec4 Accent{0.72f, 0.30f, 0.24f, 1.0f};
constexpr vec4 Quiet{0.89f, 0.87f, 0.83f, 1.0f};
constexpr vec4 Night{0.17f, 0.20f, 0.33f, 1.0f};
constexpr vec4 MoonGold{0.99f, 0.88f, 0.58f, 1.0f};
constexpr vec4 Track{0.86f, 0.83f, 0.79f, 1.0f};
constexpr vec4 FireTile{1.0f, 0.87f, 0.80f, 1.0f};
constexpr vec4 IceTile{0.85f, 0.93f, 1.0f, 1.0f};

constexpr float CardWidth = 460.0f;
constexpr float Margin = 24.0f;
constexpr float ButtonHeight = 84.0f;
constexpr float SlotHeight = 88.0f;
constexpr float ShopSlotHeight = 112.0f;  // room for what the item does, on two lines
constexpr float SlotGap = 8.0f;
constexpr float HeadlineSize = 32.0f;
constexpr float BodySize = 24.0f;
constexpr float ButtonTextSize = 26.0f;
// The nest bar's place: below the HUD's top card (laid out for the same 540 × 960 canvas).
constexpr float NestFromTop = 268.0f;
constexpr float NestRowHeight = 84.0f;

Engine::RectTransform& RectOf(GameObject& object) { return object.GetOrAddComponent<Engine::RectTransform>(); }

GameObject& Node(GameObject& parent, const char* name) {
    GameObject& object = parent.GetScene().CreateGameObject(name, &parent);
    RectOf(object);
    return object;
}

// Stretched over the parent, inside these margins (left, bottom, right, top).
GameObject& Fill(GameObject& parent, const char* name, vec4 margins = vec4(0.0f)) {
    GameObject& object = Node(parent, name);
    RectOf(object).Stretch({margins.x, margins.y}, {-margins.z, -margins.w});
    return object;
}

// A fixed-size box hanging from `anchor` of the parent (0..1 on each axis), its same point placed
// at `offset` from there.
GameObject& Box(GameObject& parent, const char* name, vec2 anchor, vec2 offset, vec2 size) {
    GameObject& object = Node(parent, name);
    Engine::RectTransform& rect = RectOf(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return object;
}

// A band across the parent's width (less the margin on each side) hanging from its top.
GameObject& Band(GameObject& parent, const char* name, float fromTop, float height, float sideMargin = Margin) {
    GameObject& object = Node(parent, name);
    Engine::RectTransform& rect = RectOf(object);
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, -fromTop};
    rect.sizeDelta = {-2.0f * sideMargin, height};
    return object;
}

Engine::Image& Paint(GameObject& object, vec4 color, const std::shared_ptr<Engine::Sprite>& sprite = nullptr,
                     bool pointerTarget = true) {
    auto& image = object.AddComponent<Engine::Image>();
    if (sprite) {
        image.SetSprite(sprite);
        if (sprite->HasBorder()) image.SetType(Engine::ImageType::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(pointerTarget);
    return image;
}

// A label that shrinks to its box when its text runs long.
Engine::Text& Write(GameObject& object, const std::string& text, float size, vec4 color, TextAnchor alignment,
                    float minimumSize = 14.0f) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetWrap(true);
    // None of the panels' texts is markup, and a name typed as "<size=90>" must read as typed.
    label.SetRichText(false);
    label.SetRaycastTarget(false);
    auto& fit = object.AddComponent<LabelFit>();
    fit.shrink = LabelFit::Shrink::FontSize;
    fit.maxFontSize = size;
    fit.minFontSize = std::min(minimumSize, size);
    return label;
}

struct ButtonParts {
    Engine::Button* button = nullptr;
    Engine::Text* label = nullptr;
    Engine::Image* background = nullptr;
};

ButtonParts MakeButton(GameObject& object, const std::string& caption, bool primary, float textSize = ButtonTextSize) {
    ButtonParts parts;
    parts.background = &Paint(object, primary ? Accent : Quiet, PanelSprites::Card());
    parts.button = &object.AddComponent<Engine::Button>();
    parts.button->targetGraphic = *parts.background;
    parts.label = &Write(Fill(object, "Label", {14.0f, 6.0f, 14.0f, 6.0f}), caption, textSize, primary ? White : Ink,
                         TextAnchor::MiddleCenter);
    return parts;
}

// Two buttons stacked at the foot of a card, the accented one above the quiet one.
struct FootButtons {
    ButtonParts upper;
    ButtonParts lower;
};

FootButtons MakeFootButtons(GameObject& card, float width, const char* upperName, const std::string& upperCaption,
                            const char* lowerName, const std::string& lowerCaption) {
    FootButtons made;
    made.upper = MakeButton(Box(card, upperName, {0.5f, 0.0f}, {0.0f, Margin + ButtonHeight + 16.0f}, {width, ButtonHeight}),
                            upperCaption, true);
    made.lower = MakeButton(Box(card, lowerName, {0.5f, 0.0f}, {0.0f, Margin}, {width, ButtonHeight}), lowerCaption, false);
    return made;
}

// A modal panel: the view's object over the whole canvas, its panel (hidden and shown by the view)
// with the dimmed room and a card in the middle that the entrance grows.
struct Modal {
    GameObject* view = nullptr;
    GameObject* panel = nullptr;
    GameObject* card = nullptr;
};

Modal MakeModal(GameObject& root, const char* name, vec2 cardSize, vec4 dim = DimRoom) {
    Modal modal;
    modal.view = &Fill(root, name);
    modal.panel = &Fill(*modal.view, "Panel");
    modal.panel->AddComponent<Engine::FadeGroup>();
    Paint(Fill(*modal.panel, "Dim"), dim);  // takes the taps meant for the room below
    modal.card = &Box(*modal.panel, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    Paint(*modal.card, Cream, PanelSprites::Card());
    auto& appear = modal.panel->AddComponent<PanelAppear>();
    appear.card = RectOf(*modal.card);
    return modal;
}

Engine::Text& Headline(GameObject& card, const std::string& text, float fromTop = Margin) {
    return Write(Band(card, "Headline", fromTop, 44.0f), text, HeadlineSize, Ink, TextAnchor::MiddleCenter, 20.0f);
}

// A row of the nest: a card that takes the finger anywhere on it, its caption at the top and a
// whole-numbered slider (thin track, fill, round handle) below.
Engine::Slider& MakeSliderRow(GameObject& row, vec4 fillColor, Engine::Ref<Engine::Text>& caption) {
    Paint(row, Cream, PanelSprites::Card());
    caption = Write(Band(row, "Caption", 8.0f, 28.0f, 18.0f), "", 21.0f, Ink, TextAnchor::MiddleLeft);
    GameObject& lower = Node(row, "Lower");
    RectOf(lower).Stretch({0.0f, 0.0f}, {0.0f, -36.0f});
    GameObject& track = Node(lower, "Track");
    RectOf(track).anchorMin = {0.0f, 0.5f};
    RectOf(track).anchorMax = {1.0f, 0.5f};
    RectOf(track).sizeDelta = {-36.0f, 14.0f};
    Paint(track, Track, PanelSprites::Card(), false);
    GameObject& area = Fill(lower, "Slide Area", {40.0f, 0.0f, 40.0f, 0.0f});
    GameObject& fill = Box(area, "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 14.0f});
    RectOf(fill).pivot = {0.0f, 0.5f};
    Paint(fill, fillColor, PanelSprites::Card(), false);
    GameObject& handle = Box(area, "Handle", {0.0f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    RectOf(handle).pivot = {0.5f, 0.5f};
    auto& knob = Paint(handle, White, PanelSprites::Disc(), false);
    auto& slider = row.AddComponent<Engine::Slider>();
    slider.fillRect = RectOf(fill);
    slider.handleRect = RectOf(handle);
    slider.targetGraphic = knob;
    // The handle in a deeper shade of the fill, so it stands out on the cream card.
    knob.SetColor({fillColor.r * 0.78f, fillColor.g * 0.78f, fillColor.b * 0.78f, 1.0f});
    return slider;
}

// One tile of the bag or the shop: the picture (when the game has item pictures), the name, and
// the count, or the price after a small coin.
ItemSlotView& MakeSlot(GameObject& parent, const std::string& name, vec2 position, vec2 size,
                       const std::shared_ptr<const ItemIconSet>& icons, bool withCoin) {
    // A shop tile says what the item does between its name and its price.
    const bool withEffects = withCoin;
    const float nameBottom = withEffects ? size.y - 36.0f : 36.0f;
    GameObject& tile = Box(parent, name.c_str(), {0.0f, 1.0f}, position, size);
    auto& slot = tile.AddComponent<ItemSlotView>();
    auto& background = Paint(tile, White, PanelSprites::Card());
    auto& button = tile.AddComponent<Engine::Button>();
    button.targetGraphic = background;
    const float textLeft = icons ? 70.0f : 18.0f;
    if (icons) {
        GameObject& icon = Box(tile, "Icon", {0.0f, 0.5f}, {10.0f, 0.0f}, {52.0f, 52.0f});
        RectOf(icon).pivot = {0.0f, 0.5f};
        auto& picture = Paint(icon, White, nullptr, false);
        picture.SetPreserveAspect(true);
        picture.SetEnabled(false);
        slot.icon = picture;
        slot.icons = icons;
    }
    GameObject& nameBox = Node(tile, "Name");
    RectOf(nameBox).Stretch({textLeft, nameBottom}, {-8.0f, -4.0f});
    float detailLeft = textLeft;
    if (withCoin) {
        GameObject& coin = Box(tile, "Coin", {0.0f, 0.0f}, {textLeft, 7.0f}, {24.0f, 24.0f});
        slot.coinIcon = Paint(coin, White, PanelSprites::Coin(), false);
        detailLeft += 30.0f;
    }
    GameObject& detailBox = Node(tile, "Detail");
    RectOf(detailBox).Stretch({detailLeft, 4.0f}, {-8.0f, -(size.y - 34.0f)});
    slot.button = button;
    slot.background = background;
    slot.nameLabel = Write(nameBox, "", 20.0f, Ink, TextAnchor::MiddleLeft, 13.0f);
    slot.detailLabel = Write(detailBox, "", 20.0f, Ink, TextAnchor::MiddleLeft, 13.0f);
    if (withEffects) {
        GameObject& effects = Node(tile, "Effects");
        RectOf(effects).Stretch({textLeft, 32.0f}, {-8.0f, -(size.y - nameBottom)});
        Engine::Text& label = Write(effects, "", 16.0f, SoftInk, TextAnchor::MiddleLeft, 12.0f);
        label.SetWrap(true);
        slot.effectLabel = label;
    }
    tile.SetActive(false);
    return slot;
}

// Tiles in two columns from the top of `area`, row after row.
std::vector<Engine::Ref<ItemSlotView>> MakeGrid(GameObject& area, int count, float width,
                                                const std::shared_ptr<const ItemIconSet>& icons, bool withCoin) {
    const float height = withCoin ? ShopSlotHeight : SlotHeight;
    std::vector<Engine::Ref<ItemSlotView>> slots;
    const float tileWidth = (width - SlotGap) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 2) * (tileWidth + SlotGap);
        const float y = -static_cast<float>(i / 2) * (height + SlotGap);
        slots.emplace_back(
            MakeSlot(area, "Slot" + std::to_string(i), {x, y}, {tileWidth, height}, icons, withCoin));
    }
    return slots;
}

float GridHeight(int count, float slotHeight = SlotHeight) {
    const int rows = (count + 1) / 2;
    return static_cast<float>(rows) * slotHeight + static_cast<float>(std::max(rows - 1, 0)) * SlotGap;
}

int CountItems(const Gameplay::ShopCatalog* catalog) {
    if (catalog == nullptr) return 0;
    return static_cast<int>(
        std::count_if(catalog->items.begin(), catalog->items.end(), [](const auto& item) { return item != nullptr; }));
}

IncubationPanelView& BuildNest(GameObject& root, const PanelReferences& refs) {
    GameObject& view = Fill(root, "IncubationPanelView");
    auto& nest = view.AddComponent<IncubationPanelView>();
    // Under the HUD's top card and above the egg, which sits low in the room.
    GameObject& bar = Box(view, "Bar", {0.5f, 1.0f}, {0.0f, -NestFromTop}, {500.0f, 2.0f * NestRowHeight + 8.0f});
    bar.AddComponent<Engine::FadeGroup>();
    bar.AddComponent<PanelAppear>();
    // Beside the room on a landscape screen, under the HUD's card in its left column.
    bar.AddComponent<LandscapeDock>().landscapeOffset = {12.0f, -NestFromTop};
    nest.panel = bar;
    nest.creature = refs.creature;
    nest.save = refs.save;
    const vec2 rowSize{360.0f, NestRowHeight};
    nest.warmthSlider = MakeSliderRow(Box(bar, "Warmth", {0.0f, 1.0f}, {0.0f, 0.0f}, rowSize),
                                      {0.93f, 0.55f, 0.38f, 1.0f}, nest.warmthLabel);
    nest.humiditySlider = MakeSliderRow(Box(bar, "Humidity", {0.0f, 1.0f}, {0.0f, -(NestRowHeight + 8.0f)}, rowSize),
                                        {0.42f, 0.68f, 0.90f, 1.0f}, nest.humidityLabel);
    ButtonParts confirm = MakeButton(
        Box(bar, "Confirm", {1.0f, 1.0f}, {0.0f, 0.0f}, {132.0f, 2.0f * NestRowHeight + 8.0f}), "", true, 24.0f);
    nest.confirmButton = *confirm.button;
    nest.confirmLabel = *confirm.label;
    // Once the nest is fixed, only its reading is left: a smaller card that hides less of the room.
    GameObject& reading = Box(bar, "Reading", {0.5f, 1.0f}, {0.0f, 0.0f}, {500.0f, 112.0f});
    Paint(reading, Cream, PanelSprites::Card(), false);
    nest.stateLabel = Write(reading, "", 22.0f, Ink, TextAnchor::MiddleCenter);
    reading.SetActive(false);
    return nest;
}

// The most items of one kind the catalogue holds: the bag lists one kind at a time.
int CountLargestKind(const Gameplay::ShopCatalog* catalog) {
    if (catalog == nullptr) return 0;
    int largest = 0;
    for (const auto kind : {Gameplay::ItemCategory::Food, Gameplay::ItemCategory::Care, Gameplay::ItemCategory::Toy}) {
        largest = std::max(largest, static_cast<int>(std::count_if(catalog->items.begin(), catalog->items.end(),
                                                                   [kind](const auto& item) { return item && item->category == kind; })));
    }
    return largest;
}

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
    auto& bag = modal.view->AddComponent<FeedPanelView>();
    bag.panel = *modal.panel;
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
        RectOf(place).pivot = {0.0f, 0.5f};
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
    bag.slots = MakeGrid(grid, count, gridWidth, refs.itemIcons, false);
    GameObject& empty = Band(*modal.card, "Empty", gridTop, gridHeight * 0.5f - 8.0f);
    bag.emptyBagText = "Ton sac est vide.\nLa boutique vend de quoi manger.";
    bag.emptyLabel = Write(empty, bag.emptyBagText, BodySize, SoftInk, TextAnchor::MiddleCenter);
    ButtonParts toShop = MakeButton(Box(grid, "ToShop", {0.5f, 0.0f}, {0.0f, 8.0f}, {300.0f, ButtonHeight}),
                                    "Aller à la boutique", true);
    bag.shopButton = *toShop.button;
    ButtonParts close =
        MakeButton(Box(*modal.card, "Close", {0.5f, 0.0f}, {0.0f, Margin}, {240.0f, ButtonHeight}), "Fermer", false);
    bag.closeButton = *close.button;
    bag.openButton = refs.bagButton;
    bag.feed = refs.feed;
    bag.inventory = refs.inventory;
    bag.creature = refs.creature;
    return bag;
}

ShopPanelView& BuildShop(GameObject& root, const PanelReferences& refs,
                         const std::shared_ptr<const Gameplay::ShopCatalog>& catalog) {
    const int count = std::clamp(CountItems(catalog.get()), 1, PanelLayout::MaximumShopSlots);
    const float gridWidth = CardWidth + 40.0f - 2.0f * Margin;
    const float gridHeight = GridHeight(count, ShopSlotHeight);
    const float height = Margin + 44.0f + 16.0f + gridHeight + 8.0f + 56.0f + 8.0f + ButtonHeight + Margin;
    Modal modal = MakeModal(root, "ShopPanelView", {CardWidth + 40.0f, height});
    auto& shop = modal.view->AddComponent<ShopPanelView>();
    shop.panel = *modal.panel;
    GameObject& heading = Band(*modal.card, "Headline", Margin, 44.0f);
    Write(heading, "Boutique", HeadlineSize, Ink, TextAnchor::MiddleLeft, 20.0f);
    // The balance on the right of the heading, after a coin.
    GameObject& balance = Box(heading, "Balance", {1.0f, 0.5f}, {0.0f, 0.0f}, {120.0f, 44.0f});
    Paint(Box(balance, "Coin", {0.0f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), White, PanelSprites::Coin(), false);
    GameObject& coins = Node(balance, "Coins");
    RectOf(coins).Stretch({38.0f, 0.0f}, {0.0f, 0.0f});
    shop.balanceLabel = Write(coins, "", 28.0f, Ink, TextAnchor::MiddleLeft, 16.0f);
    GameObject& grid = Band(*modal.card, "Slots", Margin + 60.0f, gridHeight);
    shop.slots = MakeGrid(grid, count, gridWidth, refs.itemIcons, true);
    for (const Engine::Ref<ItemSlotView>& slot : shop.slots) slot->creature = refs.creature;
    GameObject& notice = Band(*modal.card, "Notice", Margin + 60.0f + gridHeight + 8.0f, 56.0f);
    shop.noticeLabel = Write(notice, "", 20.0f, Accent, TextAnchor::MiddleCenter, 13.0f);
    ButtonParts close =
        MakeButton(Box(*modal.card, "Close", {0.5f, 0.0f}, {0.0f, Margin}, {240.0f, ButtonHeight}), "Fermer", false);
    shop.closeButton = *close.button;
    shop.openButton = refs.shopButton;
    shop.catalog = catalog;
    shop.shop = refs.shop;
    shop.wallet = refs.wallet;
    shop.inventory = refs.inventory;
    return shop;
}

NightPromptView& BuildNightPrompt(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "NightPromptView", {CardWidth - 40.0f, 320.0f});
    auto& night = modal.view->AddComponent<NightPromptView>();
    night.root = *modal.panel;
    night.sleep = refs.sleep;
    Headline(*modal.card, "L’heure du coucher");
    const FootButtons buttons =
        MakeFootButtons(*modal.card, 360.0f, "Story", "Raconter une histoire", "Cancel", "Pas maintenant");
    night.storyButton = *buttons.upper.button;
    night.cancelButton = *buttons.lower.button;
    return night;
}

AbsenceRecapView& BuildRecap(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "AbsenceRecapView", {CardWidth, 600.0f});
    auto& recap = modal.view->AddComponent<AbsenceRecapView>();
    recap.panel = *modal.panel;
    recap.bootstrap = refs.bootstrap;
    recap.creature = refs.creature;
    recap.headlineLabel = Headline(*modal.card, "");
    recap.bodyLabel =
        Write(Band(*modal.card, "Body", Margin + 60.0f, 140.0f), "", BodySize, Ink, TextAnchor::UpperLeft);
    recap.detailLabel =
        Write(Band(*modal.card, "Detail", Margin + 210.0f, 240.0f), "", 22.0f, SoftInk, TextAnchor::UpperLeft);
    ButtonParts dismiss =
        MakeButton(Box(*modal.card, "Dismiss", {0.5f, 0.0f}, {0.0f, Margin}, {280.0f, ButtonHeight}), "", true);
    recap.dismissButton = *dismiss.button;
    recap.dismissLabel = *dismiss.label;
    return recap;
}

EvolutionPromptView& BuildEvolutionPrompt(GameObject& root) {
    Modal modal = MakeModal(root, "EvolutionPromptView", {CardWidth, 560.0f});
    auto& prompt = modal.view->AddComponent<EvolutionPromptView>();
    prompt.panel = *modal.panel;
    prompt.headlineLabel = Headline(*modal.card, "");
    prompt.bodyLabel =
        Write(Band(*modal.card, "Body", Margin + 60.0f, 220.0f), "", BodySize, Ink, TextAnchor::UpperLeft);
    const FootButtons buttons =
        MakeFootButtons(*modal.card, CardWidth - 2.0f * Margin, "Accept", "", "Decline", "");
    prompt.acceptButton = *buttons.upper.button;
    prompt.acceptLabel = *buttons.upper.label;
    prompt.declineButton = *buttons.lower.button;
    prompt.declineLabel = *buttons.lower.label;
    return prompt;
}

// No dim and no taps taken: the room stays in full view for the burst, and the name's card covers
// the gauges for its few seconds, clear of the creature and of what it says.
EvolutionMomentView& BuildMoment(GameObject& root, const PanelReferences& refs) {
    GameObject& view = Fill(root, "EvolutionMomentView");
    GameObject& panel = Fill(view, "Panel");
    auto& moment = view.AddComponent<EvolutionMomentView>();
    moment.panel = panel;
    moment.ceremony = refs.ceremony;
    moment.anchor = refs.creatureRoot;
    GameObject& burst = Box(panel, "Burst", {0.0f, 0.0f}, {0.0f, 0.0f}, {moment.burstSize, moment.burstSize});
    Paint(burst, {1.0f, 0.9f, 0.55f, 1.0f}, PanelSprites::Burst(), false);
    moment.burst = *burst.GetComponent<Engine::Image>();
    GameObject& card = Box(panel, "Card", {0.5f, 0.86f}, {0.0f, 0.0f}, {CardWidth - 60.0f, 120.0f});
    Paint(card, Cream, PanelSprites::Card(), false);
    moment.card = card.AddComponent<Engine::FadeGroup>();
    moment.headlineLabel = Write(Band(card, "Headline", 10.0f, 32.0f), "", 24.0f, Accent, TextAnchor::MiddleCenter);
    moment.nameLabel = Write(Band(card, "Name", 44.0f, 62.0f), "", 46.0f, Ink, TextAnchor::MiddleCenter, 24.0f);
    return moment;
}

LostEggView& BuildLostEgg(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "LostEggView", {CardWidth, 500.0f});
    auto& lost = modal.view->AddComponent<LostEggView>();
    lost.panel = *modal.panel;
    lost.creature = refs.creature;
    lost.bootstrap = refs.bootstrap;
    lost.headlineLabel = Headline(*modal.card, "");
    lost.bodyLabel = Write(Band(*modal.card, "Body", Margin + 60.0f, 280.0f), "", 22.0f, Ink, TextAnchor::UpperLeft);
    ButtonParts accept =
        MakeButton(Box(*modal.card, "Accept", {0.5f, 0.0f}, {0.0f, Margin}, {300.0f, ButtonHeight}), "", true);
    lost.acceptButton = *accept.button;
    lost.acceptLabel = *accept.label;
    return lost;
}

// The end of a life lost to neglect: the rescue offer with the way to let go, then the farewell
// with its new egg, in the same card.
NeglectFarewellView& BuildNeglectFarewell(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "NeglectFarewellView", {CardWidth, 560.0f});
    auto& view = modal.view->AddComponent<NeglectFarewellView>();
    view.panel = *modal.panel;
    view.creature = refs.creature;
    view.bootstrap = refs.bootstrap;
    view.rescue = refs.rescue;
    view.headlineLabel = Headline(*modal.card, "");
    view.bodyLabel = Write(Band(*modal.card, "Body", Margin + 60.0f, 250.0f), "", 22.0f, Ink, TextAnchor::UpperLeft);
    const float wide = CardWidth - 2.0f * Margin;
    const FootButtons offer = MakeFootButtons(*modal.card, wide, "Rescue", "", "LetGo", "");
    view.rescueButton = *offer.upper.button;
    view.rescueLabel = *offer.upper.label;
    view.letGoButton = *offer.lower.button;
    view.letGoLabel = *offer.lower.label;
    ButtonParts newEgg =
        MakeButton(Box(*modal.card, "NewEgg", {0.5f, 0.0f}, {0.0f, Margin}, {300.0f, ButtonHeight}), "", true);
    view.newEggButton = *newEgg.button;
    view.newEggLabel = *newEgg.label;
    newEgg.button->GetGameObject().SetActive(false);
    return view;
}

CreatureNamingPrompt& BuildNaming(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "NamingPrompt", {CardWidth, 340.0f});
    auto& naming = modal.view->AddComponent<CreatureNamingPrompt>();
    naming.panel = *modal.panel;
    naming.creature = refs.creature;
    naming.save = refs.save;
    naming.hatchSummary = refs.hatchSummary;
    Headline(*modal.card, "Choisis son nom");
    GameObject& box = Band(*modal.card, "Field", Margin + 70.0f, 80.0f);
    Paint(box, White, PanelSprites::Card());
    auto& field = box.AddComponent<Engine::InputField>();
    field.characterLimit = 16;  // the name has to fit the status line and every text that uses it
    GameObject& typed = Fill(box, "Text", {20.0f, 4.0f, 20.0f, 4.0f});
    field.textComponent = Write(typed, "", 30.0f, Ink, TextAnchor::MiddleLeft, 18.0f);
    GameObject& hint = Fill(box, "Placeholder", {20.0f, 4.0f, 20.0f, 4.0f});
    field.placeholder = Write(hint, "Son nom", 30.0f, SoftInk, TextAnchor::MiddleLeft, 18.0f);
    ButtonParts confirm = MakeButton(Box(*modal.card, "Confirm", {0.5f, 0.0f}, {0.0f, Margin}, {280.0f, ButtonHeight}),
                                     "C’est son nom", true);
    naming.field = field;
    naming.confirmButton = *confirm.button;
    return naming;
}

TutorialView& BuildTutorial(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "TutorialView", {CardWidth, 500.0f});
    auto& tutorial = modal.view->AddComponent<TutorialView>();
    tutorial.panel = *modal.panel;
    tutorial.bootstrap = refs.bootstrap;
    tutorial.save = refs.save;
    tutorial.creature = refs.creature;
    tutorial.discovery = refs.discovery;
    if (!refs.hudButtons.empty()) {
        for (TutorialView::Card& card : tutorial.cards) {
            if (card.title == TutorialView::DefaultCards()[2].title) card = TutorialView::ButtonsCard(refs.hudButtons);
        }
    }
    tutorial.progressLabel = Write(Box(*modal.card, "Progress", {1.0f, 1.0f}, {-Margin, -Margin}, {90.0f, 30.0f}), "",
                                   20.0f, SoftInk, TextAnchor::MiddleRight);
    tutorial.titleLabel = Write(Band(*modal.card, "Title", Margin + 30.0f, 44.0f), "", HeadlineSize, Ink,
                                TextAnchor::MiddleCenter, 20.0f);
    tutorial.bodyLabel =
        Write(Band(*modal.card, "Body", Margin + 96.0f, 240.0f), "", BodySize, Ink, TextAnchor::UpperLeft);
    ButtonParts skip =
        MakeButton(Box(*modal.card, "Skip", {0.0f, 0.0f}, {Margin, Margin}, {160.0f, ButtonHeight}), "Passer", false);
    ButtonParts next =
        MakeButton(Box(*modal.card, "Next", {1.0f, 0.0f}, {-Margin, Margin}, {230.0f, ButtonHeight}), "", true);
    tutorial.skipButton = *skip.button;
    tutorial.nextButton = *next.button;
    tutorial.nextLabel = *next.label;
    return tutorial;
}

EggChoiceView& BuildEggChoice(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "EggChoiceView", {CardWidth + 20.0f, 500.0f});
    auto& choice = modal.view->AddComponent<EggChoiceView>();
    choice.panel = *modal.panel;
    choice.bootstrap = refs.bootstrap;
    choice.visuals = refs.visuals;
    choice.stored = refs.storedEgg;
    choice.eggCollection = refs.eggCollection;
    choice.headlineLabel = Headline(*modal.card, "");
    const auto egg = [&](const char* name, float x, vec4 tile, Engine::Ref<Engine::Button>& button,
                         Engine::Ref<Engine::Image>& icon, Engine::Ref<Engine::Text>& label) {
        GameObject& object = Box(*modal.card, name, {0.5f, 0.0f}, {x, Margin}, {200.0f, 380.0f});
        auto& background = Paint(object, tile, PanelSprites::Card());
        auto& pressable = object.AddComponent<Engine::Button>();
        pressable.targetGraphic = background;
        GameObject& picture = Box(object, "Icon", {0.5f, 1.0f}, {0.0f, -20.0f}, {160.0f, 220.0f});
        auto& image = Paint(picture, White, nullptr, false);
        image.SetPreserveAspect(true);
        image.SetEnabled(false);
        GameObject& caption = Node(object, "Label");
        RectOf(caption).Stretch({12.0f, 16.0f}, {-12.0f, -260.0f});
        button = pressable;
        icon = image;
        label = Write(caption, "", 26.0f, Ink, TextAnchor::MiddleCenter, 16.0f);
    };
    egg("Fire", -110.0f, FireTile, choice.fireButton, choice.fireIcon, choice.fireLabel);
    egg("Ice", 110.0f, IceTile, choice.iceButton, choice.iceIcon, choice.iceLabel);
    return choice;
}

TitleScreenView& BuildTitle(GameObject& root, const PanelReferences& refs) {
    GameObject& view = Fill(root, "TitleScreenView");
    auto& title = view.AddComponent<TitleScreenView>();
    // The game's first sight: the room itself at dusk, under a night ribbon with the moon and the
    // game's name at the top and the buttons on a ribbon at the bottom. The veil takes every tap.
    GameObject& veil = Fill(view, "Veil");
    Paint(veil, {Night.r, Night.g, Night.b, 0.22f});
    title.panel = veil;

    GameObject& head = Box(veil, "Head", {0.5f, 1.0f}, {0.0f, -20.0f}, {500.0f, 236.0f});
    Paint(head, Night, PanelSprites::Card(), false);
    // A crescent: a pale gold disc with a disc of the night's colour over most of it.
    GameObject& moon = Box(head, "Moon", {0.5f, 1.0f}, {0.0f, -16.0f}, {64.0f, 64.0f});
    Paint(moon, MoonGold, PanelSprites::Disc(), false);
    Paint(Box(moon, "Shade", {0.5f, 0.5f}, {17.0f, 9.0f}, {54.0f, 54.0f}), Night, PanelSprites::Disc(), false);
    const struct {
        const char* name;
        vec2 at;
        float size;
    } stars[] = {{"StarLeft", {-150.0f, -40.0f}, 22.0f}, {"StarRight", {142.0f, -28.0f}, 16.0f},
                 {"StarFar", {196.0f, -70.0f}, 12.0f}, {"StarNear", {-204.0f, -86.0f}, 14.0f}};
    for (const auto& star : stars) {
        Write(Box(head, star.name, {0.5f, 1.0f}, star.at, {30.0f, 30.0f}), "★", star.size, {MoonGold.r, MoonGold.g, MoonGold.b, 0.85f},
              TextAnchor::MiddleCenter, star.size);
    }
    // The name over a soft shadow of itself.
    Write(Box(head, "NameShadow", {0.5f, 1.0f}, {3.0f, -87.0f}, {480.0f, 96.0f}), "Tovrelune", 68.0f,
          {0.05f, 0.06f, 0.12f, 0.7f}, TextAnchor::MiddleCenter, 32.0f);
    Write(Box(head, "Name", {0.5f, 1.0f}, {0.0f, -84.0f}, {480.0f, 96.0f}), "Tovrelune", 68.0f, Cream,
          TextAnchor::MiddleCenter, 32.0f);
    Write(Box(head, "Tagline", {0.5f, 1.0f}, {0.0f, -182.0f}, {460.0f, 36.0f}), "Une petite créature à choyer, jour après jour",
          20.0f, {0.90f, 0.88f, 0.95f, 1.0f}, TextAnchor::MiddleCenter, 13.0f);

    Paint(Box(veil, "Foot", {0.5f, 0.0f}, {0.0f, 10.0f}, {524.0f, 120.0f}), {Night.r, Night.g, Night.b, 0.9f},
          PanelSprites::Card(), false);
    ButtonParts play = MakeButton(Box(veil, "Play", {0.5f, 0.0f}, {-110.0f, 22.0f}, {280.0f, 96.0f}),
                                  "Jouer", true, 34.0f);
    title.playButton = *play.button;
    // The options panel is always built (below, when no other is given): its button sits beside Play.
    GameObject& optionsObject = Box(veil, "Options", {0.5f, 0.0f}, {150.0f, 34.0f}, {200.0f, ButtonHeight});
    ButtonParts options = MakeButton(optionsObject, "Options", false);
    title.optionsButton = *options.button;
    GameObject& checking = Box(veil, "Checking", {0.5f, 0.0f}, {0.0f, 140.0f}, {440.0f, 40.0f});
    title.checkingLabel = Write(checking, "Recherche d’une mise à jour…", 22.0f, Cream, TextAnchor::MiddleCenter);
    checking.SetActive(false);
    title.updateChecking = refs.updateChecking;
    return title;
}

// ---- The end of a life, the collections, the discoveries and the options ------------------------

constexpr vec4 Gold{0.98f, 0.78f, 0.25f, 1.0f};
constexpr vec4 HaloWhite{1.0f, 1.0f, 1.0f, 0.35f};

// A white silhouette of a lineage's egg, painted from its model with a flat white material: the
// glow's gradient shows through it unchanged.
std::shared_ptr<Engine::Sprite> EggSilhouette(const Gameplay::CreatureVisualTable* visuals,
                                              Core::Creature::Lineage lineage) {
    const Gameplay::CreatureVisualEntry* entry =
        visuals ? visuals->Resolve(Core::Creature::EvolutionStage::Egg, "", lineage) : nullptr;
    if (entry == nullptr || !entry->prefab) return nullptr;
    Gameplay::PortraitOptions options;
    options.size = 128;
    options.supersample = 2;
    options.materialOverride = std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit, "eggSilhouette");
    options.materialOverride->SetColor(White);
    return Gameplay::PortraitPainter::PaintSprite(*entry->prefab, options);
}

// The pedigree display: the silhouette with its glow behind the egg's portrait, the rank's name
// and the honours beside them.
EggBlasonView& BuildBlason(GameObject& parent, vec2 size, const PanelReferences& refs) {
    GameObject& window = Band(parent, "Blason", Margin + 60.0f, size.y);
    Paint(window, {1.0f, 0.99f, 0.96f, 1.0f}, PanelSprites::Card(), false);
    auto& blason = window.AddComponent<EggBlasonView>();
    GameObject& silhouette = Box(window, "Glow", {0.0f, 0.5f}, {36.0f, 0.0f}, {120.0f, 150.0f});
    RectOf(silhouette).pivot = {0.0f, 0.5f};
    auto& shape = Paint(silhouette, White, nullptr, false);
    shape.SetPreserveAspect(true);
    shape.SetEnabled(false);
    auto& glow = silhouette.AddComponent<EggGlowOutline>();
    glow.SetEnabled(false);
    GameObject& portrait = Box(window, "Egg", {0.0f, 0.5f}, {36.0f, 0.0f}, {120.0f, 150.0f});
    RectOf(portrait).pivot = {0.0f, 0.5f};
    auto& egg = Paint(portrait, White, nullptr, false);
    egg.SetPreserveAspect(true);
    egg.SetEnabled(false);
    GameObject& rarity = Node(window, "Rarity");
    RectOf(rarity).Stretch({190.0f, size.y - 56.0f}, {-16.0f, -12.0f});
    GameObject& honours = Node(window, "Honours");
    RectOf(honours).Stretch({190.0f, 14.0f}, {-16.0f, -60.0f});
    blason.eggIcon = egg;
    blason.glowIcon = shape;
    blason.glow = glow;
    blason.rarityLabel = Write(rarity, "", 28.0f, Ink, TextAnchor::MiddleLeft, 18.0f);
    blason.honoursLabel = Write(honours, "", 21.0f, SoftInk, TextAnchor::UpperLeft, 13.0f);
    blason.paintSilhouette = [visuals = refs.visuals](Core::Creature::Lineage lineage) {
        return EggSilhouette(visuals.get(), lineage);
    };
    return blason;
}

RenaissanceView& BuildRenaissance(GameObject& root, const PanelReferences& refs) {
    constexpr float BlasonHeight = 220.0f;
    Modal modal = MakeModal(root, "RenaissanceView", {CardWidth + 20.0f, 770.0f});
    auto& view = modal.view->AddComponent<RenaissanceView>();
    view.panel = *modal.panel;
    view.creature = refs.creature;
    view.bootstrap = refs.bootstrap;
    view.visuals = refs.visuals;
    view.headlineLabel = Headline(*modal.card, "");
    view.blason = BuildBlason(*modal.card, {CardWidth, BlasonHeight}, refs);
    const float below = Margin + 60.0f + BlasonHeight + 16.0f;
    view.bodyLabel = Write(Band(*modal.card, "Body", below, 130.0f), "", BodySize, Ink, TextAnchor::UpperLeft);
    view.legacyLabel =
        Write(Band(*modal.card, "Legacy", below + 136.0f, 90.0f), "", 22.0f, SoftInk, TextAnchor::UpperLeft);
    const float wide = CardWidth + 20.0f - 2.0f * Margin;
    const FootButtons buttons = MakeFootButtons(*modal.card, wide, "Accept", "", "Store", "");
    view.acceptButton = *buttons.upper.button;
    view.acceptLabel = *buttons.upper.label;
    view.storeButton = *buttons.lower.button;
    view.storeLabel = *buttons.lower.label;
    return view;
}

HatchSummaryView& BuildHatchSummary(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "HatchSummaryView", {CardWidth, 660.0f});
    auto& view = modal.view->AddComponent<HatchSummaryView>();
    view.panel = *modal.panel;
    view.creature = refs.creature;
    view.bootstrap = refs.bootstrap;
    view.headlineLabel = Headline(*modal.card, "");
    view.bodyLabel =
        Write(Band(*modal.card, "Body", Margin + 56.0f, 100.0f), "", BodySize, Ink, TextAnchor::UpperLeft);
    // Four columns that line up row by row: the same size, spacing and number of lines in each.
    GameObject& table = Band(*modal.card, "Table", Margin + 168.0f, 200.0f);
    Paint(table, {1.0f, 0.99f, 0.96f, 1.0f}, PanelSprites::Card(), false);
    view.tableRoot = table;
    constexpr float Columns[5] = {0.0f, 0.38f, 0.58f, 0.78f, 1.0f};
    const char* headers[4] = {"Trait", "Départ", "Couvée", "Résultat"};
    const char* names[4] = {"Traits", "Inherited", "Brood", "Result"};
    Engine::Ref<Engine::Text>* columns[4] = {&view.traitColumn, &view.inheritedColumn, &view.broodColumn,
                                             &view.resultColumn};
    for (int i = 0; i < 4; ++i) {
        const TextAnchor alignment = i == 0 ? TextAnchor::UpperLeft : TextAnchor::UpperCenter;
        GameObject& header = Node(table, (std::string(names[i]) + "Header").c_str());
        Engine::RectTransform& headerRect = RectOf(header);
        headerRect.anchorMin = {Columns[i], 1.0f};
        headerRect.anchorMax = {Columns[i + 1], 1.0f};
        headerRect.pivot = {0.5f, 1.0f};
        headerRect.anchoredPosition = {0.0f, -10.0f};
        headerRect.sizeDelta = {-16.0f, 30.0f};
        Engine::Text& headerText = Write(header, headers[i], 20.0f, Accent, alignment, 14.0f);
        if (i == 1) view.inheritedHeader = headerText;
        GameObject& column = Node(table, names[i]);
        Engine::RectTransform& rect = RectOf(column);
        rect.anchorMin = {Columns[i], 0.0f};
        rect.anchorMax = {Columns[i + 1], 1.0f};
        rect.SetOffsetMin({8.0f, 8.0f});
        rect.SetOffsetMax({-8.0f, -46.0f});
        auto& text = column.AddComponent<Engine::Text>();
        text.SetFontSize(22.0f);
        text.SetColor(Ink);
        text.SetAlignment(alignment);
        text.SetWrap(false);
        text.SetRichText(false);
        text.SetRaycastTarget(false);
        text.SetLineSpacing(1.15f);
        *columns[i] = text;
    }
    // The columns shrink together, or their lines would no longer line up: the first one fits for all.
    auto& fit = view.traitColumn->GetGameObject().AddComponent<LabelFit>();
    fit.shrink = LabelFit::Shrink::FontSize;
    fit.maxFontSize = 22.0f;
    fit.minFontSize = 14.0f;
    fit.sameSize = {view.inheritedColumn, view.broodColumn, view.resultColumn};
    view.broodLabel =
        Write(Band(*modal.card, "Brooding", Margin + 380.0f, 110.0f), "", 22.0f, SoftInk, TextAnchor::UpperLeft);
    ButtonParts dismiss =
        MakeButton(Box(*modal.card, "Dismiss", {0.5f, 0.0f}, {0.0f, Margin}, {280.0f, ButtonHeight}), "", true);
    view.dismissButton = *dismiss.button;
    view.dismissLabel = *dismiss.label;
    return view;
}

// The discovery card has its own entrance (the pop-in), so it is not a plain modal.
FormDiscoveryView& BuildDiscovery(GameObject& root, const PanelReferences& refs) {
    GameObject& object = Fill(root, "FormDiscoveryView");
    auto& view = object.AddComponent<FormDiscoveryView>();
    GameObject& panel = Fill(object, "Panel");
    auto& group = panel.AddComponent<Engine::FadeGroup>();
    GameObject& scrim = Fill(panel, "Dim");
    auto& dim = Paint(scrim, DimRoom);
    auto& scrimButton = scrim.AddComponent<Engine::Button>();
    scrimButton.targetGraphic = dim;
    GameObject& card = Box(panel, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {CardWidth - 20.0f, 600.0f});
    Paint(card, Cream, PanelSprites::Card());
    view.headlineLabel = Headline(card, "");
    GameObject& halo = Box(card, "Halo", {0.5f, 1.0f}, {0.0f, -84.0f}, {280.0f, 280.0f});
    auto& haloImage = Paint(halo, HaloWhite, PanelSprites::Disc(), false);
    GameObject& portrait = Box(card, "Portrait", {0.5f, 1.0f}, {0.0f, -104.0f}, {240.0f, 240.0f});
    auto& picture = Paint(portrait, White, nullptr, false);
    picture.SetPreserveAspect(true);
    picture.SetEnabled(false);
    view.nameLabel = Write(Band(card, "Name", 380.0f, 48.0f), "", 34.0f, Ink, TextAnchor::MiddleCenter, 20.0f);
    view.progressLabel = Write(Band(card, "Progress", 430.0f, 34.0f), "", 22.0f, SoftInk, TextAnchor::MiddleCenter);
    ButtonParts dismiss =
        MakeButton(Box(card, "Dismiss", {0.5f, 0.0f}, {0.0f, Margin}, {260.0f, ButtonHeight}), "Magnifique\u202f!", true);
    view.panel = panel;
    view.group = group;
    view.card = RectOf(card);
    view.halo = haloImage;
    view.portrait = picture;
    view.dismissButton = *dismiss.button;
    view.scrimButton = scrimButton;
    view.collection = refs.collection;
    view.visuals = refs.visuals;
    return view;
}

// A slot of the album: the portrait on the left, the name and the hint beside it.
CollectionSlotView& BuildAlbumSlot(GameObject& grid, int index, vec2 position, vec2 size) {
    GameObject& tile = Box(grid, ("Slot" + std::to_string(index)).c_str(), {0.0f, 1.0f}, position, size);
    auto& slot = tile.AddComponent<CollectionSlotView>();
    auto& background = Paint(tile, White, PanelSprites::Card(), false);
    GameObject& portrait = Box(tile, "Portrait", {0.0f, 0.5f}, {6.0f, 0.0f}, {84.0f, 84.0f});
    RectOf(portrait).pivot = {0.0f, 0.5f};
    auto& picture = Paint(portrait, White, nullptr, false);
    picture.SetPreserveAspect(true);
    picture.SetEnabled(false);
    GameObject& name = Node(tile, "Name");
    RectOf(name).Stretch({94.0f, size.y - 38.0f}, {-8.0f, -6.0f});
    GameObject& hint = Node(tile, "Hint");
    RectOf(hint).Stretch({94.0f, 6.0f}, {-8.0f, -40.0f});
    slot.portrait = picture;
    slot.background = background;
    slot.nameLabel = Write(name, "", 21.0f, Ink, TextAnchor::MiddleLeft, 14.0f);
    slot.hintLabel = Write(hint, "", 16.0f, SoftInk, TextAnchor::UpperLeft, 11.0f);
    tile.SetActive(false);
    return slot;
}

CollectionPanelView& BuildAlbum(GameObject& root, const PanelReferences& refs) {
    const Core::Creature::EvolutionTable* table = refs.collection ? refs.collection->Table() : nullptr;
    int forms = 0;
    if (table != nullptr) {
        for ([[maybe_unused]] const auto& rule : table->CollectibleForms()) ++forms;
    }
    const int count = std::clamp(forms, 2, PanelLayout::MaximumAlbumSlots);
    const float width = CardWidth + 40.0f;
    const float gridWidth = width - 2.0f * Margin;
    const float tileWidth = (gridWidth - SlotGap) * 0.5f;
    constexpr float TileHeight = 112.0f;
    const int rows = (count + 1) / 2;
    const float gridHeight = static_cast<float>(rows) * (TileHeight + SlotGap) - SlotGap;
    const float height = Margin + 44.0f + 16.0f + gridHeight + 16.0f + ButtonHeight + Margin;
    Modal modal = MakeModal(root, "CollectionPanelView", {width, height});
    auto& view = modal.view->AddComponent<CollectionPanelView>();
    view.panel = *modal.panel;
    GameObject& heading = Band(*modal.card, "Headline", Margin, 44.0f);
    Write(heading, "Album des formes", HeadlineSize, Ink, TextAnchor::MiddleLeft, 20.0f);
    view.progressLabel = Write(Box(heading, "Progress", {1.0f, 0.5f}, {0.0f, 0.0f}, {110.0f, 44.0f}), "", 26.0f,
                               Accent, TextAnchor::MiddleRight, 16.0f);
    GameObject& grid = Band(*modal.card, "Slots", Margin + 60.0f, gridHeight);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 2) * (tileWidth + SlotGap);
        const float y = -static_cast<float>(i / 2) * (TileHeight + SlotGap);
        view.slots.emplace_back(BuildAlbumSlot(grid, i, {x, y}, {tileWidth, TileHeight}));
    }
    ButtonParts close =
        MakeButton(Box(*modal.card, "Close", {0.5f, 0.0f}, {0.0f, Margin}, {240.0f, ButtonHeight}), "Fermer", false);
    view.closeButton = *close.button;
    view.collection = refs.collection;
    view.visuals = refs.visuals;
    return view;
}

// Tall enough for whose egg it is above its honours; the list shows two and a half of them.
constexpr float EggSlotHeight = 184.0f;

// A stored egg's row: the egg in a frame of its rank's colour, its rank and honours, and a button
// that puts it to brood.
EggSlotView& BuildEggSlot(Engine::RectTransform& content, int index) {
    GameObject& row = Node(content.GetGameObject(), ("EggSlot_" + std::to_string(index)).c_str());
    RectOf(row).sizeDelta = {0.0f, EggSlotHeight};
    auto& slot = row.AddComponent<EggSlotView>();
    Paint(row, White, PanelSprites::Card(), false);
    GameObject& frame = Box(row, "Frame", {0.0f, 0.5f}, {10.0f, 0.0f}, {96.0f, 96.0f});
    RectOf(frame).pivot = {0.0f, 0.5f};
    auto& border = Paint(frame, White, PanelSprites::Card(), false);
    GameObject& icon = Box(frame, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    auto& picture = Paint(icon, White, nullptr, false);
    picture.SetPreserveAspect(true);
    picture.SetEnabled(false);
    GameObject& rarity = Node(row, "Rarity");
    RectOf(rarity).Stretch({118.0f, EggSlotHeight - 40.0f}, {-140.0f, -8.0f});
    GameObject& honours = Node(row, "Honours");
    RectOf(honours).Stretch({118.0f, 8.0f}, {-140.0f, -44.0f});
    ButtonParts pick = MakeButton(Box(row, "Pick", {1.0f, 0.5f}, {-10.0f, 0.0f}, {124.0f, PanelLayout::MinimumTouchSize}),
                                  "Couver", true, 22.0f);
    RectOf(pick.button->GetGameObject()).pivot = {1.0f, 0.5f};
    slot.icon = picture;
    slot.frame = border;
    slot.rarityLabel = Write(rarity, "", 20.0f, Ink, TextAnchor::MiddleLeft, 13.0f);
    slot.honoursLabel = Write(honours, "", 18.0f, SoftInk, TextAnchor::UpperLeft, 12.0f);
    slot.pickButton = *pick.button;
    row.SetActive(false);
    return slot;
}

EggCollectionView& BuildEggCollection(GameObject& root, const PanelReferences& refs) {
    const float width = CardWidth + 20.0f;
    constexpr float ListHeight = 2.5f * EggSlotHeight + 2.0f * SlotGap + 40.0f;
    constexpr float NoteHeight = 60.0f;
    const float height = Margin + 44.0f + 16.0f + ListHeight + 8.0f + NoteHeight + 8.0f + ButtonHeight + Margin;
    Modal modal = MakeModal(root, "EggCollectionView", {width, height});
    auto& view = modal.view->AddComponent<EggCollectionView>();
    view.panel = *modal.panel;
    view.bootstrap = refs.bootstrap;
    view.creature = refs.creature;
    view.headlineLabel = Headline(*modal.card, "");
    GameObject& frame = Band(*modal.card, "Scroll", Margin + 60.0f, ListHeight);
    Paint(frame, {0.95f, 0.93f, 0.89f, 1.0f}, PanelSprites::Card());  // takes the drag anywhere on the list
    auto& scroll = frame.AddComponent<Engine::ScrollFrame>();
    GameObject& viewport = Fill(frame, "Viewport", {8.0f, 8.0f, 22.0f, 8.0f});
    GameObject& content = Node(viewport, "Content");
    Engine::RectTransform& contentRect = RectOf(content);
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.sizeDelta = {0.0f, 0.0f};
    content.AddComponent<Engine::VerticalStack>().spacing = SlotGap;
    GameObject& bar = Box(frame, "Indicator", {1.0f, 0.0f}, {-6.0f, 8.0f}, {8.0f, 40.0f});
    Engine::RectTransform& barRect = RectOf(bar);
    barRect.anchorMin = {1.0f, 0.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {1.0f, 0.5f};
    Paint(bar, SoftInk, PanelSprites::Card());
    scroll.content = contentRect;
    scroll.viewport = RectOf(viewport);
    scroll.indicator = barRect;
    view.scroll = scroll;
    view.content = contentRect;
    view.indicator = barRect;
    for (int i = 0; i < 2; ++i) view.slots.emplace_back(BuildEggSlot(contentRect, i));
    view.makeSlot = [](Engine::RectTransform& holder, int index) { return &BuildEggSlot(holder, index); };
    view.emptyLabel =
        Write(Fill(frame, "Empty", {24.0f, 24.0f, 24.0f, 24.0f}), "", BodySize, SoftInk, TextAnchor::MiddleCenter);
    view.emptyLabel->GetGameObject().SetActive(false);
    view.noteLabel = Write(Band(*modal.card, "Note", Margin + 60.0f + ListHeight + 8.0f, NoteHeight), "", 18.0f, SoftInk,
                           TextAnchor::MiddleCenter, 13.0f);
    view.noteLabel->GetGameObject().SetActive(false);
    ButtonParts close =
        MakeButton(Box(*modal.card, "Close", {0.5f, 0.0f}, {0.0f, Margin}, {240.0f, ButtonHeight}), "Fermer", false);
    view.closeButton = *close.button;
    // Painted when first shown, like every portrait.
    view.paintEggIcon = [visuals = refs.visuals]() -> std::shared_ptr<Engine::Sprite> {
        const Gameplay::CreatureVisualEntry* entry =
            visuals ? visuals->Resolve(Core::Creature::EvolutionStage::Egg, "", Core::Creature::Lineage::Feu) : nullptr;
        return entry ? entry->PreviewIcon() : nullptr;
    };
    return view;
}

EggStoredView& BuildEggStored(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "EggStoredView", {CardWidth, 500.0f});
    auto& view = modal.view->AddComponent<EggStoredView>();
    view.panel = *modal.panel;
    view.bootstrap = refs.bootstrap;
    view.headlineLabel = Headline(*modal.card, "");
    view.bodyLabel = Write(Band(*modal.card, "Body", Margin + 64.0f, 170.0f), "", BodySize, Ink, TextAnchor::UpperLeft);
    const float wide = CardWidth - 2.0f * Margin;
    const FootButtons buttons = MakeFootButtons(*modal.card, wide, "Basic", "", "FromCollection", "");
    view.basicButton = *buttons.upper.button;
    view.basicLabel = *buttons.upper.label;
    view.collectionButton = *buttons.lower.button;
    view.collectionLabel = *buttons.lower.label;
    return view;
}

OptionsPanelView& BuildOptions(GameObject& root, const PanelReferences& refs) {
    const std::vector<std::int32_t> choices =
        refs.settings ? refs.settings->WakeHourChoices() : Gameplay::GameSettings{}.wakeHourChoices;
    // At most six hours fit the row; an empty list (a settings asset without choices) makes none.
    const int hours = std::min(static_cast<int>(choices.size()), 6);
    constexpr float Row = 72.0f;
    constexpr float Gap = 12.0f;
    const float width = CardWidth + 20.0f;
    const float inner = width - 2.0f * Margin;
    const float height = Margin + 44.0f + Gap + 30.0f + Row + Gap + 2.0f * (84.0f + 8.0f) + Gap + 3.0f * (Row + Gap) +
                         ButtonHeight + Margin;
    Modal modal = MakeModal(root, "OptionsPanelView", {width, height});
    auto& view = modal.view->AddComponent<OptionsPanelView>();
    view.panel = *modal.panel;
    Headline(*modal.card, "Options");
    float top = Margin + 44.0f + Gap;
    GameObject& wakeCaption = Band(*modal.card, "WakeCaption", top, 30.0f);
    Write(wakeCaption, "Heure du réveil", 22.0f, SoftInk, TextAnchor::MiddleLeft);
    wakeCaption.SetActive(hours > 0);
    top += 30.0f;
    GameObject& wakeRow = Band(*modal.card, "Wake", top, Row);
    const float wakeWidth = (inner - static_cast<float>(std::max(hours, 1) - 1) * Gap) / static_cast<float>(std::max(hours, 1));
    for (int i = 0; i < hours; ++i) {
        const std::string caption = std::to_string(choices[static_cast<std::size_t>(i)]) + " h";
        GameObject& object = Box(wakeRow, ("Wake" + std::to_string(i)).c_str(), {0.0f, 0.5f},
                                 {static_cast<float>(i) * (wakeWidth + Gap), 0.0f}, {wakeWidth, Row});
        RectOf(object).pivot = {0.0f, 0.5f};
        ButtonParts button = MakeButton(object, caption, false);
        button.background->SetColor(White);
        view.wakeButtons.emplace_back(*button.button);
        view.wakeBackgrounds.emplace_back(*button.background);
    }
    top += Row + Gap;
    GameObject& music = Band(*modal.card, "Music", top, 84.0f);
    view.musicSlider = MakeSliderRow(music, {0.63f, 0.52f, 0.85f, 1.0f}, view.musicLabel);
    top += 84.0f + 8.0f;
    GameObject& effects = Band(*modal.card, "Effects", top, 84.0f);
    view.effectsSlider = MakeSliderRow(effects, {0.45f, 0.72f, 0.54f, 1.0f}, view.effectsLabel);
    for (Engine::Slider* slider : {view.musicSlider.Get(), view.effectsSlider.Get()}) {
        slider->SetWholeNumbers(true);
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(100.0f);
        slider->SetValueWithoutNotify(100.0f);
    }
    top += 84.0f + Gap;
    ButtonParts text = MakeButton(Band(*modal.card, "LargerText", top, Row), "", false);
    text.background->SetColor(White);
    view.textButton = *text.button;
    view.textLabel = *text.label;
    view.textBackground = *text.background;
    top += Row + Gap;
    GameObject& others = Band(*modal.card, "Others", top, Row);
    const float half = (inner - Gap) * 0.5f;
    GameObject& tutorialObject = Box(others, "Tutorial", {0.0f, 0.5f}, {0.0f, 0.0f}, {half, Row});
    RectOf(tutorialObject).pivot = {0.0f, 0.5f};
    ButtonParts tutorial = MakeButton(tutorialObject, "Revoir le tutoriel", false, 22.0f);
    GameObject& creditsObject = Box(others, "Credits", {1.0f, 0.5f}, {0.0f, 0.0f}, {half, Row});
    RectOf(creditsObject).pivot = {1.0f, 0.5f};
    ButtonParts credits = MakeButton(creditsObject, "Crédits", false, 22.0f);
    view.tutorialButton = *tutorial.button;
    view.creditsButton = *credits.button;
    top += Row + Gap;
    ButtonParts reset = MakeButton(Band(*modal.card, "Reset", top, Row), OptionsPanelView::ResetCaption, true, 22.0f);
    view.resetButton = *reset.button;
    view.resetLabel = *reset.label;
    view.resetBackground = *reset.background;
    ButtonParts close =
        MakeButton(Box(*modal.card, "Close", {0.5f, 0.0f}, {0.0f, Margin}, {240.0f, ButtonHeight}), "Fermer", false);
    view.closeButton = *close.button;
    view.settings = refs.settings;
    view.bootstrap = refs.bootstrap;
    view.save = refs.save;
    view.sleep = refs.sleep;
    view.credits = refs.credits;
    return view;
}

// The HUD's way to the album, the eggs and the options: a round button on the right of the room,
// below the nest bar, and the small menu card it opens.
GameMenuView& BuildMenu(GameObject& root, const PanelReferences&) {
    GameObject& object = Fill(root, "GameMenuView");
    auto& view = object.AddComponent<GameMenuView>();
    const float size = PanelLayout::MinimumTouchSize;
    GameObject& open = Box(object, "Open", {1.0f, 1.0f}, {-Margin, -(NestFromTop + 2.0f * NestRowHeight + 20.0f)},
                           {size, size});
    auto& disc = Paint(open, {0.17f, 0.20f, 0.33f, 0.92f}, PanelSprites::Disc());
    auto& openButton = open.AddComponent<Engine::Button>();
    openButton.targetGraphic = disc;
    Write(Fill(open, "Icon", {8.0f, 8.0f, 8.0f, 8.0f}), "☰", 34.0f, Cream, TextAnchor::MiddleCenter, 20.0f);
    view.openButton = openButton;

    Modal modal = MakeModal(object, "Menu", {CardWidth - 60.0f, Margin + 44.0f + 16.0f + 3.0f * (ButtonHeight + 12.0f) +
                                                                   ButtonHeight + Margin});
    view.panel = *modal.panel;
    Headline(*modal.card, "Menu");
    const char* names[3] = {"Album", "Eggs", "Options"};
    const char* captions[3] = {"Album des formes", "Mes œufs", "Options"};
    for (int i = 0; i < 3; ++i) {
        const float fromTop = Margin + 60.0f + static_cast<float>(i) * (ButtonHeight + 12.0f);
        ButtonParts entry = MakeButton(Band(*modal.card, names[i], fromTop, ButtonHeight, Margin + 20.0f),
                                       captions[i], i == 0, 24.0f);
        view.entries.emplace_back(*entry.button);
    }
    ButtonParts close =
        MakeButton(Box(*modal.card, "Close", {0.5f, 0.0f}, {0.0f, Margin}, {220.0f, ButtonHeight}), "Fermer", false);
    view.closeButton = *close.button;
    return view;
}

// Over the title: the update offer, its download and its failure speak while the title is up.
UpdatePromptView& BuildUpdatePrompt(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "UpdatePromptView", {CardWidth, 600.0f});
    auto& prompt = modal.view->AddComponent<UpdatePromptView>();
    prompt.panel = *modal.panel;
    prompt.service = refs.update;
    prompt.headlineLabel = Headline(*modal.card, "");
    prompt.bodyLabel = Write(Band(*modal.card, "Body", Margin + 60.0f, 110.0f), "", BodySize, Ink, TextAnchor::UpperLeft);
    prompt.notesLabel =
        Write(Band(*modal.card, "Notes", Margin + 180.0f, 180.0f), "", 21.0f, SoftInk, TextAnchor::UpperLeft, 13.0f);
    GameObject& group = Band(*modal.card, "Progress", Margin + 200.0f, 90.0f);
    GameObject& track = Band(group, "Track", 0.0f, 28.0f, 0.0f);
    Paint(track, Track, PanelSprites::Card(), false);
    Engine::Image& fill = Paint(Fill(track, "Fill"), Accent, nullptr, false);
    fill.SetType(Engine::ImageType::Filled);
    fill.SetFillMethod(Engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    prompt.progressFill = fill;
    prompt.progressLabel = Write(Band(group, "Label", 40.0f, 40.0f, 0.0f), "", 22.0f, Ink, TextAnchor::MiddleCenter);
    group.SetActive(false);
    prompt.progressGroup = group;
    const FootButtons buttons =
        MakeFootButtons(*modal.card, CardWidth - 2.0f * Margin, "Accept", "", "Decline", "");
    prompt.acceptButton = *buttons.upper.button;
    prompt.acceptLabel = *buttons.upper.label;
    prompt.declineButton = *buttons.lower.button;
    prompt.declineLabel = *buttons.lower.label;
    return prompt;
}

}  // namespace

PanelViews PanelLayout::Build(Engine::Canvas& canvas, const PanelReferences& references) {
    return Build(canvas.GetGameObject().GetOrAddComponent<Engine::RectTransform>(), references);
}

PanelViews PanelLayout::Build(Engine::RectTransform& layer, const PanelReferences& references) {
    std::shared_ptr<const Gameplay::ShopCatalog> catalog = references.catalog;
    if (!catalog && references.inventory) catalog = references.inventory->catalog;

    GameObject& root = Fill(layer.GetGameObject(), "PanelViews");
    // Clear of the banner advert: no card or button of ours lies under it. No margin though: the
    // title's veil and the modal dims meet the banner, with no strip of the room left showing.
    root.AddComponent<AdSafeArea>().extraPadding = 0.0f;
    // Nothing wakes before it is wired, even when built during play.
    root.SetActive(false);

    PanelViews views;
    views.root = &root;
    views.order = &root.AddComponent<Gameplay::PromptOrder>();
    views.nest = &BuildNest(root, references);
    views.bag = &BuildBag(root, references, catalog.get());
    views.shop = &BuildShop(root, references, catalog);
    views.night = &BuildNightPrompt(root, references);
    views.recap = &BuildRecap(root, references);
    views.moment = &BuildMoment(root, references);
    views.evolution = &BuildEvolutionPrompt(root);
    views.lostEgg = &BuildLostEgg(root, references);
    views.farewell = &BuildNeglectFarewell(root, references);
    views.menu = &BuildMenu(root, references);
    views.renaissance = &BuildRenaissance(root, references);
    views.hatchSummary = &BuildHatchSummary(root, references);
    views.album = &BuildAlbum(root, references);
    views.discovery = &BuildDiscovery(root, references);
    views.tutorial = &BuildTutorial(root, references);
    // Drawn over the tutorial, though the prompt order never lets the two share the screen.
    views.naming = &BuildNaming(root, references);
    views.eggChoice = &BuildEggChoice(root, references);
    views.eggCollection = &BuildEggCollection(root, references);
    views.eggStored = &BuildEggStored(root, references);
    views.title = &BuildTitle(root, references);
    views.update = &BuildUpdatePrompt(root, references);
    // Over the title, which opens it.
    views.options = &BuildOptions(root, references);
    root.AddComponent<LargerTextSetting>().settings = references.settings;

    // The nest waits behind the title with the HUD: the first sight is the room.
    views.title->fadedWhileOpen.emplace_back(views.nest->GetGameObject().AddComponent<Engine::FadeGroup>());
    // Every card and prompt on the layer hides the menu's button while it is up; the nest bar leaves
    // it be, for the menu is the way to the stored eggs while an egg broods.
    for (GameObject* child : root.Children()) {
        std::vector<Engine::Component*> components;
        child->GetAllComponents(components);
        for (Engine::Component* component : components) {
            if (component != views.menu && component != views.nest && dynamic_cast<Gameplay::IOpenView*>(component) != nullptr) {
                views.menu->hiddenWhileOpen.emplace_back(*component);
            }
        }
    }
    views.bag->shopPanel = *views.shop;
    views.lostEgg->title = *views.title;
    views.farewell->title = *views.title;
    views.naming->title = *views.title;
    views.naming->recap = *views.recap;
    views.tutorial->naming = *views.naming;
    views.eggChoice->title = *views.title;
    views.title->tutorial = *views.tutorial;
    views.title->naming = *views.naming;
    views.title->eggChoice = *views.eggChoice;
    views.update->title = *views.title;
    views.title->order = *views.order;
    views.eggChoice->order = *views.order;
    views.recap->order = *views.order;
    views.lostEgg->order = *views.order;
    views.farewell->order = *views.order;
    views.naming->order = *views.order;
    views.tutorial->order = *views.order;
    views.moment->order = *views.order;
    views.hatchSummary->order = *views.order;
    views.discovery->order = *views.order;

    // The views of the end of a life and of the collections; a stand-in given by the caller wins.
    const auto either = [](const Engine::Ref<Engine::Component>& given, Engine::Component& built) {
        return given ? given : Engine::Ref<Engine::Component>(built);
    };
    views.naming->hatchSummary = either(references.hatchSummary, *views.hatchSummary);
    views.tutorial->discovery = either(references.discovery, *views.discovery);
    views.eggChoice->stored = either(references.storedEgg, *views.eggStored);
    views.eggChoice->eggCollection = either(references.eggCollection, *views.eggCollection);
    views.title->options = either(references.options, *views.options);
    views.title->optionsButton->GetGameObject().SetActive(true);
    views.hatchSummary->naming = *views.naming;
    views.discovery->title = *views.title;
    views.discovery->naming = *views.naming;
    views.discovery->tutorial = *views.tutorial;
    views.discovery->eggChoice = *views.eggChoice;
    views.renaissance->stored = *views.eggStored;
    views.eggStored->collection = *views.eggCollection;
    views.eggStored->title = *views.title;
    views.options->tutorial = *views.tutorial;
    views.album->openButton = *views.menu->entries[0];
    views.eggCollection->openButton = *views.menu->entries[1];
    views.options->openButton = *views.menu->entries[2];

    root.SetActive(true);
    return views;
}

}  // namespace Tovrelune::UI
