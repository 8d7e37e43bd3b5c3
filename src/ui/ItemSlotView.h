// One slot of the bag or the shop: the item's picture, name and count or price, what the item does
// (in the shop), tinted by whether it can be taken or bought. A tap raises Clicked with the item shown.
#pragma once

#include "core/stats/CreatureConfig.h"
#include "gameplay/CreatureController.h"
#include "gameplay/care/ShopItem.h"
#include "ui/ItemIconSet.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Tovrelune::UI {

// On the slot's own object, which is shown and hidden with the item.
class ItemSlotView : public Engine::Component {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<Engine::Text> detailLabel;
    Engine::Ref<Engine::Image> coinIcon;    // before the price in the shop, hidden in the bag
    Engine::Ref<Engine::Text> effectLabel;  // what the item does, from its own effects ("Satiété +20 · Bonheur +10")
    // Names the gauges in effectLabel as the HUD does (its configuration's display names); without
    // it, the gauges' own French names.
    Engine::Ref<Gameplay::CreatureController> creature;
    glm::vec4 availableTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 blockedTint{0.62f, 0.66f, 0.72f, 0.85f};
    std::shared_ptr<const ItemIconSet> icons;  // where the item's icon name finds its picture

    // Raised on a tap while the slot shows an item.
    Engine::Event<const Gameplay::ShopItem&> Clicked{_clicked};

    // The item shown, or null while hidden.
    const Gameplay::ShopItem* Item() const noexcept { return _item.get(); }

    // What `item` does in words: each effect as the gauge's name and its signed amount (a true minus
    // sign, a decimal comma for a fraction), in the item's order, joined by dots; no-break spaces keep
    // each effect whole on one line. Empty without effects.
    static std::string EffectsText(const Gameplay::ShopItem& item, const Core::Stats::CreatureConfig* names);

    void Show(std::shared_ptr<const Gameplay::ShopItem> item, const std::string& detail, bool showCoin,
              bool affordable);
    void Hide();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTap();

    std::shared_ptr<const Gameplay::ShopItem> _item;
    Engine::Subscription _onTap;

    Engine::Signal<const Gameplay::ShopItem&> _clicked;
};

}  // namespace Tovrelune::UI
