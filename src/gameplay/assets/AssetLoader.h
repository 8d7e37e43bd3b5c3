// Loading one asset file with its fallback: the file on disk when it is sound, else the copy
// compiled into the game, so that a bad or missing file never stops the game. Every asset type
// loads through here with its own reader.
#pragma once

#include "gameplay/assets/AssetFields.h"
#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetReport.h"
#include "gameplay/assets/BuiltInAssets.h"

#include "engine/assets/AssetSource.h"
#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Gameplay {

class AssetLoader {
public:
    AssetLoader() = delete;

    // Reads text of asset `file` into a fresh T with `reader(AssetFields&, T&)`, warning about
    // unknown keys. True when the text is a JSON object and no field was refused.
    template <class T, class Reader>
    static bool Parse(const std::string& file, std::string_view text, T& asset, AssetReport& report, Reader reader);

    // `file` (relative to the root of `source`) when it is sound. When it is missing or any field is refused,
    // every problem is reported and the built-in copy of the same file takes its place ("contenu
    // integre utilise"). nullopt when there is no built-in copy either. A record with a `name` field
    // gets the file's name without its extension ("croquettes").
    template <class T, class Reader>
    static std::optional<T> Load(const Engine::AssetSource& source, const std::string& file, AssetReport& report,
                                 Reader reader);

    // The built-in copy of `file` alone; nullopt when none is compiled in.
    template <class T, class Reader>
    static std::optional<T> LoadBuiltIn(const std::string& file, AssetReport& report, Reader reader);

    // "croquettes" for "items/croquettes.json".
    static std::string AssetName(const std::string& file);
    // Records that `file` was replaced by its built-in copy, or dropped when it has none.
    static void ReportFallback(const std::string& file, bool builtInUsed, AssetReport& report);

private:
    template <class T>
    static void Name(T& asset, const std::string& file) {
        if constexpr (requires { asset.name = std::string(); }) asset.name = AssetName(file);
    }
};

template <class T, class Reader>
bool AssetLoader::Parse(const std::string& file, std::string_view text, T& asset, AssetReport& report, Reader reader) {
    const std::size_t errorsBefore = report.ErrorCount();
    const std::optional<AssetFields::Json> root = AssetFields::ParseObject(file, text, report);
    if (!root) return false;
    AssetFields fields(*root, file, "", report);
    reader(fields, asset);
    fields.WarnUnknownKeys();
    return report.ErrorCount() == errorsBefore;
}

template <class T, class Reader>
std::optional<T> AssetLoader::LoadBuiltIn(const std::string& file, AssetReport& report, Reader reader) {
    const std::string_view* text = BuiltInAssets::Find(file);
    if (text == nullptr) return std::nullopt;
    T asset{};
    // The shipped files are tested; should one still be wrong, its sound fields are the best there is.
    Parse(file + " (integre)", *text, asset, report, reader);
    Name(asset, file);
    return asset;
}

template <class T, class Reader>
std::optional<T> AssetLoader::Load(const Engine::AssetSource& source, const std::string& file, AssetReport& report,
                                   Reader reader) {
    if (const std::optional<std::string> text = AssetFolder::ReadText(source, file, report)) {
        T asset{};
        if (Parse(file, *text, asset, report, reader)) {
            Name(asset, file);
            return asset;
        }
    }
    std::optional<T> fallback = LoadBuiltIn<T>(file, report, reader);
    ReportFallback(file, fallback.has_value(), report);
    return fallback;
}

}  // namespace Tovrelune::Gameplay
