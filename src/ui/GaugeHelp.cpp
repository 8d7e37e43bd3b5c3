// The gauges' explanation, opened from a tap on them.
#include "ui/GaugeHelp.h"

#include "base/Numbers.h"
#include "core/stats/StatId.h"
#include "ui/HudPanel.h"
#include "ui/PanelWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Tovrelune::UI {

// Joins three paragraphs: how to read a gauge, where its ceiling comes from, and what the prestige
// band pays. Only the middle one depends on `state`; a null `state` gives the general wording
// instead of a name and a number.
std::string GaugeHelp::Explanation(const Core::Creature::CreatureState* state, int coinsPerFill) {
    using Core::Stats::StatId;
    std::string text =
        "Chaque jauge dit où en est ta créature et jusqu’où elle peut monter\u00a0: «\u00a040\u00a0/\u00a050\u00a0» "
        "veut dire 40 sur un plafond de 50.\n\n";
    if (state != nullptr) {
        // Rounding comes before the comparison, so 99.6 counts as 100 and takes the full-capacity
        // wording rather than announcing "100 sur 100", while 99.4 reads as 99.
        const int full = Base::RoundHalfToEven(state->FullFor(StatId::Satiety));
        const std::string name = Widgets::NameOrElle(state->nickname);
        if (full < 100) {
            text += "Le plafond vient de sa capacité, un trait de naissance\u00a0: pour " + name +
                    ", une jauge pleine vaut " + std::to_string(full) +
                    " sur 100. Un œuf bien couvé donne une créature "
                    "qui monte plus haut. La santé et la sagesse vont toujours jusqu’à 100.\n\n";
        } else {
            text += "Le plafond vient de sa capacité, un trait de naissance\u00a0: " + name +
                    " a toute sa capacité, ses jauges vont jusqu’à 100.\n\n";
        }
    } else {
        text +=
            "Le plafond vient de sa capacité, un trait de naissance\u00a0: une première créature s’arrête à 50, "
            "un œuf bien couvé donne une créature qui monte plus haut.\n\n";
    }
    // Zero or a negative count is told as one coin, which also picks the singular; 3 gives "3
    // pièces".
    const int coins = coinsPerFill > 0 ? coinsPerFill : 1;
    text +=
        "La barre orange sous les jauges, c’est le prestige\u00a0: elle se remplit tant que ta créature va bien, "
        "et chaque fois qu’elle est pleine, tu gagnes " +
        (coins == 1 ? std::string("une pièce") : std::to_string(coins) + " pièces") + ".";
    return text;
}

void GaugeHelp::Explain() {
    HudPanel* target = panel.Get();
    if (target == nullptr) return;
    const Gameplay::CreatureController* controller = creature.Get();
    // State and configuration are read at each tap. Without a controller both stay null, and the
    // text falls back to general words and one coin.
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    const Core::Stats::CreatureConfig* config = controller != nullptr ? controller->Config() : nullptr;
    target->Open(Title, Explanation(state, config != nullptr ? config->coinsPerPrestigeFill : 1));
}

void GaugeHelp::Awake() {
    // Only empty references are filled, so an editor-set one wins. `creature` is not looked up:
    // left empty, it gives the general text.
    if (!button) button = GetComponent<Engine::Button>();
    if (!panel) panel = GetScene().FindFirst<HudPanel>(true);
}

void GaugeHelp::OnEnable() {
    // The handler captures `this`, so OnDisable must drop the subscription; a later enable
    // subscribes again.
    if (Engine::Button* clicked = button.Get()) _onClick = clicked->Clicked.Subscribe([this] { Explain(); });
}

void GaugeHelp::OnDisable() { _onClick.Reset(); }

}  // namespace Tovrelune::UI
