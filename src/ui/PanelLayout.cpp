// The panels' look and placement: cards, buttons, sliders and slots, and the wiring of each view.
#include "ui/PanelLayout.h"

#include "gameplay/care/ItemCategory.h"
#include "gameplay/services/PromptOrder.h"
#include "ui/AbsenceRecapView.h"
#include "ui/AdSafeArea.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionMomentView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/FeedPanelView.h"
#include "ui/IncubationPanelView.h"
#include "ui/ItemSlotView.h"
#include "ui/LostEggView.h"
#include "ui/NightPromptView.h"
#include "ui/LandscapeDock.h"
#include "ui/PanelAppear.h"
#include "ui/PanelSprites.h"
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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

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

int CountFoods(const Gameplay::ShopCatalog* catalog) {
    if (catalog == nullptr) return 0;
    return static_cast<int>(std::count_if(catalog->items.begin(), catalog->items.end(), [](const auto& item) {
        return item && item->category == Gameplay::ItemCategory::Food;
    }));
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
    nest.bootstrap = refs.bootstrap;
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

FeedPanelView& BuildBag(GameObject& root, const PanelReferences& refs, const Gameplay::ShopCatalog* catalog) {
    const int count = std::clamp(CountFoods(catalog), 1, PanelLayout::MaximumBagSlots);
    const float gridWidth = CardWidth - 2.0f * Margin;
    const float gridHeight = std::max(GridHeight(count), 2.0f * SlotHeight + SlotGap);
    const float height = Margin + 44.0f + 16.0f + gridHeight + 16.0f + ButtonHeight + Margin;
    Modal modal = MakeModal(root, "FeedPanelView", {CardWidth, height});
    auto& bag = modal.view->AddComponent<FeedPanelView>();
    bag.panel = *modal.panel;
    Headline(*modal.card, "Ton sac");
    GameObject& grid = Band(*modal.card, "Slots", Margin + 60.0f, gridHeight);
    bag.slots = MakeGrid(grid, count, gridWidth, refs.itemIcons, false);
    GameObject& empty = Band(*modal.card, "Empty", Margin + 60.0f, gridHeight * 0.5f - 8.0f);
    bag.emptyLabel = Write(empty, "Ton sac est vide.\nLa boutique vend de quoi manger.", BodySize, SoftInk,
                           TextAnchor::MiddleCenter);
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
    Headline(*modal.card, "L'heure du coucher");
    ButtonParts story = MakeButton(
        Box(*modal.card, "Story", {0.5f, 0.0f}, {0.0f, Margin + ButtonHeight + 16.0f}, {360.0f, ButtonHeight}),
        "Raconter une histoire", true);
    ButtonParts cancel = MakeButton(Box(*modal.card, "Cancel", {0.5f, 0.0f}, {0.0f, Margin}, {360.0f, ButtonHeight}),
                                    "Pas maintenant", false);
    night.storyButton = *story.button;
    night.cancelButton = *cancel.button;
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
    ButtonParts accept = MakeButton(Box(*modal.card, "Accept", {0.5f, 0.0f}, {0.0f, Margin + ButtonHeight + 16.0f},
                                        {CardWidth - 2.0f * Margin, ButtonHeight}),
                                    "", true);
    ButtonParts decline =
        MakeButton(Box(*modal.card, "Decline", {0.5f, 0.0f}, {0.0f, Margin}, {CardWidth - 2.0f * Margin, ButtonHeight}),
                   "", false);
    prompt.acceptButton = *accept.button;
    prompt.acceptLabel = *accept.label;
    prompt.declineButton = *decline.button;
    prompt.declineLabel = *decline.label;
    return prompt;
}

// No dim and no taps taken: the room stays in full view for the burst, and the name's card sits
// over the upper part of the room, clear of the creature.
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
    GameObject& card = Box(panel, "Card", {0.5f, 0.66f}, {0.0f, 0.0f}, {CardWidth - 60.0f, 132.0f});
    Paint(card, Cream, PanelSprites::Card(), false);
    moment.card = card.AddComponent<Engine::FadeGroup>();
    moment.headlineLabel = Write(Band(card, "Headline", 14.0f, 34.0f), "", 24.0f, Accent, TextAnchor::MiddleCenter);
    moment.nameLabel = Write(Band(card, "Name", 50.0f, 64.0f), "", 46.0f, Ink, TextAnchor::MiddleCenter, 24.0f);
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

CreatureNamingPrompt& BuildNaming(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "NamingPrompt", {CardWidth, 340.0f});
    auto& naming = modal.view->AddComponent<CreatureNamingPrompt>();
    naming.panel = *modal.panel;
    naming.creature = refs.creature;
    naming.bootstrap = refs.bootstrap;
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
                                     "C'est son nom", true);
    naming.field = field;
    naming.confirmButton = *confirm.button;
    return naming;
}

