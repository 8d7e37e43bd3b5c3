// The application's folders and the two path helpers the game needs.
// The persistent data folder holds the save; the temporary cache folder receives downloads.
// Until told otherwise both sit in a folder of this process under the system's temporary folder,
// so tests and tools never touch a player's data; the desktop game calls UseDesktopUserFolders
// (or sets the folder its window library reports) at start-up.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Paths {
public:
    Paths() = delete;

    // The folders, created when missing (a failure to create is logged; the path is returned anyway).
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    // The per-user folders of a desktop session: $XDG_DATA_HOME/<name>/ (else ~/.local/share/<name>/)
    // and $XDG_CACHE_HOME/<name>/ (else ~/.cache/<name>/).
    static void UseDesktopUserFolders(std::string_view applicationName);
    // Back to the per-process temporary folders.
    static void UseProcessFolders();

    // folder + '/' + name, with one separator between them. A name starting with separators is
    // still placed inside the folder (the separators are dropped); folder parts inside the name
    // are kept, so callers holding outside input pass it through LastComponent first.
    static std::string Join(std::string_view folder, std::string_view name);
    // The part after the last '/' or '\\': "a/b/c.apk" -> "c.apk". Empty when the path ends with
    // a separator or the last part is "." or "..", so that joining it never leaves the folder.
    static std::string LastComponent(std::string_view path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureFolder(const std::string& path);
};

}  // namespace Engine
