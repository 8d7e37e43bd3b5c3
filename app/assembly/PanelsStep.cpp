// The panel layout on the HUD's layer, and the ceremony's links to its prompts.
#include "app/assembly/PanelsStep.h"

#include "ui/IncubationPanelView.h"
#include "ui/MenuButtonPin.h"

#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetReport.h"
#include "gameplay/assets/BuiltInAssets.h"
#include "gameplay/services/PromptOrder.h"
#include "gameplay/staging/CreatureVisualLoader.h"
#include "gameplay/staging/PortraitPainter.h"
#include "ui/CoinPanelView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/GameMenuView.h"
#include "ui/HudPanel.h"
#include "ui/HudLayout.h"
#include "ui/PanelLayout.h"
#include "ui/TitleScreenView.h"

#include "engine/ui/FadeGroup.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::App {

namespace {

// The models of the items that are not served in the bowl: ItemModelFolder + icon + ".json".
constexpr std::string_view ItemModelFolder = "models/items/";

// A plain file name, so an icon cannot reach outside the item models' folder.
bool IsPlainName(std::string_view icon) {
    return icon.find_first_of("/\\:") == std::string_view::npos && icon.find("..") == std::string_view::npos;
}

// The model an icon is painted from: the meal of the food item carrying it, or else the item
// model of that name. Null, without a word in the log, when there is none: the tile then gives its
// text the room.
using ItemList = std::vector<std::shared_ptr<const Gameplay::ShopItem>>;
using FoodModels = decltype(GameAssets::foods);

std::shared_ptr<const Engine::ModelTemplate> ItemModel(const ItemList& items, const FoodModels& foods,
                                                       std::string_view icon) {
    for (const auto& item : items) {
        if (item == nullptr || item->icon != icon || item->worldPrefab.empty()) continue;
        if (const auto food = foods.find(item->worldPrefab); food != foods.end() && food->second) {
            return food->second;
        }
    }
    if (!IsPlainName(icon)) return nullptr;
    const Engine::AssetSource source = Gameplay::AssetFolder::Source();
    const std::string file = std::string(ItemModelFolder) + std::string(icon) + ".json";
    if (!source.Contains(file) && Gameplay::BuiltInAssets::Find(file) == nullptr) {
        return nullptr;
    }
    // A model that is there but malformed is worth a word.
    Gameplay::AssetReport report;
    auto model = Gameplay::CreatureVisualLoader::LoadModel(&source, file, report);
    report.Log();
    return model;
}

// Pictures painted from the items' models the first time a tile shows them: none at start-up.
std::shared_ptr<const UI::ItemIconSet> ItemIcons(const GameAssets& assets) {
    auto icons = std::make_shared<UI::ItemIconSet>();
    icons->paint = [foods = assets.foods, items = assets.content.shopItems](std::string_view icon) {
        const std::shared_ptr<const Engine::ModelTemplate> model = ItemModel(items, foods, icon);
        if (model == nullptr) return std::shared_ptr<Engine::Sprite>();
        Gameplay::PortraitOptions options;
        options.size = 104;       // twice the tile's picture, for a sharp one on dense screens
        options.supersample = 2;  // enough at that size, and the shop's first opening stays short
        options.yawDegrees = -28.0f;
        options.pitchDegrees = 18.0f;
        return Gameplay::PortraitPainter::PaintSprite(*model, options);
    };
    return icons;
}

}  // namespace

UI::PanelReferences PanelsStep::References(const GameAssets& assets, const CreatureStep& creature,
                                           const ServicesStep& services, const InterfaceStep& interface) {
    UI::PanelReferences refs;
    refs.bootstrap = services.bootstrap;
    refs.save = services.save;
    refs.creature = creature.controller;
    refs.wallet = services.wallet;
    refs.inventory = services.inventory;
    refs.shop = services.shop;
    refs.feed = services.feed;
    refs.sleep = services.sleep;
    refs.rescue = services.rescue;
    refs.settings = services.settings;
    refs.collection = services.collection;
    refs.credits = interface.hud.infoPanel;
    refs.catalog = assets.content.catalog;
    refs.visuals = assets.visuals;
    refs.itemIcons = ItemIcons(assets);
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
                             Gameplay::EvolutionService* evolution, Gameplay::CreatureWander* wander) {
    PanelsStep made;
    if (interface.hud.panelLayer == nullptr) {
        return made;
    }
    made.views = UI::PanelLayout::Build(*interface.hud.panelLayer, references);
    if (made.views.title != nullptr && interface.hud.root != nullptr) {
        made.views.title->fadedWhileOpen.emplace_back(interface.hud.root->GetOrAddComponent<Engine::FadeGroup>());
    }
    // The HUD's own panels lie under the panel layer, where the menu's button is: it hides for them too.
    if (made.views.menu != nullptr) {
        if (interface.hud.coinPanel != nullptr) made.views.menu->hiddenWhileOpen.emplace_back(*interface.hud.coinPanel);
        if (interface.hud.infoPanel != nullptr) made.views.menu->hiddenWhileOpen.emplace_back(*interface.hud.infoPanel);
        // Beside the card, off the bed and the creature, whole on every shape of screen.
        if (Engine::Button* open = made.views.menu->openButton.Get();
            open != nullptr && interface.hud.topCard != nullptr) {
            auto& pin = open->GetGameObject().AddComponent<UI::MenuButtonPin>();
            pin.card = *interface.hud.topCard;
            if (interface.hud.arrangement != nullptr) pin.arrangement = *interface.hud.arrangement;
            if (made.views.nest != nullptr) {
                if (Engine::GameObject* bar = made.views.nest->panel.Get()) {
                    if (auto* rect = bar->GetComponent<Engine::RectTransform>()) pin.alsoUnder.emplace_back(*rect);
                }
            }
            if (wander != nullptr) {
                if (auto* rect = open->GetGameObject().GetComponent<Engine::RectTransform>())
                    wander->keepClearOf.emplace_back(*rect);
            }
        }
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
