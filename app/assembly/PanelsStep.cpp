// The panel layout on the HUD's layer, and the ceremony's links to its prompts.
#include "app/assembly/PanelsStep.h"

#include "gameplay/services/PromptOrder.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/HudLayout.h"
#include "ui/PanelLayout.h"
#include "ui/TitleScreenView.h"

#include "engine/ui/FadeGroup.h"

namespace Tovrelune::App {

UI::PanelReferences PanelsStep::References(const GameAssets& assets, const CreatureStep& creature,
                                           const ServicesStep& services, const InterfaceStep& interface) {
    UI::PanelReferences refs;
    refs.bootstrap = services.bootstrap;
    refs.creature = creature.controller;
    refs.wallet = services.wallet;
    refs.inventory = services.inventory;
    refs.shop = services.shop;
    refs.feed = services.feed;
    refs.sleep = services.sleep;
    refs.settings = services.settings;
    refs.collection = services.collection;
    refs.credits = interface.hud.infoPanel;
    refs.catalog = assets.content.catalog;
    refs.visuals = assets.visuals;
    refs.bagButton = interface.hud.Shortcut("FeedButton");
    refs.shopButton = interface.hud.Shortcut("ShopButton");
    if (services.evolution != nullptr) refs.ceremony = *services.evolution;
    if (creature.root != nullptr) refs.creatureRoot = creature.root->GetTransform();
    // The same slots the interface step gave the HUD: the tutorial names the buttons on screen.
    for (const UI::HudButtonSlot& slot : UI::HudLayout::StandardButtons(assets.content)) {
        refs.hudButtons.push_back(slot.kind == UI::HudButtonSlot::Kind::Care && slot.action ? slot.action->displayName
                                                                                           : slot.label);
    }
    if (services.update != nullptr) {
        // The title waits only while the check runs.
        Engine::Ref<Gameplay::UpdateService> update = *services.update;
        refs.update = update;
        refs.updateChecking = [update] { return update && update->IsChecking(); };
    }
    return refs;
}

PanelsStep PanelsStep::Build(const InterfaceStep& interface, const UI::PanelReferences& references,
                             Gameplay::EvolutionService* evolution) {
    PanelsStep made;
    if (interface.hud.panelLayer == nullptr) {
        return made;
    }
    made.views = UI::PanelLayout::Build(*interface.hud.panelLayer, references);
    if (made.views.title != nullptr && interface.hud.root != nullptr) {
        made.views.title->fadedWhileOpen.emplace_back(interface.hud.root->GetOrAddComponent<Engine::FadeGroup>());
    }
    if (evolution != nullptr) {
        const UI::PanelViews& views = made.views;
        if (views.evolution != nullptr) evolution->prompt = *views.evolution;
        if (views.title != nullptr) evolution->title = *views.title;
        if (views.eggChoice != nullptr) evolution->eggChoice = *views.eggChoice;
        if (views.naming != nullptr) evolution->naming = *views.naming;
        if (views.order != nullptr) evolution->order = *views.order;
    }
    return made;
}

}  // namespace Tovrelune::App
