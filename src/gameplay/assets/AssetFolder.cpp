// Finding the assets folder and reading its files.
#include "gameplay/assets/AssetFolder.h"

#include "gameplay/assets/AssetReport.h"

#include <fstream>
#include <iterator>
#include <system_error>

#ifndef TOVRELUNE_BUILD_ASSETS
// Used only when the build defines no folder. Being relative, it is resolved against the working
// directory.
#define TOVRELUNE_BUILD_ASSETS "assets"
#endif

namespace Tovrelune::Gameplay {

namespace {

// Asset files are a few kilobytes; anything this large is damage and is not read.
constexpr std::uintmax_t MaxAssetBytes = 4u << 20;
// How many folders above the executable are searched.
constexpr int SearchDepth = 4;

// Holds the folder given to Set, and stays empty until then. Being a function-local static, it is
// built on first use, so Set works even during static initialisation.
std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

// The presence of this one file marks an assets folder. The error_code overload makes an
// unreadable path count as "no" where the other would throw.
bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "CreatureConfig.json", error);
}

// Depth 0 is the executable's own folder, so up to five folders are tried and the nearest match
// wins. From /a/b/game the search tries /a/b, /a and /, then stops because the root is its own
// parent. Where /proc/self/exe cannot be read, the result is empty.
std::filesystem::path SearchFromExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::filesystem::path folder = executable.parent_path();
    for (int depth = 0; depth <= SearchDepth && !folder.empty(); ++depth) {
        if (HoldsAssets(folder / "assets")) return folder / "assets";
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return {};
}

}  // namespace

// A chosen folder comes first and is checked at each call, so Set takes effect even after earlier
// calls. The search runs once and its result is kept, even an empty one. Setting an empty path
// brings the search result back.
std::filesystem::path AssetFolder::Path() {
    if (!ChosenFolder().empty()) return ChosenFolder();
    static const std::filesystem::path found = SearchFromExecutable();
    if (!found.empty()) return found;
    return TOVRELUNE_BUILD_ASSETS;
}

void AssetFolder::Set(std::filesystem::path folder) { ChosenFolder() = std::move(folder); }

std::optional<std::string> AssetFolder::ReadText(const std::filesystem::path& folder, const std::string& file,
                                                 AssetReport& report) {
    const std::filesystem::path path = folder / file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        report.Add({AssetIssue::Level::Error, file, "", "", "fichier absent de " + folder.string()});
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before anything is loaded. A file of exactly 4194304 bytes is still
    // accepted.
    if (error || size > MaxAssetBytes) {
        report.Add({AssetIssue::Level::Error, file, "", "",
                    error ? "lecture impossible : " + error.message() : "fichier trop gros pour un asset"});
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are on disk, without newline translation.
    std::ifstream stream(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        report.Add({AssetIssue::Level::Error, file, "", "", "lecture impossible"});
        return std::nullopt;
    }
    return text;
}

}  // namespace Tovrelune::Gameplay
