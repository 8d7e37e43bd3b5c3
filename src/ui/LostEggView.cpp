// The lost-egg notice.
#include "ui/LostEggView.h"

#include "ui/PanelWidgets.h"
#include "ui/TitleScreenView.h"

namespace Tovrelune::UI {

bool LostEggView::IsOpen() const { return Widgets::IsShown(panel); }

void LostEggView::OnEnable() {
    if (creature) _onChanged = creature->Changed.Subscribe([this] { Refresh(); });
    if (acceptButton) _onAccept = acceptButton->Clicked.Subscribe([this] { Accept(); });
    Widgets::Show(panel, false);
}

void LostEggView::OnDisable() {
    _onChanged.Reset();
    _onAccept.Reset();
}

void LostEggView::Refresh() {
    if (!panel || !creature) return;
    const Core::Creature::CreatureState* state = creature->State();
    if (state == nullptr) return;
    const bool lostEgg =
        state->stage == Core::Creature::EvolutionStage::Egg && state->status == Core::Creature::LifeStatus::Gone;
    if (!lostEgg || (title && title->IsOpen())) {
        Widgets::Show(panel, false);
        return;
    }
    if (IsOpen()) return;  // the texts are written once per showing
    Widgets::Write(headlineLabel, "L'œuf n'a pas éclos");
    Widgets::Write(bodyLabel,
                   "Il a attendu trop longtemps.\n\nUn œuf ne peut pas patienter indéfiniment : il faut être là pour "
                   "le voir naître.\n\nTu gardes tes pièces et tes provisions.");
    Widgets::Write(acceptLabel, "Un nouvel œuf");
    Widgets::Show(panel, true);
}

void LostEggView::Accept() {
    Widgets::Show(panel, false);
    if (bootstrap) bootstrap->ReplaceLostEgg();
}

}  // namespace Tovrelune::UI
