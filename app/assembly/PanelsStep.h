// The panels and prompts of the game's life cycle (title, egg choice, nest, naming, bag, shop,
// every prompt, the end of a life, the album, the stored eggs and the options), laid out on the
// HUD's panel layer. The bag and the shop open from the HUD's shortcuts, the options show their
// credits in the HUD's text panel, and the evolution ceremony asks its questions through them.
#pragma once

#include "app/GameAssets.h"
#include "app/assembly/CreatureStep.h"
#include "app/assembly/InterfaceStep.h"
#include "app/assembly/ServicesStep.h"

#include "ui/PanelReferences.h"
#include "ui/PanelViews.h"

namespace Tovrelune::App {

struct PanelsStep {
    UI::PanelViews views;

    // What the panels are wired to in the game; a test may change one before building.
    static UI::PanelReferences References(const GameAssets& assets, const CreatureStep& creature,
                                          const ServicesStep& services, const InterfaceStep& interface);
    // Nothing without the HUD's panel layer. The ceremony, when there is one, gets its prompts.
    // The menu's button is kept beside the HUD's card, and `wander`, when given, keeps the creature
    // clear of it.
    static PanelsStep Build(const InterfaceStep& interface, const UI::PanelReferences& references,
                            Gameplay::EvolutionService* evolution, Gameplay::CreatureWander* wander = nullptr);
    // Both in one.
    static PanelsStep Build(const GameAssets& assets, const CreatureStep& creature, const ServicesStep& services,
                            const InterfaceStep& interface) {
        return Build(interface, References(assets, creature, services, interface), services.evolution, creature.wander);
    }
};

}  // namespace Tovrelune::App
