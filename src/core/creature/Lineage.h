// The species line, chosen at the egg and never changed; rules of one line never apply to the other.
#pragma once

#include <cstdint>
#include <string>

namespace Tovrelune::Core::Creature {

enum class Lineage : std::int32_t {
    Feu = 0,
    Glace = 1,
};

// The enumeration name, or the plain number for a value outside it.
inline std::string ToString(Lineage lineage) {
    switch (lineage) {
        case Lineage::Feu: return "Feu";
        case Lineage::Glace: return "Glace";
    }
    return std::to_string(static_cast<std::int32_t>(lineage));
}

}  // namespace Tovrelune::Core::Creature
