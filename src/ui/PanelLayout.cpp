// Puts the panels together: builds each one in its order on the panel layer, then wires them to
// one another (the prompt order, who opens whom, what hides the menu's button).
#include "ui/PanelLayout.h"

#include "gameplay/services/PromptOrder.h"
#include "ui/AbsenceRecapView.h"
#include "ui/AdSafeArea.h"
#include "ui/CollectionPanelView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EggCollectionView.h"
#include "ui/EggStoredView.h"
#include "ui/EvolutionMomentView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/FeedPanelView.h"
#include "ui/FormDiscoveryView.h"
#include "ui/GameMenuView.h"
#include "ui/HatchSummaryView.h"
#include "ui/IncubationPanelView.h"
#include "ui/LargerTextSetting.h"
#include "ui/LostEggView.h"
#include "ui/NeglectFarewellView.h"
#include "ui/NightPromptView.h"
#include "ui/OptionsPanelView.h"
#include "ui/RenaissanceView.h"
#include "ui/ShopPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"
#include "ui/UpdatePromptView.h"
#include "ui/panels/PanelBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Tovrelune::UI {

using namespace Panels;

PanelViews PanelLayout::Build(Engine::Canvas& canvas, const PanelReferences& references) {
    // Uses the canvas's own rect as the layer, adding one if there is none, and hands over to the
    // other overload.
    return Build(canvas.GetGameObject().GetOrAddComponent<Engine::RectTransform>(), references);
}

PanelViews PanelLayout::Build(Engine::RectTransform& layer, const PanelReferences& references) {
    std::shared_ptr<const Gameplay::ShopCatalog> catalog = references.catalog;
    if (!catalog && references.inventory) catalog = references.inventory->catalog;

    GameObject& root = Fill(layer.GetGameObject(), "PanelViews");
    // Clear of the banner advert: no card or button of ours lies under it. No margin though: the
    // title's veil and the modal dims meet the banner, with no strip of the room left showing.
    root.AddComponent<AdSafeArea>().extraPadding = 0.0f;
    // Nothing wakes before it is wired, even when built during play.
    root.SetActive(false);

    PanelViews views;
    views.root = &root;
    views.order = &root.AddComponent<Gameplay::PromptOrder>();
    views.nest = &BuildNest(root, references);
    views.bag = &BuildBag(root, references, catalog.get());
    views.shop = &BuildShop(root, references, catalog);
    views.night = &BuildNightPrompt(root, references);
    views.recap = &BuildRecap(root, references);
    views.moment = &BuildMoment(root, references);
    views.evolution = &BuildEvolutionPrompt(root);
    views.lostEgg = &BuildLostEgg(root, references);
    views.farewell = &BuildNeglectFarewell(root, references);
    views.menu = &BuildMenu(root, references);
    views.renaissance = &BuildRenaissance(root, references);
    views.hatchSummary = &BuildHatchSummary(root, references);
    views.album = &BuildAlbum(root, references);
    views.discovery = &BuildDiscovery(root, references);
    views.tutorial = &BuildTutorial(root, references);
    // Drawn over the tutorial, though the prompt order never lets the two share the screen.
    views.naming = &BuildNaming(root, references);
    views.eggChoice = &BuildEggChoice(root, references);
    views.eggCollection = &BuildEggCollection(root, references);
    views.eggStored = &BuildEggStored(root, references);
    views.title = &BuildTitle(root, references);
    views.update = &BuildUpdatePrompt(root, references);
    // Over the title, which opens it.
    views.options = &BuildOptions(root, references);
    root.AddComponent<LargerTextSetting>().settings = references.settings;

    // The nest waits behind the title with the HUD: the first sight is the room.
    views.title->fadedWhileOpen.emplace_back(views.nest->GetGameObject().AddComponent<Engine::FadeGroup>());
    // Every card and prompt on the layer hides the menu's button while it is up; the nest bar leaves
    // it be, for the menu is the way to the stored eggs while an egg broods.
    for (GameObject* child : root.Children()) {
        std::vector<Engine::Component*> components;
        child->GetAllComponents(components);
        for (Engine::Component* component : components) {
            if (component != views.menu && component != views.nest &&
                dynamic_cast<Gameplay::IOpenView*>(component) != nullptr) {
                views.menu->hiddenWhileOpen.emplace_back(*component);
            }
        }
    }
    views.bag->shopPanel = *views.shop;
    views.lostEgg->title = *views.title;
    views.farewell->title = *views.title;
    views.naming->title = *views.title;
    views.naming->recap = *views.recap;
    views.tutorial->naming = *views.naming;
    views.eggChoice->title = *views.title;
    views.title->tutorial = *views.tutorial;
    views.title->naming = *views.naming;
    views.title->eggChoice = *views.eggChoice;
    views.update->title = *views.title;
    views.title->order = *views.order;
    views.eggChoice->order = *views.order;
    views.recap->order = *views.order;
    views.lostEgg->order = *views.order;
    views.farewell->order = *views.order;
    views.naming->order = *views.order;
    views.tutorial->order = *views.order;
    views.moment->order = *views.order;
    views.hatchSummary->order = *views.order;
    views.discovery->order = *views.order;

    // The views of the end of a life and of the collections; a stand-in given by the caller wins.
    const auto either = [](const Engine::Ref<Engine::Component>& given, Engine::Component& built) {
        return given ? given : Engine::Ref<Engine::Component>(built);
    };
    views.naming->hatchSummary = either(references.hatchSummary, *views.hatchSummary);
    views.tutorial->discovery = either(references.discovery, *views.discovery);
    views.eggChoice->stored = either(references.storedEgg, *views.eggStored);
    views.eggChoice->eggCollection = either(references.eggCollection, *views.eggCollection);
    views.title->options = either(references.options, *views.options);
    views.title->optionsButton->GetGameObject().SetActive(true);
    views.hatchSummary->naming = *views.naming;
    views.discovery->title = *views.title;
    views.discovery->naming = *views.naming;
    views.discovery->tutorial = *views.tutorial;
    views.discovery->eggChoice = *views.eggChoice;
    views.renaissance->stored = *views.eggStored;
    views.eggStored->collection = *views.eggCollection;
    views.eggStored->title = *views.title;
    views.options->tutorial = *views.tutorial;
    views.album->openButton = *views.menu->entries[0];
    views.eggCollection->openButton = *views.menu->entries[1];
    views.options->openButton = *views.menu->entries[2];

    root.SetActive(true);
    return views;
}

}  // namespace Tovrelune::UI
