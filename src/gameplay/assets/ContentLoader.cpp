// Assembling the game's content from its asset files, with the built-in copies as the safety net.
#include "gameplay/assets/ContentLoader.h"

#include "gameplay/assets/AssetLoader.h"
#include "gameplay/assets/BuiltInAssets.h"
#include "gameplay/assets/ContentReader.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Tovrelune::Gameplay {

namespace {

using Core::Creature::EvolutionTable;
using Core::Stats::CreatureConfig;

// Where each file comes from: the asset source, or only the built-in copies.
struct Source {
    const Engine::AssetSource* assets;  // null: built-in only
};

template <class T, class Reader>
std::optional<T> LoadFile(const Source& source, const std::string& file, AssetReport& report, Reader reader) {
    if (source.assets == nullptr) return AssetLoader::LoadBuiltIn<T>(file, report, reader);
    return AssetLoader::Load<T>(*source.assets, file, report, reader);
}

// A whole-record asset; its construction defaults when even the built-in copy is missing.
template <class T>
std::shared_ptr<const T> LoadRecord(const Source& source, const std::string& file, AssetReport& report) {
    std::optional<T> asset =
        LoadFile<T>(source, file, report, [](AssetFields& fields, T& record) { ContentReader::Read(fields, record); });
    // A missing asset becomes a default T, so the pointer is not null and ContentLoader::Load can
    // read evolutionTable->rules without a check.
    return std::make_shared<const T>(asset ? std::move(*asset) : T{});
}

// The files "folder/*.json", sorted: those on disk, or the built-in ones when the source is
// built-in or the folder is missing.
std::vector<std::string> ListFiles(const Source& source, const std::string& folder, AssetReport& report) {
    std::vector<std::string> files;
    bool useBuiltIn = source.assets == nullptr;
    if (!useBuiltIn) {
        const std::optional<std::vector<std::string>> listed = source.assets->List(folder);
        if (!listed) {
            report.Add({AssetIssue::Level::Error, folder + "/", "", "",
                        "dossier absent de " + source.assets->Where() + ", contenu integre utilise a la place"});
            useBuiltIn = true;
        } else {
            for (const std::string& file : *listed) {
                if (file.ends_with(".json")) files.push_back(file);
            }
        }
    }
    if (useBuiltIn) {
        const std::string prefix = folder + "/";
        for (const BuiltInAsset& asset : BuiltInAssets::All()) {
            if (asset.file.starts_with(prefix) && asset.file.find('/', prefix.size()) == std::string_view::npos) {
                files.emplace_back(asset.file);
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The items of "items/*.json"; the second of two items under one id is dropped.
std::vector<std::shared_ptr<const ShopItem>> LoadItems(const Source& source, AssetReport& report) {
    std::vector<std::shared_ptr<const ShopItem>> shopItems;
    std::vector<std::string> itemFiles;
    for (const std::string& file : ListFiles(source, ContentLoader::ItemsFolder, report)) {
        std::optional<ShopItem> item = LoadFile<ShopItem>(
            source, file, report, [](AssetFields& fields, ShopItem& record) { ContentReader::Read(fields, record); });
        if (!item) continue;
        // The id keys the player's stock: two items under one id would share it.
        const auto sameId = std::find_if(shopItems.begin(), shopItems.end(),
                                         [&](const auto& other) { return other->Id() == item->Id(); });
        if (sameId != shopItems.end()) {
            const std::string& owner = itemFiles[static_cast<std::size_t>(sameId - shopItems.begin())];
            report.Add({AssetIssue::Level::Error, file, "id", AssetFields::Shown(item->Id()),
                        "deja porte par " + owner + ", objet ignore"});
            continue;
        }
        itemFiles.push_back(file);
        shopItems.push_back(std::make_shared<const ShopItem>(std::move(*item)));
    }
    return shopItems;
}

GameContent LoadContent(const Source& source, AssetReport& report) {
    GameContent content;
    content.config = LoadRecord<CreatureConfig>(source, ContentLoader::ConfigFile, report);
    content.evolutionTable = LoadRecord<EvolutionTable>(source, ContentLoader::EvolutionFile, report);

    for (const std::string& file : ListFiles(source, ContentLoader::ActionsFolder, report)) {
        std::optional<CareAction> action = LoadFile<CareAction>(
            source, file, report, [](AssetFields& fields, CareAction& record) { ContentReader::Read(fields, record); });
        if (action) content.careActions.push_back(std::make_shared<const CareAction>(std::move(*action)));
    }

    content.shopItems = LoadItems(source, report);

    // The built-in items, for a catalogue entry whose file is missing from the folder.
    std::vector<std::shared_ptr<const ShopItem>> builtInItems;
    if (source.assets != nullptr) {
        AssetReport quiet;  // the shipped copies are checked by their own tests
        builtInItems = LoadItems(Source{nullptr}, quiet);
    }
    const auto& items = content.shopItems;
    std::vector<std::shared_ptr<const ShopItem>> taken;
    std::optional<ShopCatalog> catalog =
        LoadFile<ShopCatalog>(source, ContentLoader::CatalogFile, report,
                              [&items, &builtInItems, &taken](AssetFields& fields, ShopCatalog& record) {
                                  taken.clear();  // a refused file is read again from its built-in copy
                                  ContentReader::Read(fields, record, items, builtInItems, &taken);
                              });
    if (catalog) {
        for (auto& item : taken) content.shopItems.push_back(std::move(item));
    }
    content.catalog = std::make_shared<const ShopCatalog>(catalog ? std::move(*catalog) : ShopCatalog{});
    return content;
}

}  // namespace

GameContent ContentLoader::Load() {
    const Engine::AssetSource source = AssetFolder::Source();
    AssetReport report;
    GameContent content = Load(source, report);
    report.Log();
    Engine::Log::Info("[Assets] Contenu charge depuis " + source.Where() + " : " +
                      std::to_string(content.careActions.size()) + " soins, " +
                      std::to_string(content.shopItems.size()) + " objets, " +
                      std::to_string(content.evolutionTable->rules.size()) + " regles d evolution.");
    return content;
}

GameContent ContentLoader::Load(const Engine::AssetSource& source, AssetReport& report) {
    return LoadContent(Source{&source}, report);
}

// The null folder makes every step use the embedded files, so the report holds only problems found
// inside those, with no folder or fallback errors.
GameContent ContentLoader::BuiltIn(AssetReport& report) { return LoadContent(Source{nullptr}, report); }

}  // namespace Tovrelune::Gameplay
