// Loads the game's content from the assets folder: the balance, the evolution table, every care
// action and item, and the catalogue. A missing or bad file is logged with every problem it has
// and replaced by the copy compiled into the game; nothing here throws.
#pragma once

#include "gameplay/assets/AssetReport.h"
#include "gameplay/assets/GameContent.h"

#include "engine/assets/AssetSource.h"

namespace Tovrelune::Gameplay {

class ContentLoader {
public:
    ContentLoader() = delete;

    // The files of the assets folder:
    static constexpr const char* ConfigFile = "CreatureConfig.json";
    static constexpr const char* EvolutionFile = "EvolutionTable.json";
    static constexpr const char* CatalogFile = "ShopCatalog.json";
    static constexpr const char* ActionsFolder = "actions";  // one CareAction per file
    static constexpr const char* ItemsFolder = "items";      // one ShopItem per file

    // From AssetFolder::Source(), every problem written to the log.
    static GameContent Load();
    // From `source`; problems go to `report` only (the caller decides whether to log them).
    static GameContent Load(const Engine::AssetSource& source, AssetReport& report);
    // The content compiled into the game, as shipped.
    static GameContent BuiltIn(AssetReport& report);
};

}  // namespace Tovrelune::Gameplay
