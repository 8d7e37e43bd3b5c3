// The evolution question and its one answer.
#include "ui/EvolutionPromptView.h"

#include "ui/PanelWidgets.h"

#include <utility>

namespace Tovrelune::UI {

using Core::Creature::EvolutionStage;

// Puts one yes-or-no question on screen and hands the choice back through a callback. Ask keeps
// the callback and fills the panel; either button goes through Answer, which hides the panel,
// takes the callback out and calls it. A further tap then finds nothing to call.
bool EvolutionPromptView::IsOpen() const { return Widgets::IsShown(panel); }

void EvolutionPromptView::OnEnable() {
    if (acceptButton) _onAccept = acceptButton->Clicked.Subscribe([this] { Accept(); });
    if (declineButton) _onDecline = declineButton->Clicked.Subscribe([this] { Decline(); });
    Widgets::Show(panel, false);
}

void EvolutionPromptView::OnDisable() {
    _onAccept.Reset();
    _onDecline.Reset();
}

std::string EvolutionPromptView::StageName(EvolutionStage next) {
    switch (next) {
        case EvolutionStage::Baby: return "un bébé";
        case EvolutionStage::Child: return "un enfant";
        case EvolutionStage::Teen: return "un ado";
        case EvolutionStage::Adult: return "adulte";
        case EvolutionStage::Elder: return "ancienne";
        default: return "grande";
    }
}

std::string EvolutionPromptView::BodyText(const std::string& nickname, EvolutionStage next) {
    // The stage name brings its own article where French wants one, "un ado" but "adulte", so it
    // can follow "devenir" directly.
    return Widgets::NameOrElle(nickname) + " est prête à devenir " + StageName(next) +
           ".\n\nElle grandira dans tous les cas — à toi de dire si elle change d’apparence.";
}

void EvolutionPromptView::Ask(const std::string& nickname, EvolutionStage next, std::function<void(bool)> answer) {
    _answer = std::move(answer);
    Widgets::Write(headlineLabel, "Faire évoluer\u202f?");
    Widgets::Write(bodyLabel, BodyText(nickname, next));
    Widgets::Write(acceptLabel, "Oui, qu’elle change");
    Widgets::Write(declineLabel, "Garder son apparence");
    Widgets::Show(panel, true);
}

void EvolutionPromptView::Answer(bool changeAppearance) {
    Widgets::Show(panel, false);
    // Emptied before the call, with the panel already hidden, so the callback may itself call Ask:
    // nothing after the call overwrites the new question or hides its panel.
    std::function<void(bool)> answer = std::exchange(_answer, nullptr);
    if (answer) answer(changeAppearance);
}

}  // namespace Tovrelune::UI
