// One copy of each font file in memory, found again by its resolved path.
#include "engine/ui/FontFileCache.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace Engine {

namespace {

std::mutex CacheMutex;
// Weak: the cache keeps nothing alive itself, so a font nobody uses any more leaves memory.
std::unordered_map<std::string, std::weak_ptr<const std::vector<unsigned char>>> Cache;

std::string Key(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

}  // namespace

FontFileCache::Bytes FontFileCache::Read(const std::string& path) {
    const std::string key = Key(path);
    std::lock_guard lock(CacheMutex);
    if (Bytes held = Cache[key].lock()) return held;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0) {
        Cache.erase(key);
        return nullptr;
    }
    // In one read: a font is most of a megabyte, which a character at a time took milliseconds of the start.
    std::vector<unsigned char> read(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(read.data()), size)) {
        Cache.erase(key);
        return nullptr;
    }
    auto bytes = std::make_shared<const std::vector<unsigned char>>(std::move(read));
    Cache[key] = bytes;
    return bytes;
}

}  // namespace Engine
