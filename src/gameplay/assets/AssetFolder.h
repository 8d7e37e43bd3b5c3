// Where the game finds its asset files at run time: the engine's asset source (the package on a
// phone, the build's assets folder on the desktop, or what a test set).
#pragma once

#include "engine/assets/AssetSource.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Tovrelune::Gameplay {

class AssetReport;

class AssetFolder {
public:
    AssetFolder() = delete;

    // The source the game reads its shipped files from (Engine::AssetSource::Current()).
    static Engine::AssetSource Source();
    // That source's folder when it is a folder; empty for the package or an archive.
    static std::filesystem::path Path();
    // For tests and tools: read assets from this folder. An empty path returns to the default.
    static void Set(std::filesystem::path folder);

    // The text of `file` (relative to the source's root), or nullopt with an error in `report` when
    // it is missing, unreadable or absurdly large.
    static std::optional<std::string> ReadText(const Engine::AssetSource& source, const std::string& file,
                                               AssetReport& report);
};

}  // namespace Tovrelune::Gameplay
