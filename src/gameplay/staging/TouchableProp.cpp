// Drawing a room object's line.
#include "gameplay/staging/TouchableProp.h"

#include "engine/platform/Random.h"

namespace Tovrelune::Gameplay {

std::string TouchableProp::PickLine() const {
    if (lines.empty()) return {};
    return lines[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(lines.size())))];
}

}  // namespace Tovrelune::Gameplay
