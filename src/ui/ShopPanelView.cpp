// The shop: its list, its purchases and its notices.
#include "ui/ShopPanelView.h"

#include "ui/PanelWidgets.h"

#include "engine/routines/Waits.h"

namespace Tovrelune::UI {

using Gameplay::ShopItem;

// Runs a shop panel: Open fills the slots from the catalogue, a tapped slot goes to Buy, and Buy
// answers with a timed notice. Buy doesn't redraw the list itself; that happens when the wallet or
// the inventory reports a change. One routine handle is shared by the notice methods, so at most
// one pending clear is tracked.
bool ShopPanelView::IsOpen() const { return Widgets::IsShown(panel); }

void ShopPanelView::OnEnable() {
    if (openButton) _subscriptions.push_back(openButton->Clicked.Subscribe([this] { Open(); }));
    if (closeButton) _subscriptions.push_back(closeButton->Clicked.Subscribe([this] { Close(); }));
    for (const Engine::Ref<ItemSlotView>& slot : slots) {
        if (slot) _subscriptions.push_back(slot->Clicked.Subscribe([this](const ShopItem& item) { Buy(item); }));
    }
    // Changes that arrive while the panel is closed are ignored, which loses nothing because Open
    // refreshes the list anyway.
    const auto refreshWhenOpen = [this] {
        if (IsOpen()) Refresh();
    };
    if (wallet) _subscriptions.push_back(wallet->Changed.Subscribe(refreshWhenOpen));
    if (inventory) _subscriptions.push_back(inventory->Changed.Subscribe(refreshWhenOpen));
    Widgets::Show(panel, false);
}

void ShopPanelView::OnDisable() {
    _subscriptions.clear();
    // Routines stop with the component; the handle only has to be forgotten.
    _notice.Reset();
}

void ShopPanelView::Open() {
    if (!panel) return;
    Widgets::Show(panel, true);
    ClearNotice();
    Refresh();
    if (scroll) scroll->ScrollToTop();
}

void ShopPanelView::Close() { Widgets::Show(panel, false); }

void ShopPanelView::Refresh() {
    if (balanceLabel && wallet) Widgets::Write(balanceLabel, std::to_string(wallet->Coins()));
    std::vector<std::shared_ptr<const ShopItem>> items;
    if (catalog) {
        for (const auto& item : catalog->items) {
            if (item) items.push_back(item);  // an empty catalogue entry takes no slot
        }
    }
    // Slots and items pair up by index. With 3 items and 5 slots, the last two slots are hidden;
    // items beyond the last slot are not shown.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ItemSlotView* slot = slots[i].Get();
        if (slot == nullptr) continue;
        if (i >= items.size()) {
            slot->Hide();
            continue;
        }
        const std::shared_ptr<const ShopItem>& item = items[i];
        const std::int32_t owned = inventory ? inventory->Count(item.get()) : 0;
        std::string detail = std::to_string(item->price);
        if (owned > 0) detail += "        x" + std::to_string(owned);
        // Without a shop service nothing counts as affordable, so the items stay listed with their
        // prices but are passed to the slots as out of reach.
        const bool affordable = shop && shop->CanAfford(item.get());
        slot->Show(item, detail, true, affordable);
    }
}

void ShopPanelView::Buy(const ShopItem& item) {
    if (!shop) return;
    if (!shop->CanAfford(&item)) {
        const std::int64_t coins = wallet ? wallet->Coins() : 0;
        // Computed in 64 bits like the balance. A price of 80 with 30 coins gives "50 pièces", and
        // with 79 coins "1 pièce". Without a wallet the whole price is reported missing.
        const std::int64_t missing = static_cast<std::int64_t>(item.price) - coins;
        ShowNotice("Il te manque " + std::to_string(missing) + " pièce" + (missing >= 2 ? "s" : "") + " pour «\u00a0" +
                   item.DisplayName() + "\u00a0»");
        return;
    }
    if (shop->TryBuy(&item)) ShowNotice("Ajouté à ton sac\u00a0: " + item.DisplayName());
}

void ShopPanelView::ShowNotice(const std::string& text) {
    if (!noticeLabel) return;
    Widgets::Write(noticeLabel, text);
    // The earlier wait must end before a new one starts. Otherwise a notice written 2 seconds
    // after another would be wiped by the first one's timer after only 1 second.
    _notice.Stop();
    _notice = StartRoutine(ClearNoticeLater(NoticeSeconds));
}

void ShopPanelView::ClearNotice() {
    _notice.Stop();
    _notice.Reset();
    Widgets::Write(noticeLabel, "");
}

Engine::Routine ShopPanelView::ClearNoticeLater(double seconds) {
    co_await Engine::WaitRealSeconds(seconds);
    // The handle is reset without Stop here, since the routine it refers to is the one running and
    // is about to end.
    _notice.Reset();
    Widgets::Write(noticeLabel, "");
}

}  // namespace Tovrelune::UI
