// The egg collection: its list, its slots made on demand, and brooding one of its eggs.
#include "ui/EggCollectionView.h"

#include "audio/UiSoundBinder.h"

#include "ui/PanelWidgets.h"

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace Tovrelune::UI {

// Lists the stored eggs and lets one be brooded while the current creature is itself an egg.
// Open() shows the panel and calls Refresh(), which rewrites the labels, adds slots if the eggs
// outnumber them and gives each slot its egg. A slot's button comes back through Pick() with the
// egg's position in the bootstrap's list. Slots are added but not removed; surplus ones are
// hidden.
std::string EggCollectionView::WaitingText(std::string_view name) {
    return "Un œuf se couve à la place d’un œuf qui n’a pas encore éclos\u00a0: tant que " + std::string(name) +
           " est là, tes œufs l’attendent ici.";
}

bool EggCollectionView::IsOpen() const { return Widgets::IsShown(panel); }

void EggCollectionView::OnEnable() {
    if (openButton) _onOpen = openButton->Clicked.Subscribe([this] { Open(); });
    if (closeButton) _onClose = closeButton->Clicked.Subscribe([this] { Close(); });
    // The position bar shows where the list is; it must not catch the finger meant for the list.
    if (indicator) {
        if (auto* graphic = indicator->GetComponent<Engine::Graphic>()) graphic->SetRaycastTarget(false);
    }
    Widgets::Show(panel, false);
}

void EggCollectionView::OnDisable() {
    _onOpen.Reset();
    _onClose.Reset();
}

void EggCollectionView::Open() {
    if (!panel) return;
    Widgets::Show(panel, true);
    Refresh();
    if (scroll) {
        // Refresh() may just have added slots, so the layout is brought up to date before
        // scrolling.
        scroll->RefreshLayout();
        scroll->ScrollToTop();
    }
}

void EggCollectionView::Close() { Widgets::Show(panel, false); }

void EggCollectionView::Refresh() {
    // Gives the reference below an empty list that outlives the call when there is no bootstrap.
    static const std::vector<Core::Creature::StoredEgg> none;
    const std::vector<Core::Creature::StoredEgg>& eggs = bootstrap ? bootstrap->StoredEggs() : none;
    const Core::Creature::CreatureState* state = creature ? creature->State() : nullptr;
    // Without a creature state nothing can be picked, and the note stays hidden too, since it
    // needs a name to speak of.
    const bool pickable = state != nullptr && state->stage == Core::Creature::EvolutionStage::Egg;
    Widgets::Write(headlineLabel,
                   eggs.empty() ? std::string("Tes œufs") : "Tes œufs  ·  " + std::to_string(eggs.size()));
    Widgets::Write(emptyLabel, EmptyText);
    Widgets::Show(emptyLabel, eggs.empty());
    // A greyed "Couver" says nothing by itself.
    const bool waiting = !eggs.empty() && state != nullptr && !pickable;
    if (waiting) Widgets::Write(noteLabel, WaitingText(Widgets::NameOrElle(state->nickname)));
    Widgets::Show(noteLabel, waiting);
    // Done before the loop, which then covers the new slots as well.
    EnsureSlots(eggs.size());
    // Painted only once there is an egg to show, then kept for later refreshes.
    if (!eggIcon && paintEggIcon && !eggs.empty()) eggIcon = paintEggIcon();
    // Runs over the slots and not the eggs: with 5 eggs and 8 slots, slots 5 to 7 are hidden.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EggSlotView* slot = slots[i].Get();
        if (slot == nullptr) continue;
        if (i < eggs.size()) {
            // Set before Show(), which reads forms to name the mother's form.
            if (creature) slot->forms = creature->evolutionTable;
            slot->Show(eggs[i], static_cast<int>(i), eggIcon, pickable, [this](int index) { Pick(index); });
        } else {
            slot->Hide();
        }
    }
}

void EggCollectionView::EnsureSlots(std::size_t count) {
    // The first slot must exist because further ones are modelled on it.
    if (slots.empty() || !slots.front() || !content || !makeSlot) return;
    const std::size_t before = slots.size();
    while (slots.size() < count) {
        EggSlotView* made = makeSlot(*content, static_cast<int>(slots.size()));
        // A maker that returns null ends the loop, which would otherwise not finish as the size
        // stops growing.
        if (made == nullptr) break;
        slots.emplace_back(*made);
    }
    // The interface's buttons got their tap sound at the first frame; a slot made since gets it now.
    if (slots.size() > before) {
        if (Audio::UiSoundBinder* taps = GetScene().FindFirst<Audio::UiSoundBinder>()) taps->BindAll();
    }
}

void EggCollectionView::Pick(int index) {
    // A refused egg leaves the panel open.
    if (bootstrap && bootstrap->IncubateStoredEgg(index)) Close();
}

}  // namespace Tovrelune::UI
