// The pictures the shop and the bag draw for items, by the icon name an item asset gives.
#pragma once

#include "engine/render/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tovrelune::UI {

struct ItemIconSet {
    std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> sprites;

    // The picture named `icon`, or null for an empty or unknown name.
    std::shared_ptr<Engine::Sprite> Find(std::string_view icon) const {
        if (icon.empty()) return nullptr;
        const auto found = sprites.find(icon);
        return found != sprites.end() ? found->second : nullptr;
    }
};

}  // namespace Tovrelune::UI
