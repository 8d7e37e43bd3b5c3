// The tutorial deck: due after the title, shown when the screen is free, finished once per save.
#include "ui/TutorialView.h"

#include "ui/CreatureNamingPrompt.h"
#include "ui/PanelWidgets.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Tovrelune::UI {

// The deck is read before the creature has a name, often while it is still an egg: it says "ta
// créature", never "elle".
std::vector<TutorialView::Card> TutorialView::DefaultCards() {
    // Refresh swaps the card at index 0 for the hatched one, so the egg's card has to stay first
    // in this list.
    return {
        {"Ton œuf", "Il éclora tout seul. En attendant, la barre du haut montre où il en est."},
        {"Ses besoins",
         "Six jauges\u00a0: faim, propreté, bonheur, énergie, santé et sagesse. Si l’une passe au rouge, la santé de "
         "ta créature baisse. Touche les jauges pour voir jusqu’où elles montent."},
        {"Les six boutons",
         "Nourrir ouvre ton sac. Laver, Jouer et Dormir vont de soi. Apprendre rend ta créature plus sage, Gronder "
         "ne sert qu’après une bêtise."},
        {"Les pièces",
         "Bien t’occuper de ta créature remplit la barre de prestige, et chaque barre pleine te rapporte une pièce. "
         "Les pièces achètent à manger, des soins et des jouets."},
    };
}

TutorialView::Card TutorialView::HatchedFirstCard() {
    return {"Ta créature",
            "Ta créature vit sa vie, même quand le jeu est fermé. La carte du haut dit son nom, son âge et ce qui lui "
            "manque."};
}

namespace {

// "un", "deux"... up to twelve, digits beyond.
std::string CountWord(std::size_t count) {
    // The position in the table is the number itself, from 0 to 12, so a count of 13 falls past
    // the end and comes out as "13".
    static const char* const words[] = {"zéro", "un",   "deux", "trois", "quatre", "cinq", "six",
                                        "sept", "huit", "neuf", "dix",   "onze",   "douze"};
    return count < std::size(words) ? words[count] : std::to_string(count);
}

// "A", "A et B", "A, B et C".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first: with three names, i = 1 adds ", " and
        // i = 2, the last, adds " et ". One name stands alone and an empty list gives an empty
        // text.
        if (i > 0) text += i + 1 == names.size() ? " et " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

// Captions are matched by their exact text, and the sentences follow the order written here, not
// the order of the captions. {"Nourrir", "Laver", "Photo"} gives the title "Les trois boutons" and
// the body "Nourrir ouvre ton sac. Laver va de soi.": the unknown caption only raises the count.
TutorialView::Card TutorialView::ButtonsCard(const std::vector<std::string>& captions) {
    const auto has = [&](std::string_view caption) {
        return std::find(captions.begin(), captions.end(), caption) != captions.end();
    };
    std::vector<std::string> sentences;
    if (has("Nourrir")) sentences.emplace_back("Nourrir ouvre ton sac.");
    std::vector<std::string> plain;
    for (const char* caption : {"Laver", "Jouer", "Dormir", "Ranger"}) {
        if (has(caption)) plain.emplace_back(caption);
    }
    // The buttons that need no explanation share one sentence, whose verb agrees with how many
    // were found.
    if (!plain.empty()) sentences.push_back(Listed(plain) + (plain.size() == 1 ? " va de soi." : " vont de soi."));
    // With both present, the two halves are joined by a comma, so the pair needs its own wording
    // rather than the two single sentences below.
    if (has("Apprendre") && has("Gronder")) {
        sentences.emplace_back("Apprendre rend ta créature plus sage, Gronder ne sert qu’après une bêtise.");
    } else if (has("Apprendre")) {
        sentences.emplace_back("Apprendre rend ta créature plus sage.");
    } else if (has("Gronder")) {
        sentences.emplace_back("Gronder ne sert qu’après une bêtise.");
    }
    if (has("Boutique")) sentences.emplace_back("La Boutique vend de quoi manger.");
    std::string body;
    for (const std::string& sentence : sentences) body += (body.empty() ? "" : " ") + sentence;
    const std::size_t count = captions.size();
    return {count == 1 ? "Le bouton" : "Les " + CountWord(count) + " boutons", body};
}

bool TutorialView::IsOpen() const { return Widgets::IsShown(panel); }

void TutorialView::OnEnable() {
    if (nextButton) _onNext = nextButton->Clicked.Subscribe([this] { Next(); });
    if (skipButton) _onSkip = skipButton->Clicked.Subscribe([this] { Finish(); });
    // Hidden before joining the order, so that the IsOpen callback handed over next starts from a
    // closed deck.
    Widgets::Show(panel, false);
    if (order) order->Join(Gameplay::PromptTurn::Tutorial, [this] { return IsOpen(); });
}

// The callbacks capture this component, so they are all let go here. _pending is left alone: a
// deck that was due stays due when the view is enabled again.
void TutorialView::OnDisable() {
    _onNext.Reset();
    _onSkip.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::Tutorial);
}

