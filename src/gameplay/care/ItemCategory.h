// The kinds of shop item. Only food has a rule of its own: a meal raises the creature's relief.
#pragma once

#include <cstdint>
#include <string>

namespace Tovrelune::Gameplay {

enum class ItemCategory : std::int32_t {
    Food = 0,
    Care = 1,
    Toy = 2,
};

// The enumeration name, or the plain number for a value outside it.
inline std::string ToString(ItemCategory category) {
    switch (category) {
        case ItemCategory::Food: return "Food";
        case ItemCategory::Care: return "Care";
        case ItemCategory::Toy: return "Toy";
    }
    return std::to_string(static_cast<std::int32_t>(category));
}

}  // namespace Tovrelune::Gameplay
