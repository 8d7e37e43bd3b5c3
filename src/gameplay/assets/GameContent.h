// All the balance and content the game plays with: what the scene assembly hands to its components.
#pragma once

#include "core/creature/EvolutionTable.h"
#include "core/stats/CreatureConfig.h"
#include "gameplay/care/CareAction.h"
#include "gameplay/care/ShopCatalog.h"
#include "gameplay/care/ShopItem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

// Shared, immutable assets: components keep them alive as long as they hold them.
struct GameContent {
    std::shared_ptr<const Core::Stats::CreatureConfig> config;
    std::shared_ptr<const Core::Creature::EvolutionTable> evolutionTable;
    std::vector<std::shared_ptr<const CareAction>> careActions;  // assets/actions/, by file name
    std::vector<std::shared_ptr<const ShopItem>> shopItems;      // assets/items/, by file name
    std::shared_ptr<const ShopCatalog> catalog;

    // The care action of assets/actions/<name>.json, or null.
    std::shared_ptr<const CareAction> Action(std::string_view name) const;
    // The item whose Id() is `id`, or null.
    std::shared_ptr<const ShopItem> Item(std::string_view id) const;
};

}  // namespace Tovrelune::Gameplay
