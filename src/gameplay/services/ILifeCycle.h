// The game's life cycle as the evolution ceremony sees it: whether the current egg still waits for
// its lineage (it never hatches behind that question), and the hatch summary it leaves to show.
#pragma once

namespace Tovrelune::Gameplay {

class ILifeCycle {
public:
    virtual ~ILifeCycle() = default;

    // The current egg still waits for its lineage to be chosen.
    virtual bool EggChoiceOpen() const = 0;
    // A hatching moved inherited traits: their summary is shown at the next chance, even after a restart.
    virtual void AwaitHatchSummary() = 0;
};

}  // namespace Tovrelune::Gameplay
