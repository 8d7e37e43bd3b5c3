// The naming prompt: when it opens, and how a typed (or blank) name becomes the creature's.
#include "ui/CreatureNamingPrompt.h"

#include "ui/AbsenceRecapView.h"
#include "ui/PanelWidgets.h"
#include "ui/TitleScreenView.h"

#include "engine/platform/Random.h"

namespace Tovrelune::UI {

// Asks for a name whenever a hatched, living creature has none and nothing with precedence is on
// screen. Events lead to Check(), which compares Wanted() with _open and then closes the prompt,
// opens it, or requests a turn from the prompt order when there is one. Confirm() writes the
// nickname into the creature's state, which makes Wanted() false from then on.
std::vector<std::string> CreatureNamingPrompt::DefaultSuggestions() {
    return {"Pixou", "Nougat", "Bibou", "Praline", "Câlin", "Choupi", "Mirlo", "Ziggy", "Plume", "Tchoupi"};
}

void CreatureNamingPrompt::OnEnable() {
    if (creature) _onChanged = creature->Changed.Subscribe([this] { Check(); });
    if (confirmButton) _onConfirm = confirmButton->Clicked.Subscribe([this] { Confirm(); });
    if (field) _onSubmit = field->Submitted.Subscribe([this](const std::string&) { Confirm(); });
    if (recap) _onRecapDismissed = recap->Dismissed.Subscribe([this] { Check(); });
    if (order) order->Join(Gameplay::PromptTurn::Naming, [this] { return _open; });
    // Closing first resets _open, which OnDisable() leaves as it was, so that Check() starts from
    // a hidden prompt. Joining the order comes before, because Check() may already request a turn.
    Close();
    Check();
}

void CreatureNamingPrompt::OnDisable() {
    _onChanged.Reset();
    _onConfirm.Reset();
    _onSubmit.Reset();
    _onRecapDismissed.Reset();
    if (order) order->Leave(Gameplay::PromptTurn::Naming);
}

bool CreatureNamingPrompt::Wanted() const {
    const Core::Creature::CreatureState* state = creature ? creature->State() : nullptr;
    if (state == nullptr) return false;
    const bool heldBack = (title && title->IsOpen()) || (recap && recap->IsOpen()) || Widgets::IsViewOpen(hatchSummary);
    return !heldBack && state->stage != Core::Creature::EvolutionStage::Egg &&
           state->status != Core::Creature::LifeStatus::Gone && Widgets::IsBlank(state->nickname);
}

void CreatureNamingPrompt::Check() {
    if (!creature || creature->State() == nullptr) return;
    const bool wanted = Wanted();
    // This must precede the comparison below: while a turn is awaited _open is still false, so an
    // unwanted prompt would return there with its request left standing.
    if (!wanted && order) order->Withdraw(Gameplay::PromptTurn::Naming);
    if (wanted == _open) return;
    if (!wanted) {
        Close();
    } else if (order) {
        // Its turn may come frames later (after a hatching has been seen): it asks again then.
        order->Request(Gameplay::PromptTurn::Naming, [this] {
            // The creature may have been named, or another panel opened, since the request; false
            // reports that nothing was opened.
            if (_open || !Wanted()) return false;
            Open();
            return true;
        });
    } else {
        Open();
    }
}

std::string CreatureNamingPrompt::RandomSuggestion() const {
    if (suggestions.empty()) return {};
    const int index = Engine::Random::Source().Index(static_cast<int>(suggestions.size()));
    return suggestions[static_cast<std::size_t>(index)];
}

void CreatureNamingPrompt::Open() {
    _open = true;
    // Shown first: a field that is not on screen cannot take the keyboard.
    Widgets::Show(panel, true);
    if (field) {
        // Each opening draws a new suggestion over whatever text the field still held.
        field->SetText(RandomSuggestion());
        field->ActivateInputField();
    }
}

void CreatureNamingPrompt::Close() {
    _open = false;
    Widgets::Show(panel, false);
}

void CreatureNamingPrompt::Confirm() {
    if (!creature) return;
    Core::Creature::CreatureState* state = creature->State();
    if (state == nullptr) return;
    std::string name = field ? Widgets::Trimmed(field->GetText()) : std::string();
    // A blank field gets a fresh draw, which may differ from the name suggested at opening.
    if (Widgets::IsBlank(name) && !suggestions.empty()) name = RandomSuggestion();
    // Only reached with a blank name when there is no usable suggestion; the prompt then stays
    // open.
    if (Widgets::IsBlank(name)) return;
    state->nickname = name;
    creature->Say("Je m’appelle " + name + "\u202f!");
    Close();
    // Requested after the nickname is in the state, so that the save can include it.
    if (save) save->Request();
}

}  // namespace Tovrelune::UI
