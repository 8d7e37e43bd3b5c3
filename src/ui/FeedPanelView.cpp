// The bag: what it lists, and what a tap on a food does.
#include "ui/FeedPanelView.h"

#include "gameplay/care/ItemCategory.h"
#include "ui/PanelWidgets.h"
#include "ui/ShopPanelView.h"

#include <span>

namespace Tovrelune::UI {

using Gameplay::ItemCategory;
using Gameplay::ShopItem;

// Lists the foods the player owns in a fixed set of slots and feeds the creature the one tapped.
// Open first checks that the creature is neither asleep nor gone, then shows the panel and lets
// Refresh fill the slots from the catalogue. A tap reaches Feed, which closes the bag on success.
// While the panel is open, each inventory change redraws it.
bool FeedPanelView::IsOpen() const { return Widgets::IsShown(panel); }

void FeedPanelView::OnEnable() {
    if (openButton) _subscriptions.push_back(openButton->Clicked.Subscribe([this] { Open(); }));
    if (closeButton) _subscriptions.push_back(closeButton->Clicked.Subscribe([this] { Close(); }));
    if (shopButton) _subscriptions.push_back(shopButton->Clicked.Subscribe([this] { GoToShop(); }));
    for (const Engine::Ref<ItemSlotView>& slot : slots) {
        if (slot) _subscriptions.push_back(slot->Clicked.Subscribe([this](const ShopItem& item) { Feed(item); }));
    }
    if (inventory) {
        _subscriptions.push_back(inventory->Changed.Subscribe([this] {
            // A closed bag needs no redraw, since Open refreshes it.
            if (IsOpen()) Refresh();
        }));
    }
    Widgets::Show(panel, false);
}

void FeedPanelView::OnDisable() { _subscriptions.clear(); }

void FeedPanelView::Open() {
    if (!panel) return;
    // The first owned food in catalogue order serves as a sample to ask the creature about.
    const ShopItem* firstFood = nullptr;
    if (inventory && inventory->Catalog() != nullptr) {
        for (const auto& item : inventory->Catalog()->items) {
            if (item && item->category == ItemCategory::Food && inventory->Count(item.get()) > 0) {
                firstFood = item.get();
                break;
            }
        }
    }
    // With no food owned, or a sample without effects, the question is skipped and the bag opens,
    // so an empty bag can still show its message and the shop button.
    if (creature && firstFood != nullptr && !firstFood->effects.empty()) {
        const Gameplay::CareRefusal answer =
            creature->Evaluate(std::span<const Gameplay::StatEffect>(firstFood->effects));
        // Only these two answers keep the bag closed; the creature speaks instead. Any other
        // refusal still opens it.
        if (answer == Gameplay::CareRefusal::Asleep || answer == Gameplay::CareRefusal::Gone) {
            creature->Say(answer == Gameplay::CareRefusal::Asleep ? "Zzz..." : "...");
            return;
        }
    }
    Widgets::Show(panel, true);
    Refresh();
}

void FeedPanelView::Close() { Widgets::Show(panel, false); }

void FeedPanelView::Refresh() {
    // Counts the slots taken, so foods are packed without gaps: owned counts of 2, 0 and 5 fill
    // slot 0 with "x2" and slot 1 with "x5".
    std::size_t used = 0;
    if (inventory && inventory->Catalog() != nullptr) {
        for (const auto& item : inventory->Catalog()->items) {
            // Foods beyond the last slot are not listed.
            if (used >= slots.size()) break;
            if (!item || item->category != ItemCategory::Food) continue;
            const std::int32_t count = inventory->Count(item.get());
            if (count <= 0) continue;
            // A missing slot still takes its place, as the editor's list has it.
            if (ItemSlotView* slot = slots[used].Get()) slot->Show(item, "x" + std::to_string(count), false, true);
            ++used;
        }
    }
    // Clears what an earlier, longer list left in the remaining slots.
    for (std::size_t i = used; i < slots.size(); ++i) {
        if (ItemSlotView* slot = slots[i].Get()) slot->Hide();
    }
    // Also true without an inventory or a catalogue.
    const bool empty = used == 0;
    Widgets::Show(emptyLabel, empty);
    Widgets::Show(shopButton, empty);
}

void FeedPanelView::Feed(const ShopItem& item) {
    if (!feed) return;
    if (feed->TryFeed(&item)) {
        Close();
    } else if (IsOpen()) {
        // The food was not taken: the bag stays open and is redrawn from the current counts.
        Refresh();
    }
}

void FeedPanelView::GoToShop() {
    // Closed first, so the bag does not stay open with the shop; it closes even when no shop is
    // set.
    Close();
    if (shopPanel) shopPanel->Open();
}

}  // namespace Tovrelune::UI
