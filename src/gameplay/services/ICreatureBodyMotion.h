// The creature's body motion, as the evolution ceremony uses it: a start at the moment of the change,
// a tremble of the egg just before it breaks open.
#pragma once

namespace Tovrelune::Gameplay {

class ICreatureBodyMotion {
public:
    virtual ~ICreatureBodyMotion() = default;

    // A short start of the body, beginning now.
    virtual void Punch() = 0;
    // A fading tremble, beginning now (an egg about to break open).
    virtual void Tickle() {}
};

}  // namespace Tovrelune::Gameplay
