// The shipped asset files compiled into the game: what it falls back on when a file on disk is
// missing or bad. Generated at build time from assets/ (see EmbedAssets.cmake).
#pragma once

#include <span>
#include <string_view>

namespace Tovrelune::Gameplay {

struct BuiltInAsset {
    std::string_view file;  // relative to the assets folder, "items/croquettes.json"
    std::string_view text;
};

class BuiltInAssets {
public:
    BuiltInAssets() = delete;

    // Every embedded file, sorted by path.
    static std::span<const BuiltInAsset> All();
    // The embedded text of `file`, or null.
    static const std::string_view* Find(std::string_view file);
};

}  // namespace Tovrelune::Gameplay
