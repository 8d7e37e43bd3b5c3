// The lost-egg notice.
#include "ui/LostEggView.h"

#include "ui/PanelWidgets.h"
#include "ui/TitleScreenView.h"

namespace Tovrelune::UI {

// Tells the player that an egg has died and trades it for a new one when they accept. Refresh runs
// on creature changes and from Update, and decides whether the notice is due; with a prompt order
// it only asks for a turn, and ShowNotice writes and shows the panel when called back. Whether the
// panel is shown is the view's only record of being open.
bool LostEggView::IsOpen() const { return Widgets::IsShown(panel); }

void LostEggView::OnEnable() {
    if (creature) _onChanged = creature->Changed.Subscribe([this] { Refresh(); });
    if (acceptButton) _onAccept = acceptButton->Clicked.Subscribe([this] { Accept(); });
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::LostEgg, [this] { return IsOpen(); });
}

void LostEggView::OnDisable() {
    _onChanged.Reset();
    _onAccept.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::LostEgg);
}

void LostEggView::Refresh() {
    if (!panel || !creature) return;
    const Core::Creature::CreatureState* state = creature->State();
    if (state == nullptr) return;
    const bool lostEgg =
        state->stage == Core::Creature::EvolutionStage::Egg && state->status == Core::Creature::LifeStatus::Gone;
    // The title screen takes the notice down too; once it closes, the next refresh asks again if
    // the egg is still gone.
    if (!lostEgg || (title && title->IsOpen())) {
        if (order) order->Withdraw(Gameplay::PromptTurn::LostEgg);
        Widgets::Show(panel, false);
        return;
    }
    if (IsOpen()) return;  // the texts are written once per showing
    if (order) {
        // Asked again at every refresh until its turn comes; by then it may no longer be lost.
        order->Request(Gameplay::PromptTurn::LostEgg, [this] { return ShowNotice(); });
        return;
    }
    ShowNotice();
}

bool LostEggView::ShowNotice() {
    // The turn may come after the creature changed, so the state is read afresh rather than
    // trusted from the request.
    if (IsOpen() || !creature || creature->State() == nullptr) return false;
    const Core::Creature::CreatureState& state = *creature->State();
    if (state.stage != Core::Creature::EvolutionStage::Egg || state.status != Core::Creature::LifeStatus::Gone) {
        return false;
    }
    if (title && title->IsOpen()) return false;
    Widgets::Write(headlineLabel, "L’œuf n’a pas éclos");
    Widgets::Write(
        bodyLabel,
        "Il a attendu trop longtemps.\n\nUn œuf ne peut pas patienter indéfiniment\u00a0: il faut être là pour "
        "le voir naître.\n\nTu gardes tes pièces et tes provisions.");
    Widgets::Write(acceptLabel, "Un nouvel œuf");
    Widgets::Show(panel, true);
    return true;
}

void LostEggView::Accept() {
    // Hidden first, so that a refresh during the replacement finds the notice closed.
    Widgets::Show(panel, false);
    if (bootstrap) bootstrap->ReplaceLostEgg();
}

}  // namespace Tovrelune::UI
