// The items on sale, in display order, and the allowance that starts a new game.
#pragma once

#include "gameplay/care/ShopItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

// Editor-authored asset (assets/ShopCatalog.json, which names its items by id); fields are its keys.
struct ShopCatalog {
    std::string name = "ShopCatalog";  // the asset's name; not a key

    std::vector<std::shared_ptr<const ShopItem>> items;  // display order; an empty slot is skipped
    std::shared_ptr<const ShopItem> starterItem;         // given to a new game so the creature can eat before any coin
    std::int32_t starterCount = 6;                       // >= 0

    // The first item in list order whose Id() is exactly `id`; null for an empty id or when none matches.
    const ShopItem* Find(std::string_view id) const;
};

}  // namespace Tovrelune::Gameplay
