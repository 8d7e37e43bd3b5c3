// The collections: the discovery card of a new form, the album of forms and the stored eggs.
#include "ui/panels/PanelBuilders.h"

#include "ui/CollectionPanelView.h"
#include "ui/EggCollectionView.h"
#include "ui/FormDiscoveryView.h"
#include "ui/PanelAppear.h"
#include "ui/PanelLayout.h"
#include "ui/PanelSprites.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/VerticalStack.h"

#include <algorithm>
#include <string>

namespace Tovrelune::UI::Panels {

namespace {

// The low alpha lets the card's cream show through the halo.
constexpr vec4 HaloWhite{1.0f, 1.0f, 1.0f, 0.35f};

// A slot of the album: the portrait on the left, the name and the hint beside it.
CollectionSlotView& BuildAlbumSlot(GameObject& grid, int index, vec2 position, vec2 size) {
    // Positions count from the grid's top-left corner, so tiles further down have a negative y.
    GameObject& tile = Box(grid, ("Slot" + std::to_string(index)).c_str(), {0.0f, 1.0f}, position, size);
    auto& slot = tile.AddComponent<CollectionSlotView>();
    auto& background = Paint(tile, White, PanelSprites::Card(), false);
    auto& picture = Picture(Box(tile, "Portrait", {0.0f, 0.5f}, {6.0f, 0.0f}, {84.0f, 84.0f}));
    GameObject& name = Node(tile, "Name");
    // The insets are left and bottom, then right and top. In a tile 100 high the name takes 62 to
    // 94 from the bottom and the hint 6 to 60. Both start at 94, just past the portrait, which
    // ends at 6 + 84 = 90.
    RectOf(name).Stretch({94.0f, size.y - 38.0f}, {-8.0f, -6.0f});
    GameObject& hint = Node(tile, "Hint");
    RectOf(hint).Stretch({94.0f, 6.0f}, {-8.0f, -40.0f});
    slot.portrait = picture;
    slot.background = background;
    slot.nameLabel = Write(name, "", 21.0f, Ink, TextAnchor::MiddleLeft, SmallestTextSize);
    slot.hintLabel = Write(hint, "", 17.0f, SoftInk, TextAnchor::UpperLeft, SmallestTextSize);
    tile.SetActive(false);
    return slot;
}

// Tall enough for whose egg it is above its honours; the list shows two and a half of them.
constexpr float EggSlotHeight = 184.0f;

// A stored egg's row: the egg in a frame of its rank's colour, its rank and honours, and a button
// that puts it to brood.
EggSlotView& BuildEggSlot(Engine::RectTransform& content, int index) {
    // The index serves only for the name. The row is given a height but no position, so its parent
    // must be a stack that lays out its children.
    GameObject& row = Node(content.GetGameObject(), ("EggSlot_" + std::to_string(index)).c_str());
    RectOf(row).sizeDelta = {0.0f, EggSlotHeight};
    auto& slot = row.AddComponent<EggSlotView>();
    Paint(row, White, PanelSprites::Card(), false);
    GameObject& frame = Box(row, "Frame", {0.0f, 0.5f}, {10.0f, 0.0f}, {96.0f, 96.0f});
    auto& border = Paint(frame, White, PanelSprites::Card(), false);
    auto& picture = Picture(Box(frame, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}));
    GameObject& rarity = Node(row, "Rarity");
    // The text column lies between the frame, which ends at 10 + 96 = 106, and the button, which
    // takes 10 + 124 = 134 on the right. In height the rank takes 144 to 176 and the honours 8 to
    // 140.
    RectOf(rarity).Stretch({118.0f, EggSlotHeight - 40.0f}, {-140.0f, -8.0f});
    GameObject& honours = Node(row, "Honours");
    RectOf(honours).Stretch({118.0f, 8.0f}, {-140.0f, -44.0f});
    ButtonParts pick = MakeButton(
        Box(row, "Pick", {1.0f, 0.5f}, {-10.0f, 0.0f}, {124.0f, PanelLayout::MinimumTouchSize}), "Couver", true, 22.0f);
    slot.icon = picture;
    slot.frame = border;
    slot.rarityLabel = Write(rarity, "", 20.0f, Ink, TextAnchor::MiddleLeft, 13.0f);
    slot.honoursLabel = Write(honours, "", 18.0f, SoftInk, TextAnchor::UpperLeft, 12.0f);
    slot.pickButton = *pick.button;
    row.SetActive(false);
    return slot;
}

}  // namespace

