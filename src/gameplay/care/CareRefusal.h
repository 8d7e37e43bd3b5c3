// Why the creature refused a care action or an item.
#pragma once

#include <cstdint>
#include <string>

namespace Tovrelune::Gameplay {

enum class CareRefusal : std::int32_t {
    None = 0,
    Full = 1,      // everything the action fills is already at its ceiling
    TooTired = 2,  // not enough energy for the energy the action costs
    Gone = 3,      // no creature, or it is gone
    Asleep = 4,
    Incubating = 5,    // still an egg
    OutOfStock = 6,    // no such item left (the controller itself never answers it)
    NotInTheMood = 7,  // the gauge the action requires is too low
    NoMischief = 8,    // a scolding with nothing to scold
    Disobeyed = 9,     // the obedience roll failed
};

// The enumeration name, or the plain number for a value outside it.
inline std::string ToString(CareRefusal reason) {
    switch (reason) {
        case CareRefusal::None: return "None";
        case CareRefusal::Full: return "Full";
        case CareRefusal::TooTired: return "TooTired";
        case CareRefusal::Gone: return "Gone";
        case CareRefusal::Asleep: return "Asleep";
        case CareRefusal::Incubating: return "Incubating";
        case CareRefusal::OutOfStock: return "OutOfStock";
        case CareRefusal::NotInTheMood: return "NotInTheMood";
        case CareRefusal::NoMischief: return "NoMischief";
        case CareRefusal::Disobeyed: return "Disobeyed";
    }
    return std::to_string(static_cast<std::int32_t>(reason));
}

}  // namespace Tovrelune::Gameplay
