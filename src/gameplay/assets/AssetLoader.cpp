// The words of an asset fallback.
#include "gameplay/assets/AssetLoader.h"

namespace Tovrelune::Gameplay {

// Only the last extension goes, so "items/a.b.json" gives "a.b".
std::string AssetLoader::AssetName(const std::string& file) { return std::filesystem::path(file).stem().string(); }

void AssetLoader::ReportFallback(const std::string& file, bool builtInUsed, AssetReport& report) {
    // Field and value stay empty because the line concerns the whole file. The level is Error even
    // when the built-in copy stepped in.
    report.Add({AssetIssue::Level::Error, file, "", "",
                builtInUsed ? "contenu integre utilise a la place" : "aucun contenu integre, asset ignore"});
}

}  // namespace Tovrelune::Gameplay