TutorialView& BuildTutorial(GameObject& root, const PanelReferences& refs) {
    Modal modal = MakeModal(root, "TutorialView", {CardWidth, 500.0f});
    auto& tutorial = modal.view->AddComponent<TutorialView>();
    tutorial.panel = *modal.panel;
    tutorial.bootstrap = refs.bootstrap;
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

    const bool withOptions = static_cast<bool>(refs.options);
    Paint(Box(veil, "Foot", {0.5f, 0.0f}, {0.0f, 10.0f}, {524.0f, 120.0f}), {Night.r, Night.g, Night.b, 0.9f},
          PanelSprites::Card(), false);
    ButtonParts play = MakeButton(Box(veil, "Play", {0.5f, 0.0f}, {withOptions ? -110.0f : 0.0f, 22.0f}, {280.0f, 96.0f}),
                                  "Jouer", true, 34.0f);
    title.playButton = *play.button;
    GameObject& optionsObject = Box(veil, "Options", {0.5f, 0.0f}, {150.0f, 34.0f}, {200.0f, ButtonHeight});
    ButtonParts options = MakeButton(optionsObject, "Options", false);
    title.optionsButton = *options.button;
    title.options = refs.options;
    if (!withOptions) optionsObject.SetActive(false);  // a button that opens nothing only disappoints
    GameObject& checking = Box(veil, "Checking", {0.5f, 0.0f}, {0.0f, 140.0f}, {440.0f, 40.0f});
    title.checkingLabel = Write(checking, "Recherche d'une mise à jour…", 22.0f, Cream, TextAnchor::MiddleCenter);
    checking.SetActive(false);
    title.updateChecking = refs.updateChecking;
    return title;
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
    ButtonParts accept = MakeButton(Box(*modal.card, "Accept", {0.5f, 0.0f}, {0.0f, Margin + ButtonHeight + 16.0f},
                                        {CardWidth - 2.0f * Margin, ButtonHeight}),
                                    "", true);
    ButtonParts decline =
        MakeButton(Box(*modal.card, "Decline", {0.5f, 0.0f}, {0.0f, Margin}, {CardWidth - 2.0f * Margin, ButtonHeight}),
                   "", false);
    prompt.acceptButton = *accept.button;
    prompt.acceptLabel = *accept.label;
    prompt.declineButton = *decline.button;
    prompt.declineLabel = *decline.label;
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
    views.tutorial = &BuildTutorial(root, references);
    // Drawn over the tutorial, though the prompt order never lets the two share the screen.
    views.naming = &BuildNaming(root, references);
    views.eggChoice = &BuildEggChoice(root, references);
    views.title = &BuildTitle(root, references);
    views.update = &BuildUpdatePrompt(root, references);

    // The nest waits behind the title with the HUD: the first sight is the room.
    views.title->fadedWhileOpen.emplace_back(views.nest->GetGameObject().AddComponent<Engine::FadeGroup>());
    views.bag->shopPanel = *views.shop;
    views.lostEgg->title = *views.title;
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
    views.naming->order = *views.order;
    views.tutorial->order = *views.order;
    views.moment->order = *views.order;

    root.SetActive(true);
    return views;
}

}  // namespace Tovrelune::UI
