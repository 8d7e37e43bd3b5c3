// The end of a life told, and the egg it leaves.
#include "ui/RenaissanceView.h"

#include "core/creature/EggPedigree.h"
#include "ui/EggBlasonView.h"
#include "ui/EggStoredView.h"
#include "ui/PanelWidgets.h"

#include <cmath>

namespace Tovrelune::UI {

using Core::Creature::EvolutionStage;
using Core::Stats::StatId;

// Shows a farewell panel once the creature's state reads gone from old age, and passes the
// player's choice to the bootstrap. Each change of the creature runs Refresh, which hides the
// panel for any other state it can read, and otherwise fills the texts and the egg's pedigree
// before showing it. Accept and Store both call the bootstrap first and close the panel after;
// Store also hands the egg's rarity to a second view.
std::string RenaissanceView::AgeText(double ageHours) {
    const float hours = static_cast<float>(ageHours);
    if (hours < 48.0f) {
        const long whole = static_cast<long>(std::nearbyint(hours));
        return std::to_string(whole) + (whole < 2 ? " heure" : " heures");  // French keeps 0 and 1 singular
    }
    // Halves round to the even day under the default rounding mode: 60 hours make 2.5 and read "2
    // jours", 84 make 3.5 and read "4 jours". The plural is fixed because 48 hours already give 2.
    return std::to_string(static_cast<long>(std::nearbyint(hours / 24.0f))) + " jours";
}

std::string RenaissanceView::LegacyText(int generation) {
    std::string text = "Tu peux le couver tout de suite, ou le garder pour plus tard.";
    if (generation > 0) {
        text += "\nLignée de " + std::to_string(generation) + (generation == 1 ? " génération." : " générations.");
    }
    return text;
}

bool RenaissanceView::IsOpen() const { return Widgets::IsShown(panel); }

void RenaissanceView::OnEnable() {
    if (creature) _onChanged = creature->Changed.Subscribe([this] { Refresh(); });
    if (acceptButton) _onAccept = acceptButton->Clicked.Subscribe([this] { Accept(); });
    if (storeButton) _onStore = storeButton->Clicked.Subscribe([this] { Store(); });
    // Hidden before Refresh runs: a panel left active in the scene would count as open, and for a
    // creature already gone Refresh would return without writing the texts.
    Widgets::Show(panel, false);
    Refresh();
}

void RenaissanceView::OnDisable() {
    _onChanged.Reset();
    _onAccept.Reset();
    _onStore.Reset();
}

void RenaissanceView::Refresh() {
    if (!panel || !creature) return;
    const Core::Creature::CreatureState* state = creature->State();
    if (state == nullptr) return;
    if (state->status != Core::Creature::LifeStatus::Gone || !state->diedOfOldAge) {
        Widgets::Show(panel, false);
        return;
    }
    if (IsOpen()) return;  // written once per showing
    const std::string name = state->nickname.empty() ? std::string("Elle") : state->nickname;
    Widgets::Write(headlineLabel, "Une longue vie");
    Widgets::Write(bodyLabel,
                   name + " s’est éteinte paisiblement après " + AgeText(state->ageHours) + ".\n\nElle laisse un œuf.");
    if (EggBlasonView* display = blason.Get()) {
        // Computed as the bootstrap computes the new egg's, so the display shows what it will carry.
        const Core::Creature::EggPedigree pedigree =
            Core::Creature::EggPedigree::From(state, state->Get(StatId::Wisdom));
        const Gameplay::CreatureVisualEntry* entry =
            visuals ? visuals->Resolve(EvolutionStage::Egg, "", state->lineage) : nullptr;
        display->Show(&pedigree, entry ? entry->PreviewIcon() : nullptr, state->lineage);
    }
    Widgets::Write(legacyLabel, LegacyText(state->genetics.generation));
    Widgets::Write(acceptLabel, "Couver cet œuf");
    Widgets::Write(storeLabel, "Le garder pour plus tard");
    Widgets::Show(panel, true);
}

void RenaissanceView::Accept() {
    if (bootstrap) bootstrap->Renaissance();
    Widgets::Show(panel, false);
}

void RenaissanceView::Store() {
    std::string rarity;
    // Read before the restart, while the creature's state is still the one that left the egg, and
    // kept as an own string. The inputs match those in Refresh, so the name agrees with the
    // pedigree shown. Without a creature or state it stays empty.
    if (const Core::Creature::CreatureState* state = creature ? creature->State() : nullptr) {
        rarity = std::string(Core::Creature::EggPedigree::From(state, state->Get(StatId::Wisdom)).RarityName());
    }
    if (bootstrap) bootstrap->StoreEggAndRestart();
    Widgets::Show(panel, false);
    if (stored) stored->Show(rarity);
}

}  // namespace Tovrelune::UI
