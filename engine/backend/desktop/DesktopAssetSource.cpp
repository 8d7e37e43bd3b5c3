// The desktop's shipped files: the assets folder the build copies beside its programs, found from
// the running executable, so the game, its tests, tools and benchmarks read the same files from
// wherever they are started.
#include "engine/assets/PlatformAssetSource.h"

#include <filesystem>
#include <system_error>

#ifndef TOVRELUNE_BUILD_ASSETS
#define TOVRELUNE_BUILD_ASSETS "assets"
#endif

namespace Engine {

AssetSource PlatformAssetSource() {
    constexpr int SearchDepth = 4;  // folders above the executable's own
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path folder = executable.parent_path();
        for (int depth = 0; depth <= SearchDepth && !folder.empty(); ++depth) {
            if (std::filesystem::is_regular_file(folder / "assets" / "CreatureConfig.json", error)) {
                return AssetSource::Folder(folder / "assets");
            }
            if (folder == folder.parent_path()) break;
            folder = folder.parent_path();
        }
    }
    return AssetSource::Folder(TOVRELUNE_BUILD_ASSETS);
}

}  // namespace Engine
