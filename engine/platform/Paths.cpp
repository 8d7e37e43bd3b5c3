// The application's folders, and joining and splitting paths.
#include "engine/platform/Paths.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

// Two folder strings live in one shared object behind a mutex, and an empty string means the
// default has not been worked out yet. The getters fill an empty string with a folder named after
// the process id, make sure it exists on disk and return a copy. The setters only store the
// string, so a folder is first created when a getter asks for it.
struct Folders {
    std::mutex mutex;
    std::string data;
    std::string cache;
};

Folders& Current() {
    static Folders folders;
    return folders;
}

std::string ProcessFolder(std::string_view leaf) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    return (base / ("tovrelune-" + std::to_string(::getpid())) / std::string(leaf)).string();
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The caller must hold the mutex, because path refers to the shared string. The default is written
// back, so later calls return the same folder, and existence is checked on each call, so a folder
// deleted meanwhile is made again.
std::string Ensured(std::string& path, std::string_view defaultLeaf) {
    if (path.empty()) path = ProcessFolder(defaultLeaf);
    Paths::EnsureFolder(path);
    return path;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string Paths::PersistentDataPath() {
    Folders& folders = Current();
    std::lock_guard lock(folders.mutex);
    return Ensured(folders.data, "data");
}

std::string Paths::TemporaryCachePath() {
    Folders& folders = Current();
    std::lock_guard lock(folders.mutex);
    return Ensured(folders.cache, "cache");
}

void Paths::SetPersistentDataPath(std::string path) {
    Folders& folders = Current();
    std::lock_guard lock(folders.mutex);
    folders.data = std::move(path);
}

void Paths::SetTemporaryCachePath(std::string path) {
    Folders& folders = Current();
    std::lock_guard lock(folders.mutex);
    folders.cache = std::move(path);
}

void Paths::UseDesktopUserFolders(std::string_view applicationName) {
    const std::string home = Environment("HOME");
    std::string dataHome = Environment("XDG_DATA_HOME");
    // Environment returns an empty string for an unset variable as well as an empty one, so both
    // take the default under HOME.
    if (dataHome.empty()) dataHome = Join(home, ".local/share");
    std::string cacheHome = Environment("XDG_CACHE_HOME");
    if (cacheHome.empty()) cacheHome = Join(home, ".cache");
    SetPersistentDataPath(Join(dataHome, applicationName));
    SetTemporaryCachePath(Join(cacheHome, applicationName));
}

void Paths::UseProcessFolders() {
    SetPersistentDataPath({});
    SetTemporaryCachePath({});
}

// Join("/data//", "/save") drops the leading separator, trims the folder to "/data" and gives
// "/data/save". Trimming stops at one character so that the root survives, and the root then gets
// no second separator: Join("/", "tmp") gives "/tmp".
std::string Paths::Join(std::string_view folder, std::string_view name) {
    while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
    if (folder.empty()) return std::string(name);
    std::string joined(folder);
    while (joined.size() > 1 && IsSeparator(joined.back())) joined.pop_back();
    if (name.empty()) return joined;
    if (!IsSeparator(joined.back())) joined += '/';
    joined += name;
    return joined;
}

std::string Paths::LastComponent(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    const std::string_view last = separator == std::string_view::npos ? path : path.substr(separator + 1);
    if (last == "." || last == "..") return {};
    return std::string(last);
}

bool Paths::EnsureFolder(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return true;
    std::filesystem::create_directories(path, error);
    // Success is judged by looking again, not by the error code, so a folder that another process
    // created in between still counts.
    if (std::filesystem::is_directory(path, error)) return true;
    Log::Error("[Engine] Impossible de creer le dossier \"" + path + "\".");
    return false;
}

}  // namespace Engine
