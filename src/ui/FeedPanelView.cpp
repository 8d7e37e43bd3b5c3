// The bag: its tabs, what each lists, and what a tap on an item does.
#include "ui/FeedPanelView.h"

#include "gameplay/care/ItemCategory.h"
#include "ui/PanelWidgets.h"
#include "ui/ShopPanelView.h"

#include <array>
#include <span>

namespace Tovrelune::UI {

namespace {

using Gameplay::ItemCategory;
using Gameplay::ShopItem;

// The order of the bag without tabs: what feeds first.
constexpr std::array<ItemCategory, 3> KindsInOrder{ItemCategory::Food, ItemCategory::Care, ItemCategory::Toy};

}  // namespace

// Lists the owned items in the editor's slots and passes a tap on one to the feed service. Opening
// the bag, changing tabs, a refused item and a stock change while the bag is open lead to Refresh,
// which rebuilds the slots, the tab counts and the empty message from the live inventory, so no
// copy of the stock is kept here. _shown decides which kind is listed as long as there are tabs.
bool FeedPanelView::IsOpen() const { return Widgets::IsShown(panel); }

void FeedPanelView::OnEnable() {
    if (openButton) _subscriptions.push_back(openButton->Clicked.Subscribe([this] { Open(); }));
    if (closeButton) _subscriptions.push_back(closeButton->Clicked.Subscribe([this] { Close(); }));
    if (shopButton) _subscriptions.push_back(shopButton->Clicked.Subscribe([this] { GoToShop(); }));
    for (const Engine::Ref<ItemSlotView>& slot : slots) {
        if (slot) _subscriptions.push_back(slot->Clicked.Subscribe([this](const ShopItem& item) { Feed(item); }));
    }
    for (const Tab& tab : tabs) {
        if (!tab.button) continue;
        // Copied, so the handler holds the value and not a reference into tabs.
        const ItemCategory category = tab.category;
        _subscriptions.push_back(tab.button->Clicked.Subscribe([this, category] { ShowTab(category); }));
    }
    if (inventory) {
        _subscriptions.push_back(inventory->Changed.Subscribe([this] {
            // Changes while the bag is shut can be skipped, because Open refreshes after showing
            // the panel.
            if (IsOpen()) Refresh();
        }));
    }
    Widgets::Show(panel, false);
}

// Without this, enabling the view again would add a second set of handlers, and one tap would feed
// twice.
void FeedPanelView::OnDisable() { _subscriptions.clear(); }

std::int32_t FeedPanelView::CountOf(ItemCategory category) const {
    if (!inventory || inventory->Catalog() == nullptr) return 0;
    std::int32_t total = 0;
    for (const auto& item : inventory->Catalog()->items) {
        // A negative count adds nothing, so it cannot eat into another item's stock: counts of 3
        // and -1 give 3, not 2.
        if (item && item->category == category) total += std::max(0, inventory->Count(item.get()));
    }
    return total;
}

bool FeedPanelView::Lists(ItemCategory category) const { return tabs.empty() || category == _shown; }

void FeedPanelView::Open() {
    if (!panel) return;
    // The first item in stock, foods first, tells whether the creature can take anything at all.
    const ShopItem* first = nullptr;
    if (inventory && inventory->Catalog() != nullptr) {
        for (const ItemCategory kind : KindsInOrder) {
            for (const auto& item : inventory->Catalog()->items) {
                if (item && item->category == kind && inventory->Count(item.get()) > 0) {
                    first = item.get();
                    break;
                }
            }
            // The break above leaves the items of one kind only; this one ends the search, so a
            // later kind does not replace a food already found.
            if (first != nullptr) break;
        }
    }
    if (creature && first != nullptr) {
        const Gameplay::CareRefusal answer = creature->Evaluate(std::span<const Gameplay::StatEffect>(first->effects));
        // Other answers let the bag open, and TryFeed then judges the item that is tapped. With
        // nothing in stock or no creature there is nothing to evaluate, and the bag opens.
        if (answer == Gameplay::CareRefusal::Asleep || answer == Gameplay::CareRefusal::Gone) {
            creature->Say(answer == Gameplay::CareRefusal::Asleep ? "Zzz..." : "...");
            return;
        }
    }
    // On the first tab that holds something; an empty bag opens on the first tab.
    if (!tabs.empty()) {
        _shown = tabs.front().category;
        for (const Tab& tab : tabs) {
            if (CountOf(tab.category) > 0) {
                _shown = tab.category;
                break;
            }
        }
    }
    Widgets::Show(panel, true);
    Refresh();
}

void FeedPanelView::Close() { Widgets::Show(panel, false); }

// A kind without a tab would leave no tab selected, so it is ignored. A choice made while the bag
// is shut is stored, but Open picks its own tab again.
void FeedPanelView::ShowTab(ItemCategory category) {
    bool known = false;
    for (const Tab& tab : tabs) known = known || tab.category == category;
    if (!known) return;
    _shown = category;
    if (IsOpen()) Refresh();
}

void FeedPanelView::Refresh() {
    std::size_t used = 0;
    if (inventory && inventory->Catalog() != nullptr) {
        for (const ItemCategory kind : KindsInOrder) {
            if (!Lists(kind)) continue;
            for (const auto& item : inventory->Catalog()->items) {
                // The slot index runs on across the kinds, so a full set of slots ends the
                // listing; the tab counts still include the items that found no place.
                if (used >= slots.size()) break;
                if (!item || item->category != kind) continue;
                const std::int32_t count = inventory->Count(item.get());
                if (count <= 0) continue;
                // A missing slot still takes its place, as the editor's list has it.
                if (ItemSlotView* slot = slots[used].Get()) slot->Show(item, "x" + std::to_string(count), false, true);
                ++used;
            }
        }
    }
    // Slots filled by an earlier, longer list must be cleared: going from five items to three
    // hides the slots at index 3 and 4.
    for (std::size_t i = used; i < slots.size(); ++i) {
        if (ItemSlotView* slot = slots[i].Get()) slot->Hide();
    }

    bool bagEmpty = true;
    for (const Tab& tab : tabs) {
        const std::int32_t count = CountOf(tab.category);
        // This covers every tab, while used covers what is listed. With no food but two toys, the
        // food tab lists nothing although the bag is not empty, so that tab's own text can replace
        // the general one.
        bagEmpty = bagEmpty && count <= 0;
        const bool selected = tab.category == _shown;
        // The count on a line of its own, so every tab reads alike however long its name.
        Widgets::Write(tab.label, count > 0 ? tab.caption + "\n(" + std::to_string(count) + ")" : tab.caption);
        // Refresh runs at each stock change while open, so a colour is set only where it differs
        // from the one wanted.
        if (Engine::Text* label = tab.label.Get();
            label != nullptr && label->Color() != (selected ? selectedTabInk : tabInk)) {
            label->SetColor(selected ? selectedTabInk : tabInk);
        }
        if (Engine::Image* background = tab.background.Get();
            background != nullptr && background->Color() != (selected ? selectedTabTint : tabTint)) {
            background->SetColor(selected ? selectedTabTint : tabTint);
        }
    }
    const bool empty = used == 0;
    if (empty && !emptyBagText.empty()) {
        std::string text = emptyBagText;
        if (!bagEmpty) {
            for (const Tab& tab : tabs) {
                if (tab.category == _shown && !tab.emptyText.empty()) text = tab.emptyText;
            }
        }
        Widgets::Write(emptyLabel, text);
    }
    Widgets::Show(emptyLabel, empty);
    Widgets::Show(shopButton, empty);
}

void FeedPanelView::Feed(const ShopItem& item) {
    if (!feed) return;
    // A successful feed may change the stock and so run Refresh through Changed while the bag is
    // still open; closing comes after that.
    if (feed->TryFeed(&item)) {
        Close();
    } else if (IsOpen()) {
        Refresh();
    }
}

void FeedPanelView::GoToShop() {
    // Closed first, so the bag is not left open beneath the shop.
    Close();
    if (shopPanel) shopPanel->Open();
}

}  // namespace Tovrelune::UI
