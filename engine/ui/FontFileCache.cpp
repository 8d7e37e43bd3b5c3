// One copy of each font file in memory, found again by its resolved path.
#include "engine/ui/FontFileCache.h"

#include "engine/assets/AssetSource.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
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

// A font is a few hundred kilobytes; anything this large is not one.
constexpr std::uint64_t MaxFontBytes = 32u << 20;

// The bytes a holder has under `key`, else those `load` reads (kept, weakly, for the next
// caller); null, and nothing kept, when it reads none.
template <class Load>
FontFileCache::Bytes HeldOrLoaded(const std::string& key, Load load) {
    std::lock_guard lock(CacheMutex);
    if (FontFileCache::Bytes held = Cache[key].lock()) return held;
    std::optional<std::vector<unsigned char>> read = load();
    if (!read) {
        Cache.erase(key);
        return nullptr;
    }
    auto bytes = std::make_shared<const std::vector<unsigned char>>(std::move(*read));
    Cache[key] = bytes;
    return bytes;
}

}  // namespace

FontFileCache::Bytes FontFileCache::ReadAsset(const AssetSource& source, const std::string& file) {
    return HeldOrLoaded("asset:" + source.Where() + "|" + file, [&] {
        AssetSource::Problem problem = AssetSource::Problem::None;
        std::string detail;
        return source.ReadBytes(file, MaxFontBytes, problem, detail);
    });
}

FontFileCache::Bytes FontFileCache::Read(const std::string& path) {
    return HeldOrLoaded(Key(path), [&]() -> std::optional<std::vector<unsigned char>> {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
        if (size < 0) return std::nullopt;
        // In one read: a font is most of a megabyte, which a character at a time took milliseconds of the start.
        std::vector<unsigned char> read(static_cast<std::size_t>(size));
        file.seekg(0);
        if (!file.read(reinterpret_cast<char*>(read.data()), size)) return std::nullopt;
        return read;
    });
}

}  // namespace Engine
