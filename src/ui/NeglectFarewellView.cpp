// The card at the end of a life lost to neglect: the rescue offer, then the farewell.
#include "ui/NeglectFarewellView.h"

#include "ui/PanelWidgets.h"
#include "ui/RenaissanceView.h"
#include "ui/TitleScreenView.h"

namespace Tovrelune::UI {

namespace {

using Core::Creature::EvolutionStage;
using Core::Creature::LifeStatus;

// Runs the card shown when a hatched creature is gone for a reason other than old age. Wanted
// derives the face from the creature's state, the rescues left and the player's choice to let go;
// Refresh compares it with the face on show, and Write fills the labels and swaps the buttons.
// With a prompt order, the card opens through ShowCard only when its turn comes. The button
// handlers act only while the face they belong to is showing, so a stale tap does nothing.
bool LostToNeglect(const Core::Creature::CreatureState& state) {
    return state.stage != EvolutionStage::Egg && state.status == LifeStatus::Gone && !state.diedOfOldAge;
}

}  // namespace

std::string NeglectFarewellView::OfferHeadline(std::string_view name) { return std::string(name) + " s’est éteinte"; }

std::string NeglectFarewellView::OfferBody(std::int32_t remainingRescues) {
    // The plural starts at two: 1 gives "1 sauvetage", 2 gives "2 sauvetages".
    return "Elle a manqué de soins trop longtemps.\n\nUne vidéo peut encore la ramener\u00a0: il te reste " +
           std::to_string(remainingRescues) + (remainingRescues >= 2 ? " sauvetages" : " sauvetage") +
           ".\n\nTu peux aussi la laisser partir.";
}

std::string NeglectFarewellView::FarewellBody(std::string_view name, double ageHours) {
    return std::string(name) + " s’est éteinte après " + RenaissanceView::AgeText(ageHours) +
           ".\n\nElle a manqué de soins et n’a pas pu rester. Une créature a besoin qu’on "
           "passe la voir souvent, un peu chaque jour.\n\nTu gardes ton album, tes œufs, tes pièces et "
           "tes provisions.";
}

bool NeglectFarewellView::IsOpen() const { return Widgets::IsShown(panel); }

void NeglectFarewellView::OnEnable() {
    if (creature) _onChanged = creature->Changed.Subscribe([this] { Refresh(); });
    if (rescueButton) _onRescue = rescueButton->Clicked.Subscribe([this] { Rescue(); });
    if (letGoButton) _onLetGo = letGoButton->Clicked.Subscribe([this] { LetGo(); });
    if (newEggButton) _onNewEgg = newEggButton->Clicked.Subscribe([this] { StartAgain(); });
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::Farewell, [this] { return IsOpen(); });
}

void NeglectFarewellView::OnDisable() {
    _onChanged.Reset();
    _onRescue.Reset();
    _onLetGo.Reset();
    _onNewEgg.Reset();
    // Undoes the Join of OnEnable, whose callback captures this view.
    if (order) order->Leave(Gameplay::PromptTurn::Farewell);
}

NeglectFarewellView::Face NeglectFarewellView::Wanted() const {
    const Core::Creature::CreatureState* state = creature ? creature->State() : nullptr;
    if (state == nullptr || !LostToNeglect(*state)) return Face::None;
    // Rescues left, and a service to ask for the video: the offer, unless the player let go.
    const bool rescuable = rescue && creature->RemainingRescues() > 0;
    // With two rescues left the offer is wanted until _lettingGo is set; with none left, or no
    // rescue service, the farewell is wanted whatever the flag says.
    return rescuable && !_lettingGo ? Face::RescueOffer : Face::Farewell;
}

