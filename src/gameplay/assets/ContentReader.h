// Reads the game's balance and content assets from their JSON, checking every field against its bound.
#pragma once

#include "core/creature/EvolutionRule.h"
#include "core/creature/EvolutionTable.h"
#include "core/stats/CreatureConfig.h"
#include "core/stats/StatDefinition.h"
#include "gameplay/assets/AssetFields.h"
#include "gameplay/care/CareAction.h"
#include "gameplay/care/ShopCatalog.h"
#include "gameplay/care/ShopItem.h"
#include "gameplay/care/StatEffect.h"

#include <memory>
#include <span>

namespace Tovrelune::Gameplay {

// Each Read fills a record from the object `fields` reads; refused fields keep the record's value and
// are recorded as errors in the reader's report. The keys are the records' field names.
class ContentReader {
public:
    ContentReader() = delete;

    static void Read(AssetFields& fields, Core::Stats::StatDefinition& definition);
    // Also warns when a gauge is missing or listed twice: the game runs on the fallbacks then.
    static void Read(AssetFields& fields, Core::Stats::CreatureConfig& config);
    static void Read(AssetFields& fields, Core::Creature::EvolutionRule& rule);
    static void Read(AssetFields& fields, Core::Creature::EvolutionTable& table);
    static void Read(AssetFields& fields, StatEffect& effect);
    static void Read(AssetFields& fields, CareAction& action);
    static void Read(AssetFields& fields, ShopItem& item);
    // The catalogue names its items by id ("items": ["croquettes", ...], "starterItem": "croquettes");
    // an id that none of `available` nor `fallback` carries is refused.
    // `fallback`: the built-in items, for an id that none of `available` carries (its file missing
    // from the folder); each one taken is added to `taken`.
    static void Read(AssetFields& fields, ShopCatalog& catalog,
                     std::span<const std::shared_ptr<const ShopItem>> available,
                     std::span<const std::shared_ptr<const ShopItem>> fallback = {},
                     std::vector<std::shared_ptr<const ShopItem>>* taken = nullptr);
};

}  // namespace Tovrelune::Gameplay
