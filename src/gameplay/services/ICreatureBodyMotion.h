// The creature's body motion, as the evolution ceremony uses it: a start at the moment of the change.
#pragma once

namespace Tovrelune::Gameplay {

class ICreatureBodyMotion {
public:
    virtual ~ICreatureBodyMotion() = default;

    // A short start of the body, beginning now.
    virtual void Punch() = 0;
};

}  // namespace Tovrelune::Gameplay
