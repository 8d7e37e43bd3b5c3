// Where the game finds its asset files at run time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tovrelune::Gameplay {

class AssetReport;

class AssetFolder {
public:
    AssetFolder() = delete;

    // The folder set by Set, else the first "assets" folder holding CreatureConfig.json found next to
    // the executable or in one of its parent folders (the build copies assets/ to the top of the
    // build folder), else the build's copy as configured.
    static std::filesystem::path Path();
    // For tests and tools: read assets from this folder. An empty path returns to the search above.
    static void Set(std::filesystem::path folder);

    // The text of `file` (relative to `folder`), or nullopt with an error in `report` when it is
    // missing, unreadable or absurdly large.
    static std::optional<std::string> ReadText(const std::filesystem::path& folder, const std::string& file,
                                               AssetReport& report);
};

}  // namespace Tovrelune::Gameplay
