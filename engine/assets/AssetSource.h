// Where the files the game ships with are read from: every file of the package (JSON content,
// models, sounds, the font, the certificate bundle) comes through one source, read over SDL_RWops.
//
//   Package()        the application's own package: on Android the APK's assets/, which
//                    SDL_RWFromFile reads by relative path; elsewhere relative to the working folder.
//   Folder(path)     a plain folder, for development and tests (the build's assets/).
//   Archive(path)    a zip archive laid out like an APK, the files under "assets/": the packed
//                    form the build makes, so tests can run the game from what a phone reads.
//
// A source is a small value, cheap to copy and safe to read from several threads at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetSource {
public:
    enum class Problem {
        None = 0,
        Missing = 1,     // no such file in the source
        TooLarge = 2,    // larger than the reader allowed
        Unreadable = 3,  // there, but could not be read whole (damaged archive entry, I/O error)
    };

    // The file a packaged build lists its assets in, one relative path a line: an APK's assets
    // cannot be listed through SDL, so the build writes the list beside them.
    static constexpr std::string_view IndexFile = "AssetIndex.txt";

    static AssetSource Package();
    static AssetSource Folder(std::filesystem::path folder);
    // The archive's table of contents is read once, here; an archive that cannot be read makes a
    // source whose every file is Unreadable, saying why.
    static AssetSource Archive(std::filesystem::path zipFile);
    // A folder is a source: Folder(folder).
    AssetSource(const std::filesystem::path& folder);  // NOLINT(google-explicit-constructor)
    AssetSource(const char* folder) : AssetSource(std::filesystem::path(folder)) {}  // NOLINT

    // For log lines: the folder's path, the archive's path, or "paquet de l'application".
    std::string Where() const;
    // The folder of a Folder source; empty for the others.
    const std::filesystem::path& FolderPath() const noexcept;
    bool IsArchive() const noexcept;

    // The bytes of `file` (relative, with "/"), at most `maxBytes`; nullopt with `problem` set and
    // `detail` saying why in words (empty for Missing and TooLarge).
    std::optional<std::vector<unsigned char>> ReadBytes(std::string_view file, std::uint64_t maxBytes, Problem& problem,
                                                        std::string& detail) const;
    std::optional<std::string> ReadText(std::string_view file, std::uint64_t maxBytes, Problem& problem,
                                        std::string& detail) const;
    bool Contains(std::string_view file) const;
    // The files directly inside `folder` (relative, no trailing "/"), sorted, each named from the
    // source's root ("items/pomme.json"); nullopt when there is no such folder.
    std::optional<std::vector<std::string>> List(std::string_view folder) const;

    // The source every reader of shipped files uses unless given another. Until SetCurrent: the
    // platform's own (PlatformAssetSource): on Android the package; on the desktop the first
    // "assets" folder holding CreatureConfig.json beside the executable or above it, else the
    // build's own assets folder.
    static AssetSource Current();
    // The game's entry sets it once at start; tests may set a copy. nullopt returns to the default.
    static void SetCurrent(std::optional<AssetSource> source);

    struct Detail;

private:
    explicit AssetSource(std::shared_ptr<const Detail> detail) noexcept;
    std::shared_ptr<const Detail> _detail;
};

}  // namespace Engine
