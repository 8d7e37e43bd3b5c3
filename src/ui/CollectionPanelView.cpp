// The album: one slot per collectible form, in the table's order.
#include "ui/CollectionPanelView.h"

#include "ui/PanelWidgets.h"

namespace Tovrelune::UI {

// Shows which collectible forms have been found by laying the evolution table's forms out over a
// fixed list of slots. Open() and the Discovered event both lead to Refresh(), which reads the
// table and the unlocks afresh and keeps nothing between calls. The subscriptions last from
// OnEnable() to OnDisable(), since their callbacks capture this view.
bool CollectionPanelView::IsOpen() const { return Widgets::IsShown(panel); }

void CollectionPanelView::OnEnable() {
    if (openButton) _onOpen = openButton->Clicked.Subscribe([this] { Open(); });
    if (closeButton) _onClose = closeButton->Clicked.Subscribe([this] { Close(); });
    if (collection) {
        _onDiscovered = collection->Discovered.Subscribe([this](const std::string&) {
            // A discovery made while the album is closed needs no work here: Open() refreshes it
            // anyway.
            if (IsOpen()) Refresh();
        });
    }
    Widgets::Show(panel, false);
}

void CollectionPanelView::OnDisable() {
    _onOpen.Reset();
    _onClose.Reset();
    _onDiscovered.Reset();
}

void CollectionPanelView::Open() {
    if (!panel) return;
    Widgets::Show(panel, true);
    Refresh();
    if (scroll) scroll->ScrollToTop();
}

void CollectionPanelView::Close() { Widgets::Show(panel, false); }

void CollectionPanelView::Refresh() {
    const Core::Creature::EvolutionTable* table = collection ? collection->Table() : nullptr;
    // Past this test collection is known to be set, which its later uses rely on.
    if (table == nullptr) return;
    std::size_t used = 0;
    for (const Core::Creature::EvolutionRule& rule : table->CollectibleForms()) {
        if (used >= slots.size()) break;
        // The position advances even over an empty reference: a missing second slot loses the
        // second form, and the third keeps its place.
        CollectionSlotView* slot = slots[used++].Get();
        if (slot == nullptr) continue;
        const bool found = collection->IsUnlocked(rule.resultFormId);
        const Gameplay::CreatureVisualEntry* entry =
            visuals ? visuals->Resolve(Core::Creature::EvolutionStage::Adult, rule.resultFormId, rule.lineage)
                    : nullptr;
        std::shared_ptr<Engine::Sprite> icon = entry ? entry->PreviewIcon() : nullptr;
        if (found) {
            slot->Show(rule.DisplayName(), "", std::move(icon), true);
        } else {
            slot->Show("?\u202f?\u202f?", rule.hint, std::move(icon), false);
        }
    }
    // With 9 forms and 12 slots, used is 9 here and slots 9 to 11 are hidden.
    for (; used < slots.size(); ++used) {
        if (CollectionSlotView* slot = slots[used].Get()) slot->Hide();
    }
    Widgets::Write(progressLabel,
                   std::to_string(collection->UnlockedCount()) + " / " + std::to_string(collection->TotalCount()));
}

}  // namespace Tovrelune::UI
