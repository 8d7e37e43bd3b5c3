// Finding an item of the catalogue by its save key.
#include "gameplay/care/ShopCatalog.h"

namespace Tovrelune::Gameplay {

const ShopItem* ShopCatalog::Find(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const auto& item : items) {
        if (item != nullptr && item->Id() == id) return item.get();
    }
    return nullptr;
}

}  // namespace Tovrelune::Gameplay
