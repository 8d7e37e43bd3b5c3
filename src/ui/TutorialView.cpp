// The tutorial deck: due after the title, shown when the screen is free, finished once per save.
#include "ui/TutorialView.h"

#include "ui/CreatureNamingPrompt.h"
#include "ui/PanelWidgets.h"

#include <algorithm>

namespace Tovrelune::UI {

std::vector<TutorialView::Card> TutorialView::DefaultCards() {
    return {
        {"Ton œuf", "Il éclora tout seul. En attendant, la barre du haut montre où il en est."},
        {"Ses besoins",
         "Six jauges : faim, propreté, bonheur, énergie, santé et sagesse. Si l'une passe au rouge, sa santé "
         "baisse."},
        {"Les six boutons",
         "Nourrir ouvre ton sac. Laver, Jouer et Dormir vont de soi. Apprendre la rend plus sage, Gronder ne sert "
         "qu'après une bêtise."},
        {"Les pièces",
         "Bien s'occuper d'elle remplit la barre de prestige, et chaque barre pleine te rapporte une pièce. Les "
         "pièces achètent à manger."},
    };
}

bool TutorialView::IsOpen() const { return Widgets::IsShown(panel); }

void TutorialView::OnEnable() {
    if (nextButton) _onNext = nextButton->Clicked.Subscribe([this] { Next(); });
    if (skipButton) _onSkip = skipButton->Clicked.Subscribe([this] { Finish(); });
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::Tutorial, [this] { return IsOpen(); });
}

void TutorialView::OnDisable() {
    _onNext.Reset();
    _onSkip.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::Tutorial);
}

void TutorialView::BeginIfNeeded() {
    if (cards.empty()) return;
    if (bootstrap && bootstrap->TutorialDone()) return;
    _pending = true;
}

void TutorialView::Update() {
    if (!_pending) return;
    if (naming && naming->IsOpen()) return;
    if (Widgets::IsViewOpen(discovery)) return;
    if (order) {
        order->Request(Gameplay::PromptTurn::Tutorial, [this] {
            if (!_pending || IsOpen()) return false;
            _pending = false;
            Replay();
            return true;
        });
        return;
    }
    _pending = false;
    Replay();
}

void TutorialView::Replay() {
    if (cards.empty()) return;
    _index = 0;
    Widgets::Show(panel, true);
    Refresh();
}

void TutorialView::Refresh() {
    if (cards.empty()) return;
    const int last = static_cast<int>(cards.size()) - 1;
    const int shown = std::clamp(_index, 0, last);
    const Card& card = cards[static_cast<std::size_t>(shown)];
    Widgets::Write(titleLabel, card.title);
    Widgets::Write(bodyLabel, card.body);
    Widgets::Write(progressLabel, std::to_string(_index + 1) + " / " + std::to_string(cards.size()));
    const bool onLast = shown == last;
    Widgets::Write(nextLabel, onLast ? "C'est parti !" : "Suivant");
    Widgets::Show(skipButton, !onLast);
}

void TutorialView::Next() {
    ++_index;
    if (_index < static_cast<int>(cards.size())) {
        Refresh();
    } else {
        Finish();
    }
}

void TutorialView::Finish() {
    _pending = false;  // a finished deck is no longer due
    if (order) order->Withdraw(Gameplay::PromptTurn::Tutorial);
    Widgets::Show(panel, false);
    if (!bootstrap) return;
    bootstrap->SetTutorialDone(true);
    bootstrap->Save();
}

}  // namespace Tovrelune::UI
