// The bytes of a font file, shared: the layout's font and the renderer's text drawing read the
// same file, and one copy in memory serves every holder for as long as any of them keeps it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AssetSource;

class FontFileCache {
public:
    using Bytes = std::shared_ptr<const std::vector<unsigned char>>;

    // The file's bytes, read from disk only when no holder has them already; null when the file
    // cannot be opened.
    static Bytes Read(const std::string& path);
    // The same for a file of an asset source (the game's font in its package).
    static Bytes ReadAsset(const AssetSource& source, const std::string& file);
};

}  // namespace Engine
