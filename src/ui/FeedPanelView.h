// The player's bag: everything owned, foods first, then care products, then toys, one tab each
// with its count; a tap on an item gives it to the creature (food is eaten, a care product
// applied, a toy played with). A tab with nothing in it, or an empty bag, offers the way to the shop.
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
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Tovrelune::UI {

class ShopPanelView;

class FeedPanelView : public Engine::Component, public Gameplay::IOpenView {
public:
    // One kind of item in the bag, and the tab that shows it.
    struct Tab {
        Gameplay::ItemCategory category = Gameplay::ItemCategory::Food;
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Image> background;
        Engine::Ref<Engine::Text> label;
        std::string caption;    // "Repas"; the count in stock goes under it
        std::string emptyText;  // shown while this tab is empty and the bag is not
    };

    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> shopButton;  // the way to the shop, shown when the bag is empty
    std::vector<Engine::Ref<ItemSlotView>> slots;
    Engine::Ref<Engine::Text> emptyLabel;
    std::string emptyBagText;  // the empty label's text while nothing at all is in the bag
    // In their order; without tabs the bag lists every kind at once, foods first.
    std::vector<Tab> tabs;
    glm::vec4 selectedTabTint{0.72f, 0.30f, 0.24f, 1.0f};
    glm::vec4 selectedTabInk{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 tabTint{0.89f, 0.87f, 0.83f, 1.0f};
    glm::vec4 tabInk{0.18f, 0.16f, 0.22f, 1.0f};
    Engine::Ref<Gameplay::FeedService> feed;
    Engine::Ref<Gameplay::InventoryService> inventory;
    Engine::Ref<Gameplay::CreatureController> creature;
    Engine::Ref<ShopPanelView> shopPanel;

    bool IsOpen() const override;
    // Opens the bag on the first tab with something in it, unless the creature sleeps or is gone:
    // it then says so and the bag stays shut.
    void Open();
    void Close();
    // Shows the tab of this kind of item (nothing without such a tab).
    void ShowTab(Gameplay::ItemCategory category);
    Gameplay::ItemCategory ShownTab() const noexcept { return _shown; }
    // Gives the tapped item; the bag closes once it is taken, and is refreshed after a refusal.
    void Feed(const Gameplay::ShopItem& item);
    // Closes the bag and opens the shop.
    void GoToShop();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    std::int32_t CountOf(Gameplay::ItemCategory category) const;
    bool Lists(Gameplay::ItemCategory category) const;

    Gameplay::ItemCategory _shown = Gameplay::ItemCategory::Food;

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Tovrelune::UI
