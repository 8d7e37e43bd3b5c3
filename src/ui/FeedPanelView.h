// The player's bag of food: lists the foods in stock with their counts and feeds the creature with
// the one tapped; when the bag is empty it offers the way to the shop.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/InventoryService.h"
#include "ui/ItemSlotView.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Tovrelune::UI {

class ShopPanelView;

class FeedPanelView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> shopButton;  // the way to the shop, shown when the bag is empty
    std::vector<Engine::Ref<ItemSlotView>> slots;
    Engine::Ref<Engine::Text> emptyLabel;
    Engine::Ref<Gameplay::FeedService> feed;
    Engine::Ref<Gameplay::InventoryService> inventory;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<ShopPanelView> shopPanel;

    bool IsOpen() const override;
    // Opens the bag, unless the creature sleeps or is gone: it then says so and the bag stays shut.
    void Open();
    void Close();
    // Feeds the tapped food; the bag closes after a meal, and is refreshed after a refusal.
    void Feed(const Gameplay::ShopItem& item);
    // Closes the bag and opens the shop.
    void GoToShop();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Tovrelune::UI