void NeglectFarewellView::Refresh() {
    if (!panel || !creature || creature->State() == nullptr) return;
    const Face wanted = Wanted();
    // Both cases hide the card and give up its turn, but only a creature no longer lost to neglect
    // clears the flags. Behind the title screen they are kept, so a player who had let go finds
    // the farewell again, not the offer.
    if (wanted == Face::None || (title && title->IsOpen())) {
        if (order) order->Withdraw(Gameplay::PromptTurn::Farewell);
        Widgets::Show(panel, false);
        if (wanted == Face::None) {
            _lettingGo = false;
            _lastDeclined = false;
        }
        return;
    }
    if (IsOpen()) {
        // The face can change while the card is up, for example when the last rescue is used up;
        // comparing first avoids rewriting the same texts every frame.
        if (wanted != _face) Write(wanted);
        // No second tap while the video plays.
        if (Engine::Button* button = rescueButton.Get()) button->SetInteractable(!(rescue && rescue->IsPending()));
        return;
    }
    if (order) {
        // The callback goes through ShowCard, which works out the face when the turn comes, not
        // when it was requested.
        order->Request(Gameplay::PromptTurn::Farewell, [this] { return ShowCard(); });
        return;
    }
    ShowCard();
}

bool NeglectFarewellView::ShowCard() {
    // An open card is left alone here, because switching its face is Refresh's work.
    if (IsOpen() || (title && title->IsOpen())) return false;
    const Face wanted = Wanted();
    if (wanted == Face::None) return false;
    Write(wanted);
    Widgets::Show(panel, true);
    return true;
}

void NeglectFarewellView::Write(Face face) {
    // Creature and state are dereferenced unchecked: a caller must know that both exist.
    const Core::Creature::CreatureState& state = *creature->State();
    const std::string name = Widgets::NameOrElle(state.nickname);
    // Recorded for Showing, which guards the button handlers, and for Refresh, which rewrites the
    // card when the wanted face differs.
    _face = face;
    const bool offer = face == Face::RescueOffer;
    if (offer) {
        Widgets::Write(headlineLabel, OfferHeadline(name));
        std::string body = OfferBody(creature->RemainingRescues());
        if (_lastDeclined) body = "La vidéo s’est arrêtée avant la fin.\n" + body;
        Widgets::Write(bodyLabel, body);
        Widgets::Write(rescueLabel, "La ramener (vidéo)");
        Widgets::Write(letGoLabel, "La laisser partir");
    } else {
        Widgets::Write(headlineLabel,
                       Widgets::IsBlank(state.nickname) ? std::string("Au revoir") : "Au revoir, " + state.nickname);
        Widgets::Write(bodyLabel, FarewellBody(name, state.ageHours));
        Widgets::Write(newEggLabel, "Un nouvel œuf");
    }
    Widgets::Show(rescueButton, offer);
    Widgets::Show(letGoButton, offer);
    Widgets::Show(newEggButton, !offer);
}

void NeglectFarewellView::Rescue() {
    Gameplay::RescueService* service = rescue.Get();
    if (service == nullptr || Showing() != Face::RescueOffer) return;
    // Cleared before the request, so that a refusal reported during the call itself is not wiped
    // afterwards.
    _lastDeclined = false;
    // The answer may come after this view is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    service->RequestRescue([ref = Engine::Ref<NeglectFarewellView>(*this)](Gameplay::RescueOutcome outcome) {
        NeglectFarewellView* view = ref.Get();
        if (view == nullptr || outcome != Gameplay::RescueOutcome::Declined) return;
        // The creature is as it was: the offer stays, and says why nothing happened.
        view->_lastDeclined = true;
        // If the offer is not showing by then, the flag stays set and the next writing of the
        // offer carries the message.
        if (view->Showing() == Face::RescueOffer) view->Write(Face::RescueOffer);
    });
    // A granted rescue brings the creature back: its change hides the card.
    Refresh();
}

void NeglectFarewellView::LetGo() {
    if (Showing() != Face::RescueOffer) return;
    // Without this flag Wanted would still return the offer while rescues remain, and the next
    // refresh would put it back.
    _lettingGo = true;
    Write(Face::Farewell);
}

void NeglectFarewellView::StartAgain() {
    if (Showing() != Face::Farewell) return;
    Widgets::Show(panel, false);
    // Both flags belong to the life that just ended; left set, they would deny the next creature
    // its offer or open it with an old message.
    _lettingGo = false;
    _lastDeclined = false;
    if (bootstrap) bootstrap->StartAgainAfterNeglect();
}

}  // namespace Tovrelune::UI
