// A stored egg's slot.
#include "ui/EggSlotView.h"

#include "ui/PanelWidgets.h"

namespace Tovrelune::UI {

// Turns one stored egg into a slot's picture, colours and texts, and reports a press on its
// button. Honours() and Origin() build the texts without touching the slot; Show() joins them and
// stores the index and callback for the press. The same slot can be shown again with another egg,
// each call replacing what the last one set.
std::string EggSlotView::Honours(const Core::Creature::EggPedigree& blason) {
    std::string text;
    for (const std::string& line : blason.Describe()) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text.empty() ? std::string("Sans titre") : text;
}

std::string EggSlotView::Origin(const Core::Creature::StoredEgg& egg, const Core::Creature::EvolutionTable* forms) {
    std::string form;
    if (forms != nullptr && !egg.motherForm.empty()) {
        for (const Core::Creature::EvolutionRule& rule : forms->rules) {
            // Both the lineage and the form must match; should several rules do so, the last one
            // gives the name.
            if (rule.lineage == egg.lineage && rule.resultFormId == egg.motherForm) form = rule.DisplayName();
        }
    }
    // Trimming makes a name of nothing but blanks count as no name.
    const std::string name = Widgets::Trimmed(egg.motherName);
    if (!name.empty() && !form.empty()) return "Œuf de " + name + ", devenue " + form;
    if (!name.empty()) return "Œuf de " + name;
    if (!form.empty()) return "Sa mère était devenue " + form;
    return {};
}

void EggSlotView::Show(const Core::Creature::StoredEgg& egg, int index, std::shared_ptr<Engine::Sprite> eggIcon,
                       bool pickable, std::function<void(int)> picked) {
    Widgets::Show(&GetGameObject(), true);
    _picked = std::move(picked);
    _index = index;
    if (Engine::Image* picture = icon.Get()) {
        // Tested before the move on the next line, which leaves eggIcon null.
        picture->SetEnabled(eggIcon != nullptr);
        picture->SetSprite(std::move(eggIcon));
    }
    if (Engine::Image* border = frame.Get()) {
        const auto tint = egg.pedigree.RarityTint();
        border->SetColor({tint[0], tint[1], tint[2], tint[3]});
    }
    Widgets::Write(rarityLabel, std::string(egg.pedigree.RarityName()) + "  ·  " +
                                    (egg.lineage == Core::Creature::Lineage::Glace ? "Givre" : "Braise"));
    const std::string origin = Origin(egg, forms.get());
    // An egg of unknown origin starts directly with its honours, without a blank first line.
    Widgets::Write(honoursLabel, origin.empty() ? Honours(egg.pedigree) : origin + "\n" + Honours(egg.pedigree));
    if (Engine::Button* button = pickButton.Get()) {
        // Only our own listener is replaced: the interface's tap sound stays hooked to the button.
        _onPick = button->Clicked.Subscribe([this] {
            // Both fields are read at the press, so the callback gets the index from the latest
            // Show().
            if (_picked) _picked(_index);
        });
        button->SetInteractable(pickable);
    }
}

void EggSlotView::Hide() { Widgets::Show(&GetGameObject(), false); }

}  // namespace Tovrelune::UI