// The discovery card has its own entrance (the pop-in), so it is not a plain modal.
FormDiscoveryView& BuildDiscovery(GameObject& root, const PanelReferences& refs) {
    // Panel, scrim and card are nested so that one fade group on the panel covers both the dim and
    // the card. The scrim is built before the card and so lies behind it.
    GameObject& object = Fill(root, "FormDiscoveryView");
    auto& view = object.AddComponent<FormDiscoveryView>();
    GameObject& panel = Fill(object, "Panel");
    auto& group = panel.AddComponent<Engine::FadeGroup>();
    GameObject& scrim = Fill(panel, "Dim");
    auto& dim = Paint(scrim, DimRoom);
    // The dim is a button of its own, passed to the view beside the dismiss button, so a tap
    // outside the card can be told from one on "Magnifique".
    auto& scrimButton = scrim.AddComponent<Engine::Button>();
    scrimButton.targetGraphic = dim;
    GameObject& card = Box(panel, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {CardWidth - 20.0f, 600.0f});
    Paint(card, Cream, PanelSprites::Card());
    view.headlineLabel = Headline(card, "");
    // Shares its centre with the portrait: 84 + 280 / 2 and 104 + 240 / 2 both give 224 below the
    // card's top. Moving or resizing one means adjusting the other. It is built first so that the
    // portrait is drawn over it.
    GameObject& halo = Box(card, "Halo", {0.5f, 1.0f}, {0.0f, -84.0f}, {280.0f, 280.0f});
    auto& haloImage = Paint(halo, HaloWhite, PanelSprites::Disc(), false);
    auto& picture = Picture(Box(card, "Portrait", {0.5f, 1.0f}, {0.0f, -104.0f}, {240.0f, 240.0f}));
    view.nameLabel = Write(Band(card, "Name", 380.0f, 48.0f), "", 34.0f, Ink, TextAnchor::MiddleCenter, 20.0f);
    view.progressLabel = Write(Band(card, "Progress", 430.0f, 34.0f), "", 22.0f, SoftInk, TextAnchor::MiddleCenter);
    const ButtonParts dismiss = FootButton(card, "Dismiss", 260.0f, "Magnifique\u202f!", true);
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

// Sizes everything from the number of collectible forms: first the list, then the tallest card
// that shows it whole, then the shortest one that still invites scrolling. The slots are created
// once here, so their number does not follow later changes to the table.
CollectionPanelView& BuildAlbum(GameObject& root, const PanelReferences& refs) {
    // Without a collection or a table no form is counted, and the clamp below still gives two
    // slots.
    const Core::Creature::EvolutionTable* table = refs.collection ? refs.collection->Table() : nullptr;
    int forms = 0;
    if (table != nullptr) {
        for ([[maybe_unused]] const auto& rule : table->CollectibleForms()) ++forms;
    }
    // One form a row, its hint beside the portrait on two lines at a legible size, in a list that
    // scrolls where the window is too short for them all (a cut row shows there is more).
    const int count = std::clamp(forms, 2, PanelLayout::MaximumAlbumSlots);
    const float width = CardWidth + 40.0f;
    const float tileWidth = width - 2.0f * Margin - ScrollListSides;
    constexpr float TileHeight = 100.0f;
    // Each tile counts with a gap after it, and the last gap is taken back: 3 tiles make 300 plus
    // two gaps.
    const float gridHeight = static_cast<float>(count) * (TileHeight + SlotGap) - SlotGap;
    // The heading starts at Margin and is 44 high, so this leaves 16 under it. Above and Below
    // serve both for the card's height and for the list's insets, which keeps the two in step.
    constexpr float Above = Margin + 60.0f;
    constexpr float Below = 16.0f + ButtonHeight + Margin;
    constexpr float ListMargins = 16.0f;
    const float tallest = Above + ListMargins + gridHeight + Below;
    Modal modal = MakeModal(root, "CollectionPanelView", {width, tallest});
    // The component is dereferenced without a test, so the panel made by MakeModal must carry a
    // PanelAppear.
    auto& appear = *modal.panel->GetComponent<PanelAppear>();
    appear.tallestCardHeight = tallest;
    // Leaves room for at least one and a half rows, 150 high, so the second is visibly cut. The
    // min keeps the lower limit from passing the upper one.
    appear.shortestCardHeight = std::min(tallest, Above + ListMargins + 1.5f * TileHeight + Below);
    auto& view = ModalView<CollectionPanelView>(modal);
    GameObject& heading = Band(*modal.card, "Headline", Margin, 44.0f);
    Write(heading, "Album des formes", HeadlineSize, Ink, TextAnchor::MiddleLeft, 20.0f);
    view.progressLabel = Write(Box(heading, "Progress", {1.0f, 0.5f}, {0.0f, 0.0f}, {110.0f, 44.0f}), "", 26.0f, Accent,
                               TextAnchor::MiddleRight, 16.0f);
    const ScrollList list = MakeScrollList(Fill(*modal.card, "Slots", {Margin, Below, Margin, Above}));
    // The tiles are placed by hand, with no stack to measure them, so the scrolled height has to
    // be set here.
    list.content->sizeDelta.y = gridHeight;
    view.scroll = *list.scroll;
    for (int i = 0; i < count; ++i) {
        // The step is the one gridHeight was computed with: slot 2 starts 200 plus two gaps below
        // the top.
        const float y = -static_cast<float>(i) * (TileHeight + SlotGap);
        view.slots.emplace_back(BuildAlbumSlot(list.content->GetGameObject(), i, {0.0f, y}, {tileWidth, TileHeight}));
    }
    view.closeButton = CloseButton(*modal.card);
    view.collection = refs.collection;
    view.visuals = refs.visuals;
    return view;
}

// Unlike the album, the card has a fixed height and the list can grow: two rows are made in
// advance, and the view is given a function to make more.
EggCollectionView& BuildEggCollection(GameObject& root, const PanelReferences& refs) {
    const float width = CardWidth + 20.0f;
    // Two and a half rows are 460, and with the extra 40 the list is 500 high plus two gaps.
    constexpr float ListHeight = 2.5f * EggSlotHeight + 2.0f * SlotGap + 40.0f;
    constexpr float NoteHeight = 60.0f;
    // Adds up the blocks from top to bottom. The first three terms equal the Margin + 60 at which
    // the list is placed, and the note's position repeats the next ones, so a change here has to
    // be made there too.
    const float height = Margin + 44.0f + 16.0f + ListHeight + 8.0f + NoteHeight + 8.0f + ButtonHeight + Margin;
    Modal modal = MakeModal(root, "EggCollectionView", {width, height});
    auto& view = ModalView<EggCollectionView>(modal);
    view.bootstrap = refs.bootstrap;
    view.creature = refs.creature;
    view.headlineLabel = Headline(*modal.card, "");
    GameObject& frame = Band(*modal.card, "Scroll", Margin + 60.0f, ListHeight);
    const ScrollList list = MakeScrollList(frame);
    Engine::RectTransform& contentRect = *list.content;
    // The stack gives the rows their positions, which is why BuildEggSlot sets only a height.
    contentRect.GetGameObject().AddComponent<Engine::VerticalStack>().spacing = SlotGap;
    view.scroll = *list.scroll;
    view.content = contentRect;
    view.indicator = *list.indicator;
    for (int i = 0; i < 2; ++i) view.slots.emplace_back(BuildEggSlot(contentRect, i));
    // Captures nothing and uses the same builder as the first two rows, so later rows are
    // identical and also start hidden.
    view.makeSlot = [](Engine::RectTransform& holder, int index) { return &BuildEggSlot(holder, index); };
    view.emptyLabel =
        Write(Fill(frame, "Empty", {24.0f, 24.0f, 24.0f, 24.0f}), "", BodySize, SoftInk, TextAnchor::MiddleCenter);
    // The label belongs to the frame, not to the scrolled content, so it neither moves with the
    // rows nor takes a place in the stack.
    view.emptyLabel->GetGameObject().SetActive(false);
    view.noteLabel = Write(Band(*modal.card, "Note", Margin + 60.0f + ListHeight + 8.0f, NoteHeight), "", 18.0f,
                           SoftInk, TextAnchor::MiddleCenter, 13.0f);
    view.noteLabel->GetGameObject().SetActive(false);
    view.closeButton = CloseButton(*modal.card);
    // Painted when first shown, like every portrait.
    view.paintEggIcon = [visuals = refs.visuals]() -> std::shared_ptr<Engine::Sprite> {
        // The closure holds its own copy of visuals, as it may run long after refs is gone. Stage
        // and lineage are fixed, so the request is the same for every egg; without visuals or a
        // matching entry the result is a null sprite.
        const Gameplay::CreatureVisualEntry* entry =
            visuals ? visuals->Resolve(Core::Creature::EvolutionStage::Egg, "", Core::Creature::Lineage::Feu) : nullptr;
        return entry ? entry->PreviewIcon() : nullptr;
    };
    return view;
}

}  // namespace Tovrelune::UI::Panels
