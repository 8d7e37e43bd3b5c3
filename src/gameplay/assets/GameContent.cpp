// Looking up the loaded care actions and items.
#include "gameplay/assets/GameContent.h"

namespace Tovrelune::Gameplay {

// The name is the file's name without its extension, in exact case. The result shares ownership,
// so it stays valid after this GameContent is gone.
std::shared_ptr<const CareAction> GameContent::Action(std::string_view name) const {
    for (const auto& action : careActions) {
        if (action != nullptr && action->name == name) return action;
    }
    return nullptr;
}

std::shared_ptr<const ShopItem> GameContent::Item(std::string_view id) const {
    // An empty id means no item, even if one of the items has an empty Id().
    if (id.empty()) return nullptr;
    for (const auto& item : shopItems) {
        if (item != nullptr && item->Id() == id) return item;
    }
    return nullptr;
}

}  // namespace Tovrelune::Gameplay
