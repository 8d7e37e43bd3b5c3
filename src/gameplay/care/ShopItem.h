// Something the player buys and gives to the creature: food, a care product or a toy.
#pragma once

#include "gameplay/care/ItemCategory.h"
#include "gameplay/care/StatEffect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrelune::Gameplay {

// Editor-authored asset (assets/items/*.json); fields are its keys, in order.
struct ShopItem {
    std::string name = "ShopItem";  // the asset's name (its file name without ".json"); not a key

    std::string id;           // save key of the player's stock: never change it once shipped
    std::string displayName;  // shown in the shop and the bag
    ItemCategory category = ItemCategory::Food;
    std::int32_t price = 3;           // coins, >= 0
    std::string icon;                 // name of the icon the shop and the bag draw; empty: none
    std::string worldPrefab;          // name of the model template served in the bowl while it is eaten; empty: none
    std::vector<StatEffect> effects;  // applied on consumption
    std::string eatenLine = "Miam\u202f!";  // what the creature says while eating (or using) it

    // `id`, or the asset's name when `id` is empty: the key its stock is saved under.
    const std::string& Id() const { return id.empty() ? name : id; }
    // `displayName`, or the asset's name when it is empty.
    const std::string& DisplayName() const { return displayName.empty() ? name : displayName; }
};

}  // namespace Tovrelune::Gameplay
