// The pictures the shop and the bag draw for items, by the icon name an item asset gives.
#pragma once

#include "engine/render/Sprite.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tovrelune::UI {

struct ItemIconSet {
    using Painter = std::function<std::shared_ptr<Engine::Sprite>(std::string_view icon)>;

    std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> sprites;  // ready pictures
    // Makes the picture of a name `sprites` lacks, the first time a tile asks for it; its answer,
    // a picture or null, is kept, so a name is painted once at most. May be null.
    Painter paint;

    // The picture named `icon`, or null for an empty or unknown name.
    std::shared_ptr<Engine::Sprite> Find(std::string_view icon) const {
        if (icon.empty()) return nullptr;
        if (const auto found = sprites.find(icon); found != sprites.end()) return found->second;
        if (!paint) return nullptr;
        auto [painted, first] = _painted.try_emplace(std::string(icon));
        if (first) painted->second = paint(icon);
        return painted->second;
    }

    // How many names have been handed to `paint` so far.
    std::size_t PaintedCount() const noexcept { return _painted.size(); }

private:
    // Filled while the panels draw: the set is shared with them read-only.
    mutable std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> _painted;
};

}  // namespace Tovrelune::UI
