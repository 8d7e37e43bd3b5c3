// The creature's trips to its bed, as the evolution ceremony sees them: it never transforms on its way.
#pragma once

namespace Tovrelune::Gameplay {

class ICreatureBedRest {
public:
    virtual ~ICreatureBedRest() = default;

    // True while the creature is home: not going to bed, in bed, standing up or coming back.
    virtual bool AtHome() const = 0;
};

}  // namespace Tovrelune::Gameplay
