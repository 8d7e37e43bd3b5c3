// The nest bar: sliders while the nest is being set, a three-line reading once it is fixed.
#include "ui/IncubationPanelView.h"

#include "base/Numbers.h"
#include "core/creature/Incubation.h"
#include "ui/PanelWidgets.h"

#include <string>

namespace Tovrelune::UI {

namespace {

using Core::Creature::Incubation;

// The warmth as the player sets it, from the neutral nest: a bare "0 °C" would read as a frozen one.
std::string WarmthText(const Incubation& nest) {
    const int steps = nest.WarmthSteps();
    if (steps == 0) return "Température · Normale";
    // Only the sign picks the word: +1 and +4 both read "Chaude", and the signed degrees after it
    // carry the amount.
    return std::string("Température · ") + (steps > 0 ? "Chaude" : "Fraîche") + "   " +
           Incubation::SignedDegrees(steps);
}

std::string HumidityText(const Incubation& nest) {
    return "Hydratation · " + std::string(nest.HumidityLabel()) + "   " + std::to_string(nest.HumidityPercent()) + " %";
}

}  // namespace

bool IncubationPanelView::IsOpen() const { return Widgets::IsShown(panel); }

void IncubationPanelView::Preparer(Engine::Slider* curseur, int crans) {
    if (curseur == nullptr) return;
    curseur->SetWholeNumbers(true);
    curseur->SetMinValue(0.0f);
    curseur->SetMaxValue(static_cast<float>(crans));
}

void IncubationPanelView::Montrer(Engine::Component* c, bool visible) {
    if (c != nullptr) Widgets::Show(&c->GetGameObject(), visible);
}

void IncubationPanelView::OnEnable() {
    // Shaping the sliders may move their values; none of that is the player's doing.
    _writing = true;
    Preparer(warmthSlider.Get(), WarmthPositions);
    Preparer(humiditySlider.Get(), HumidityPositions);
    _writing = false;

    if (creature) _onChanged = creature->Changed.Subscribe([this] { Refresh(); });
    if (warmthSlider) _onWarmth = warmthSlider->ValueChanged.Subscribe([this](float value) { OnWarmth(value); });
    if (humiditySlider) {
        _onHumidity = humiditySlider->ValueChanged.Subscribe([this](float value) { OnHumidity(value); });
    }
    if (confirmButton) _onConfirm = confirmButton->Clicked.Subscribe([this] { Confirm(); });
    // Hidden first, because Refresh returns early without a creature or its state and would
    // otherwise leave the bar as it stood.
    Widgets::Show(panel, false);
    Refresh();
}

// `_shown` is kept: the labels hold their text while disabled, so an unchanged nest needs no
// rewriting at the next enable.
void IncubationPanelView::OnDisable() {
    _onChanged.Reset();
    _onWarmth.Reset();
    _onHumidity.Reset();
    _onConfirm.Reset();
}

void IncubationPanelView::Refresh() {
    if (!panel || !creature) return;
    const Core::Creature::CreatureState* state = creature->State();
    if (state == nullptr) return;

    const bool visible =
        state->stage == Core::Creature::EvolutionStage::Egg && state->status == Core::Creature::LifeStatus::Alive;
    Widgets::Show(panel, visible);
    if (!visible) return;

    const Incubation& nest = state->incubation;
    const bool confirmed = nest.confirmed;

    // Done on each visible refresh, before the unchanged check below, so that a slider that has
    // strayed from the record is put back. Without the flag, SetValue could come back through
    // OnWarmth or OnHumidity as if the player had moved the slider.
    _writing = true;
    // Step -4 sits at position 0, the neutral 0 at 4 and +4 at 8. OnWarmth subtracts the same 4,
    // so the two must change together.
    if (warmthSlider) warmthSlider->SetValue(static_cast<float>(nest.WarmthSteps() + 4));
    if (humiditySlider) humiditySlider->SetValue(static_cast<float>(nest.HumidityPercent() / 10));
    _writing = false;

    // The creature changes many times a second; the texts only when the nest does.
    const Shown shown{nest.WarmthSteps(), nest.HumidityPercent(), confirmed};
    // `_shown` starts empty, so the first visible refresh writes everything. The confirmed flag is
    // compared too: fixing the nest gets past this line although neither number moved.
    if (_shown && *_shown == shown) return;
    _shown = shown;

    Montrer(warmthSlider.Get(), !confirmed);
    Montrer(humiditySlider.Get(), !confirmed);
    Montrer(warmthLabel.Get(), !confirmed);
    Montrer(humidityLabel.Get(), !confirmed);
    Montrer(confirmButton.Get(), !confirmed);

    const std::string warmth = WarmthText(nest);
    const std::string humidity = HumidityText(nest);
    Widgets::Write(warmthLabel, warmth);
    Widgets::Write(humidityLabel, humidity);
    Widgets::Write(confirmLabel, "Valider le nid");

    Montrer(stateLabel.Get(), confirmed);
    // The reading repeats both lines because the labels that carried them are now hidden.
    if (confirmed)
        Widgets::Write(stateLabel,
                       warmth + "\n" + humidity + "\nNid validé\u00a0: il ne changera plus jusqu’à l’éclosion");
}

void IncubationPanelView::OnWarmth(float valeur) {
    if (_writing || !creature) return;
    Core::Creature::CreatureState* state = creature->State();
    if (state == nullptr) return;
    // Position 6 becomes step +2. Commit runs only when the setter returns true, so a move it
    // turns down requests no save and no notice.
    if (state->incubation.SetWarmthSteps(Base::RoundHalfToEven(valeur) - 4)) Commit();
}

void IncubationPanelView::OnHumidity(float valeur) {
    if (_writing || !creature) return;
    Core::Creature::CreatureState* state = creature->State();
    if (state == nullptr) return;
    // The inverse of Refresh's division by ten: position 7 becomes 70 %.
    if (state->incubation.SetHumidityPercent(Base::RoundHalfToEven(valeur) * 10)) Commit();
}

void IncubationPanelView::Confirm() {
    if (!creature) return;
    Core::Creature::CreatureState* state = creature->State();
    if (state != nullptr && state->incubation.Confirm()) Commit();
}

// Call it after the record has changed, so that the save request and the creature's listeners both
// come after the new setting. Without a save service the notice still goes out.
void IncubationPanelView::Commit() {
    if (save) save->Request();
    if (creature) creature->NotifyChanged();
}

}  // namespace Tovrelune::UI
