// What the scene assembly hands the panel layout: the game's services and the views of other
// parts that the panels consult. Every reference may be missing and is then skipped.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/GameSave.h"
#include "gameplay/care/ShopCatalog.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/ShopService.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/CreatureVisualTable.h"
#include "ui/HudPanel.h"
#include "gameplay/update/UpdateService.h"
#include "ui/ItemIconSet.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovrelune::UI {

struct PanelReferences {
    Engine::Ref<Gameplay::GameBootstrap> bootstrap;
    Engine::Ref<Gameplay::GameSave> save;  // where a change that must not wait asks for a save
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<Gameplay::PlayerWallet> wallet;
    Engine::Ref<Gameplay::InventoryService> inventory;
    Engine::Ref<Gameplay::ShopService> shop;
    Engine::Ref<Gameplay::FeedService> feed;
    Engine::Ref<Gameplay::RescueService> rescue;          // the farewell's rescue offer; none: the farewell at once
    Engine::Ref<Gameplay::SleepService> sleep;            // the bedtime prompt looks it up in the scene when missing
    Engine::Ref<Gameplay::GameSettings> settings;         // the options' wake hour, volumes and text size
    Engine::Ref<Gameplay::CollectionService> collection;  // the album and the discovery card
    Engine::Ref<HudPanel> credits;                        // the HUD's text panel, where the options show the credits
    // The shop's list and the slots laid out for it; the inventory's catalogue when null.
    std::shared_ptr<const Gameplay::ShopCatalog> catalog;
    std::shared_ptr<const Gameplay::CreatureVisualTable> visuals;  // the egg pictures of the choice
    std::shared_ptr<const ItemIconSet> itemIcons;                  // the items' pictures
    // Buttons of the HUD that open the bag ("Nourrir") and the shop.
    Engine::Ref<Engine::Button> bagButton;
    Engine::Ref<Engine::Button> shopButton;
    // Stand-ins for views the layout builds itself, used instead of them when set: the options
    // panel (implementing IOpenablePanel, opened by the title's options button), and views
    // implementing Gameplay::IOpenView: the form discovery card (the tutorial lets it go first),
    // the hatch summary (the name is asked after it), the stored-egg confirmation and the egg
    // collection (the lineage choice waits for both).
    Engine::Ref<Engine::Component> options;
    Engine::Ref<Engine::Component> discovery;
    Engine::Ref<Engine::Component> hatchSummary;
    Engine::Ref<Engine::Component> storedEgg;
    Engine::Ref<Engine::Component> eggCollection;
    // Whether the update check still runs; empty: there is none, and the title does not wait.
    std::function<bool()> updateChecking;
    // The captions of the HUD's buttons, in their order: the tutorial's card about them counts and
    // names these. Empty: the deck's own card stays.
    std::vector<std::string> hudButtons;
    // The evolution ceremony and the creature's root: the burst and the new form's name follow
    // the one and open on the other.
    Engine::Ref<Gameplay::EvolutionService> ceremony;
    Engine::Ref<Engine::Transform> creatureRoot;
    // The self-update the update prompt mirrors; without it the prompt never shows.
    Engine::Ref<Gameplay::UpdateService> update;
};

}  // namespace Tovrelune::UI
