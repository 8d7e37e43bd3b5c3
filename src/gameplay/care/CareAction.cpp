// The refusal lines of a care action.
#include "gameplay/care/CareAction.h"

namespace Tovrelune::Gameplay {

// The returned view points into this action's own strings or into a literal, so it must not be
// used after the action is destroyed or its lines are changed.
std::string_view CareAction::RefusalMessage(CareRefusal reason) const {
    switch (reason) {
        case CareRefusal::Full: return refusalWhenFull;
        case CareRefusal::TooTired: return refusalWhenTired;
        case CareRefusal::Gone: return "...";
        case CareRefusal::Asleep: return "Zzz...";
        case CareRefusal::Incubating: return "L’œuf incube encore...";
        case CareRefusal::NotInTheMood: return refusalWhenUnwilling;
        case CareRefusal::NoMischief: return refusalWhenNothing;
        // The switch has no default, so compilers can warn when a new refusal is not handled.
        // These three, and any value outside the enumeration, reach the empty return.
        case CareRefusal::None:
        case CareRefusal::OutOfStock:
        case CareRefusal::Disobeyed: break;
    }
    return {};
}

}  // namespace Tovrelune::Gameplay