// Only marks the deck; Update does the showing. Without a bootstrap there is no record of a
// finished tutorial, so each call makes the deck due.
void TutorialView::BeginIfNeeded() {
    if (cards.empty()) return;
    if (bootstrap && bootstrap->TutorialDone()) return;
    _pending = true;
}

void TutorialView::Update() {
    // Tried again on each update while the deck is due, which is how it appears once the naming
    // prompt or the discovery card has closed.
    if (_pending) ShowWhenFree();
}

void TutorialView::RequestReplay() {
    if (cards.empty()) return;
    _pending = true;
    ShowWhenFree();
}

void TutorialView::ShowWhenFree() {
    if (naming && naming->IsOpen()) return;
    if (Widgets::IsViewOpen(discovery)) return;
    if (order) {
        order->Request(Gameplay::PromptTurn::Tutorial, [this] {
            // This may run later than the request, when the deck has been finished or opened in
            // between, so both are checked again. The result tells whether the deck was shown.
            if (!_pending || IsOpen()) return false;
            _pending = false;
            Replay();
            return true;
        });
        // _pending stays set here: were it cleared now, a callback run later would find nothing
        // due and refuse.
        return;
    }
    // Cleared before showing, otherwise the next Update would throw the reader back to the first
    // card.
    _pending = false;
    Replay();
}

void TutorialView::Replay() {
    if (cards.empty()) return;
    // Finishing through Next leaves the index one past the last card, so it is reset before
    // Refresh reads it.
    _index = 0;
    Widgets::Show(panel, true);
    Refresh();
}

void TutorialView::Refresh() {
    if (cards.empty()) return;
    const int last = static_cast<int>(cards.size()) - 1;
    // The empty check above keeps last at 0 or more, which std::clamp needs: its upper bound may
    // not lie below the lower one.
    const int shown = std::clamp(_index, 0, last);
    // A missing creature or one without a state counts as not hatched. This is worked out on each
    // Refresh, so a hatching while the first card is up does not change it by itself.
    const bool hatched =
        creature && creature->State() != nullptr && creature->State()->stage != Core::Creature::EvolutionStage::Egg;
    const Card& card = shown == 0 && hatched ? hatchedFirstCard : cards[static_cast<std::size_t>(shown)];
    Widgets::Write(titleLabel, card.title);
    Widgets::Write(bodyLabel, card.body);
    Widgets::Write(progressLabel, std::to_string(_index + 1) + " / " + std::to_string(cards.size()));
    const bool onLast = shown == last;
    Widgets::Write(nextLabel, onLast ? "C’est parti\u202f!" : "Suivant");
    // On the last card Next finishes the deck just as skipping does, so the skip button has
    // nothing left to offer.
    Widgets::Show(skipButton, !onLast);
}

// With four cards, a tap on the last one moves the index from 3 to 4, which is no longer below the
// size, and the deck finishes.
void TutorialView::Next() {
    ++_index;
    if (_index < static_cast<int>(cards.size())) {
        Refresh();
    } else {
        Finish();
    }
}

// Reached by the skip button as well as from the last card, so a skipped tutorial is also recorded
// as done.
void TutorialView::Finish() {
    _pending = false;  // a finished deck is no longer due
    if (order) order->Withdraw(Gameplay::PromptTurn::Tutorial);
    Widgets::Show(panel, false);
    if (!bootstrap) return;
    // The flag is set before the save is requested, so that even a save written at once holds it.
    // Without a bootstrap there is nothing to record and no save is asked for.
    bootstrap->SetTutorialDone(true);
    if (save) save->Request();
}

}  // namespace Tovrelune::UI
